#include "game/core/Timer.hpp"

#include <engine/time/Clock.hpp>

#include <algorithm>
#include <cmath>

namespace Game::Core {

Timer::Timer()
{
    _lastTime = GetTime();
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
    const float now = GetTime();
    const float step = now - _lastTime;
    _deltaTime = step * _scaleTime;
    _time += _deltaTime;
    _unscaledTime += step;
    const float previous = _lastTime;
    _lastTime = now;
    _tickListener.Invoke();
    if (std::floor(now) > std::floor(previous)) {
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
