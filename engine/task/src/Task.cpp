/*
 * Ties a coroutine frame to its Task, its awaiter and the scheduler, and settles who frees it. A
 * finished frame goes with the Task that holds it; a discarded one frees itself on finishing, or
 * its awaiter frees it after taking the result. The links run both ways, so each side clears the
 * other's pointer when it goes.
 */
#include "engine/task/Task.hpp"

#include "engine/base/EngineLog.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace engine {
namespace detail {

PromiseBase::PromiseBase() : _scheduler(TaskScheduler::Current())
{
    if (_scheduler) {
        _scheduler->Track(this);
    }
}

PromiseBase::~PromiseBase()
{
    if (_scheduler) {
        _scheduler->Untrack(this);
    }
    if (_owner) {
        _owner->_promise = nullptr;
    }
    if (_parent) {
        _parent->_child = nullptr;
    }
    if (_child) {
        // Keeps the child from resuming this destroyed frame when it finishes.
        _child->_continuation = {};
        _child->_parent = nullptr;
    }
}

void PromiseBase::RethrowIfFailed()
{
    if (_exception) {
        _exceptionObserved = true;
        std::rethrow_exception(_exception);
    }
}

void PromiseBase::SetAwaiter(coro::coroutine_handle<> parent, PromiseBase& parentPromise)
{
    // There is one continuation slot; a second awaiter would overwrite the first, which would then
    // never resume.
    if (_continuation) {
        throw std::logic_error("a Task can be awaited by one task at a time");
    }
    _continuation = parent;
    _parent = &parentPromise;
    parentPromise._child = this;
}

void PromiseBase::LogUnobservedException() noexcept
{
    if (_exception && !_exceptionObserved) {
        _exceptionObserved = true;
        EngineLog::CallbackException(_exception);
    }
}

coro::coroutine_handle<> PromiseBase::OnFinished() noexcept
{
    _done = true;
    if (_continuation) {
        coro::coroutine_handle<> parent = std::exchange(_continuation, {});
        _parent->_child = nullptr;
        _parent = nullptr;
        // Even an ownerless frame is kept here, because the parent still has to read its result
        // before calling ReleaseOrphan.
        return parent;
    }
    if (_owner == nullptr) {
        // Nobody holds this task any more: report what nobody can await, then free the frame.
        LogUnobservedException();
        // This promise dies with the frame, so no member may be touched afterwards.
        _self.destroy();
    }
    return coro::noop_coroutine();
}

void PromiseBase::ReleaseOrphan() noexcept
{
    if (_owner == nullptr && _done) {
        _self.destroy();
    }
}

} // namespace detail

TaskBase& TaskBase::operator=(TaskBase&& other) noexcept
{
    if (this != &other) {
        Release();
        _promise = std::exchange(other._promise, nullptr);
        if (_promise) {
            _promise->_owner = this;
        }
    }
    return *this;
}

void TaskBase::Release() noexcept
{
    detail::PromiseBase* promise = std::exchange(_promise, nullptr);
    if (promise == nullptr) {
        return;
    }
    // OnFinished and ReleaseOrphan read a null owner as leave to destroy the frame.
    promise->_owner = nullptr;
    if (promise->_done) {
        promise->LogUnobservedException();
        promise->DestroyFrame();
    } else if (promise->_scheduler && promise->_scheduler->TearingDown()) {
        promise->DestroyFrame();
    }
    // Otherwise the task runs on detached and frees its frame when it finishes (or its awaiter does).
}

detail::PromiseBase& TaskBase::RequireDone() const
{
    if (_promise == nullptr) {
        throw std::logic_error("Task has no coroutine");
    }
    if (!_promise->Done()) {
        throw std::logic_error("Task has not finished");
    }
    return *_promise;
}

} // namespace engine
