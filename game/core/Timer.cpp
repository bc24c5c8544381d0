#include "core/Timer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Game::Core {

std::int32_t Timer::EngineTickCount()
{
    // Stand-in for the engine clock's tick counter until the frame clock is wired in.
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Timer::Timer(TickSource tickSource) : _tickSource(tickSource != nullptr ? tickSource : &EngineTickCount)
{
    _lastTime = GetTime();
}

void Timer::SetTimeScale(float scale)
{
    _scaleTime = std::max(0.0f, scale);
}

float Timer::GetTime() const
{
    return static_cast<float>(_tickSource()) / 1000.0f;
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
