// The waits a task can await: frames, a physics step, milliseconds. Each resumes inside the frame loop.
#pragma once

#include "engine/task/Coroutine.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace engine {

// Resumes in the Resume phase of the frame `frames` frames after the current one (the next frame for 1).
struct FramesAwaiter {
    int frames;

    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(coro::coroutine_handle<> handle) const { TaskScheduler::Require().WaitFrames(handle, frames); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's FixedUpdate.
struct PhysicsStepAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> handle) const { TaskScheduler::Require().WaitPhysicsStep(handle); }
    void await_resume() const noexcept {}
};

// Resumes in the first Resume phase at which `milliseconds` of unscaled real time have passed.
struct DelayAwaiter {
    int milliseconds;

    bool await_ready() const noexcept { return milliseconds <= 0; }
    void await_suspend(coro::coroutine_handle<> handle) const
    {
        TaskScheduler::Require().WaitDelay(handle, milliseconds / 1000.0);
    }
    void await_resume() const noexcept {}
};

inline FramesAwaiter NextFrame()
{
    return {1};
}
inline FramesAwaiter Frames(int frames)
{
    return {frames};
}
inline PhysicsStepAwaiter NextPhysicsStep()
{
    return {};
}
inline DelayAwaiter Delay(int milliseconds)
{
    return {milliseconds};
}

} // namespace engine
