// Resumes suspended tasks at fixed points of the frame, on the main thread; owns every frame still suspended.
#pragma once

#include "engine/task/Coroutine.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class FrameLoop;

namespace detail {
class PromiseBase;
}

class TaskScheduler {
public:
    // Attaches to the loop's PhysicsStep and Resume phases ; destroy it before the loop. The run installs it
    // (EngineContext::Install) as Current(); destroying it withdraws it.
    explicit TaskScheduler(FrameLoop& loop);
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    // Destroys every coroutine frame that has not finished; finished frames stay with their Task.
    ~TaskScheduler();

    // The scheduler new tasks and waits attach to: the most recently created one still alive.
    static TaskScheduler* Current();
    // Current(), or std::logic_error when there is none.
    static TaskScheduler& Require();

    // What the loop's hooks run: after each fixed step, and once per frame after Update.
    void RunPhysicsStep();
    void RunResume();

    // Registrations made by the awaitables; each resumes `handle` exactly once.
    void WaitFrames(coro::coroutine_handle<> handle, int frames);
    void WaitPhysicsStep(coro::coroutine_handle<> handle);
    void WaitDelay(coro::coroutine_handle<> handle, double seconds);
    // Resumes `handle` in the next Resume phase; used by completion sources.
    void Post(coro::coroutine_handle<> handle);

    // Coroutine frames alive under this scheduler (running, suspended or finished and still held).
    std::size_t FrameCount() const { return _trackedCount; }
    std::size_t WaitingCount() const;
    // Delays run on the loop clock's unscaled real time, so they ignore pauses of game time.
    double Realtime() const;

private:
    friend class detail::PromiseBase;
    friend class TaskBase;

    struct FrameWait {
        coro::coroutine_handle<> handle;
        std::int64_t readyFrame;
    };
    struct DelayWait {
        coro::coroutine_handle<> handle;
        double due;
    };

    // Tells the loop when the waits left need their next frame.
    void AskForFrames();
    void Track(detail::PromiseBase* promise);
    void Untrack(detail::PromiseBase* promise);
    bool TearingDown() const { return _tearingDown; }

    FrameLoop& _loop;
    int _physicsHook = 0;
    int _resumeHook = 0;
    std::vector<FrameWait> _frameWaits;
    std::vector<coro::coroutine_handle<>> _physicsWaits;
    std::vector<DelayWait> _delays;
    std::vector<coro::coroutine_handle<>> _posted;

    detail::PromiseBase* _tracked = nullptr;
    std::size_t _trackedCount = 0;
    bool _tearingDown = false;
};

} // namespace engine
