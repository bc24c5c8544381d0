// The game's frame clock and per-frame event source, driven by the start-up component.
#pragma once

#include "game/core/ListenerEvent.hpp"
#include "game/core/OneListener.hpp"

#include <engine/core/Object.hpp>

#include <cstdint>

namespace Game::Core {

class Timer final : public engine::Object {
public:
    // Reads the current engine clock's millisecond tick counter.
    Timer();

    ListenerEvent<OneListener<>> TICK() { return ListenerEvent<OneListener<>>(_tickListener); }
    ListenerEvent<OneListener<>> POST_TICK() { return ListenerEvent<OneListener<>>(_postTickListener); }
    ListenerEvent<OneListener<>> FIXED_TICK() { return ListenerEvent<OneListener<>>(_fixedTickListener); }
    ListenerEvent<OneListener<>> ONE_SECOND_TICK() { return ListenerEvent<OneListener<>>(_oneSecondTickListener); }

    float Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    float UnscaladeTime() const { return _unscaledTime; }
    float TimeScale() const { return _scaleTime; }
    // Negative scales are stored as 0.
    void SetTimeScale(float scale);

    // The tick counter in seconds; loses precision once the device has run for days, so frame steps are
    // measured on the counter itself.
    float GetTime() const;

    void StepFrame();
    void StepLateFrame();
    void StepPhysics();

private:
    OneListener<> _tickListener;
    OneListener<> _postTickListener;
    OneListener<> _fixedTickListener;
    OneListener<> _oneSecondTickListener;
    float _unscaledTime = 0.0f;
    float _lastTime = 0.0f;
    // The counter's first reading and its reading at the previous step, and milliseconds counted since
    // construction across its wraps; whole seconds are counted on from the first reading.
    std::int32_t _firstTick = 0;
    std::int32_t _lastTick = 0;
    std::int64_t _elapsedTicks = 0;
    float _deltaTime = 0.0f;
    float _scaleTime = 1.0f;
    float _time = 0.0f;
};

} // namespace Game::Core
