#include "engine/task/TaskScheduler.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include "engine/task/Task.hpp"
#include "engine/time/FrameLoop.hpp"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

coro::coroutine_handle<> HandleOf(const coro::coroutine_handle<>& handle)
{
    return handle;
}
template <typename W> coro::coroutine_handle<> HandleOf(const W& wait)
{
    return wait.handle;
}

// Resumes the entries present at the start that are ready, keeping the order of the others and of the
// entries that the resumed tasks add meanwhile; indexes, because a resumed task may grow the vector.
template <typename E, typename Ready> void ResumeReady(std::vector<E>& entries, Ready ready)
{
    const std::size_t count = entries.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const E entry = entries[i];
        if (ready(entry)) {
            HandleOf(entry).resume();
        } else {
            entries[kept++] = entry;
        }
    }
    if (kept == count) {
        return;
    }
    for (std::size_t i = count; i < entries.size(); ++i) {
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
}

} // namespace

TaskScheduler::TaskScheduler(FrameLoop& loop) : _loop(loop)
{
    _physicsHook = _loop.AddHook(FramePhase::PhysicsStep, [this] { RunPhysicsStep(); });
    _resumeHook = _loop.AddHook(FramePhase::Resume, [this] { RunResume(); });
}

TaskScheduler::~TaskScheduler()
{
    _tearingDown = true;
    // Destroying a frame destroys the tasks it owns, which unlink themselves; restart from the head each time.
    detail::PromiseBase* promise = _tracked;
    while (promise) {
        if (promise->Done()) {
            detail::PromiseBase* next = promise->_nextTracked;
            Untrack(promise);
            promise->_scheduler = nullptr;
            promise = next;
        } else {
            promise->DestroyFrame();
            promise = _tracked;
        }
    }
    _loop.RemoveHook(_physicsHook);
    _loop.RemoveHook(_resumeHook);
    EngineContext::Withdraw(this);
}

TaskScheduler* TaskScheduler::Current()
{
    return EngineContext::Current().Service<TaskScheduler>();
}

TaskScheduler& TaskScheduler::Require()
{
    // A task waited outside a running frame loop.
    return RequireService(Current(), "TaskScheduler", "task scheduler");
}

void TaskScheduler::RunPhysicsStep()
{
    ResumeReady(_physicsWaits, [](auto) { return true; });
}

void TaskScheduler::RunResume()
{
    const std::int64_t frame = _loop.FrameCount();
    ResumeReady(_frameWaits, [frame](const FrameWait& wait) { return wait.readyFrame <= frame; });
    // The tolerance keeps a delay from slipping a frame when the clock's steps add up to it inexactly.
    const double now = Realtime() + 1e-9;
    ResumeReady(_delays, [now](const DelayWait& wait) { return wait.due <= now; });
    ResumeReady(_posted, [](auto) { return true; });
    AskForFrames();
}

void TaskScheduler::AskForFrames()
{
    if (!_frameWaits.empty() || !_physicsWaits.empty() || !_posted.empty()) {
        _loop.KeepAwake();
    }
    for (const DelayWait& wait : _delays) {
        _loop.WakeAt(wait.due);
    }
}

void TaskScheduler::WaitFrames(coro::coroutine_handle<> handle, int frames)
{
    // FrameCount is the frame running now, or the last one between frames: either way the next is +1.
    _frameWaits.push_back({handle, _loop.FrameCount() + (frames < 1 ? 1 : frames)});
    _loop.KeepAwake();
}

void TaskScheduler::WaitPhysicsStep(coro::coroutine_handle<> handle)
{
    _physicsWaits.push_back(handle);
    _loop.KeepAwake();
}

void TaskScheduler::WaitDelay(coro::coroutine_handle<> handle, double seconds)
{
    _delays.push_back({handle, Realtime() + seconds});
    _loop.WakeAt(_delays.back().due);
}

void TaskScheduler::Post(coro::coroutine_handle<> handle)
{
    _posted.push_back(handle);
    _loop.KeepAwake();
}

double TaskScheduler::Realtime() const
{
    return _loop.GetClock().RealtimeSinceStartup();
}

std::size_t TaskScheduler::WaitingCount() const
{
    return _frameWaits.size() + _physicsWaits.size() + _delays.size() + _posted.size();
}

void TaskScheduler::Track(detail::PromiseBase* promise)
{
    promise->_prevTracked = nullptr;
    promise->_nextTracked = _tracked;
    if (_tracked) {
        _tracked->_prevTracked = promise;
    }
    _tracked = promise;
    ++_trackedCount;
}

void TaskScheduler::Untrack(detail::PromiseBase* promise)
{
    if (promise->_prevTracked) {
        promise->_prevTracked->_nextTracked = promise->_nextTracked;
    } else {
        _tracked = promise->_nextTracked;
    }
    if (promise->_nextTracked) {
        promise->_nextTracked->_prevTracked = promise->_prevTracked;
    }
    promise->_prevTracked = nullptr;
    promise->_nextTracked = nullptr;
    --_trackedCount;
}

} // namespace engine
