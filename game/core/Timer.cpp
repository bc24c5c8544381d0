#include "game/core/Timer.hpp"

#include <engine/time/Clock.hpp>

#include <algorithm>

namespace Game::Core {

namespace {

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

Timer::Timer()
{
    _firstTick = engine::Clock::Current().TickCount();
    _lastTick = _firstTick;
    _lastTime = static_cast<float>(_lastTick) / 1000.0f;
}

void Timer::SetTimeScale(float scale)
{
    _scaleTime = std::max(0.0f, scale);
}

float Timer::GetTime() const
{
    return static_cast<float>(engine::Clock::Current().TickCount()) / 1000.0f;
}

void Timer::StepFrame()
{
    // The counter wraps every 49.7 days: the step is the unsigned difference, which stays right across it.
    const std::int32_t tick = engine::Clock::Current().TickCount();
    const std::uint32_t stepTicks = static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(_lastTick);
    const float step = static_cast<float>(stepTicks) / 1000.0f;
    _deltaTime = step * _scaleTime;
    _time += _deltaTime;
    _unscaledTime += step;
    const std::int64_t before = _firstTick + _elapsedTicks;
    _elapsedTicks += stepTicks;
    const std::int64_t after = _firstTick + _elapsedTicks;
    _lastTick = tick;
    _lastTime = static_cast<float>(tick) / 1000.0f;
    _tickListener.Invoke();
    // Whole seconds of the counter, counted on from its first reading so a wrap raises no extra second.
    if (FloorDiv(after, 1000) > FloorDiv(before, 1000)) {
        _oneSecondTickListener.Invoke();
    }
}

void Timer::StepLateFrame()
{
    _postTickListener.Invoke();
}

void Timer::StepPhysics()
{
    _fixedTickListener.Invoke();
}

} // namespace Game::Core
