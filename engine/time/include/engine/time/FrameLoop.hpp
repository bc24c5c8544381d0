// Runs one frame in a fixed order of phases and keeps the frame's time values.
#pragma once

#include "engine/time/Clock.hpp"
#include "engine/time/FramePhase.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>

namespace engine {

// One RunFrame: Input hooks; fixed steps at 50 Hz from an accumulator (World FixedUpdate, then
// PhysicsStep hooks, per step); World Update; Resume hooks; Tween hooks; World LateUpdate;
// Render hooks; World FlushDestroys. The world is World::Current() at the time of the frame.
class FrameLoop {
public:
    static constexpr double DefaultFixedDeltaTime = 0.02;
    static constexpr int DefaultMaxFixedStepsPerFrame = 8;

    // The run installs it (EngineContext::Install) as Current(); destroying it withdraws it. The run installs the clock
    // too.
    explicit FrameLoop(Clock& clock);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    static FrameLoop* Current();
    // The running one, or a std::logic_error naming what is missing.
    static FrameLoop& Require();

    void RunFrame();

    // When the next frame is due, in the clock's seconds (RealtimeSinceStartup): the earliest time asked for since
    // the last frame began, NoDeadline when nothing asked. A front may sleep until then (or until input) instead of
    // running frames that change nothing; what moves, waits or polls a time asks for its frames below.
    static constexpr double NoDeadline = std::numeric_limits<double>::infinity();
    double NextDeadline() const { return _deadline; }
    // A frame at this clock time; a time already past asks for the next frame.
    void WakeAt(double realtime) { _deadline = realtime < _deadline ? realtime : _deadline; }
    // The next frame: something moves, or waits for a frame count.
    void KeepAwake() { WakeAt(_lastRealtime); }
    // A frame once this many seconds of real time have passed.
    void WakeAfter(double seconds);
    // A frame once this much game time has passed; while the time scale is 0 game time stands still, so none.
    void WakeAfterGameTime(double seconds);

    // Hooks of a phase run in the order they were added; one added while its phase runs waits for the next frame.
    int AddHook(FramePhase phase, std::function<void()> hook);
    // Safe from inside any hook, including the hook being removed.
    void RemoveHook(int id);

    Clock& GetClock() const { return *_clock; }
    // Scaled seconds of this frame; during a fixed step the fixed step length.
    double DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled game time at the start of this frame.
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    // Game time of the fixed step being run (or the last one).
    double FixedTime() const { return _fixedTime; }
    double TimeScale() const { return _timeScale; }
    // Negative scales are stored as 0.
    // What stood still at scale 0 may move again: the next frame is due.
    void SetTimeScale(double scale)
    {
        _timeScale = scale < 0.0 ? 0.0 : scale;
        KeepAwake();
    }
    // Frames started so far: 1 during the first frame.
    std::int64_t FrameCount() const { return _frameCount; }
    double FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds);
    bool InFixedStep() const { return _inFixedStep; }
    // Fixed steps run by the last (or current) frame.
    int FixedStepsThisFrame() const { return _fixedStepsThisFrame; }
    // After a stall the steps beyond this cap are dropped, not caught up later.
    int MaxFixedStepsPerFrame() const { return _maxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int steps) { _maxFixedSteps = steps < 1 ? 1 : steps; }

private:
    struct Hook {
        int id = 0;
        std::function<void()> run;
    };

    void RunHooks(FramePhase phase);
    void CompactHooks();

    Clock* _clock;
    // A deque keeps a running hook in place when another hook adds to the same phase.
    std::array<std::deque<Hook>, 5> _hooks;
    int _nextHookId = 1;
    bool _removedHooks = false;
    int _runDepth = 0;

    double _lastRealtime = 0.0;
    double _deadline = NoDeadline;
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _accumulator = 0.0;
    double _timeScale = 1.0;
    double _fixedDeltaTime = DefaultFixedDeltaTime;
    std::int64_t _frameCount = 0;
    int _maxFixedSteps = DefaultMaxFixedStepsPerFrame;
    int _fixedStepsThisFrame = 0;
    bool _inFixedStep = false;
};

} // namespace engine
