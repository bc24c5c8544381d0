// Coroutine task: starts at once, resumes on the main thread only, keeps running when its Task is discarded.
#pragma once

#include "engine/task/Coroutine.hpp"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {

class TaskScheduler;
class TaskBase;

namespace detail {

// The part of every task's promise that does not depend on the result type.
class PromiseBase {
public:
    PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    coro::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
#if ENGINE_CORO_SYMMETRIC_TRANSFER
        template <typename P> coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> self) noexcept
        {
            return self.promise().OnFinished();
        }
#else
        // Resumes the awaiting task on this stack; the frame may be gone when resume returns, so touch nothing.
        template <typename P> void await_suspend(coro::coroutine_handle<P> self) noexcept
        {
            self.promise().OnFinished().resume();
        }
#endif
        void await_resume() noexcept
        {
        }
    };
    FinalAwaiter final_suspend() noexcept
    {
        return {};
    }

    bool Done() const
    {
        return _done;
    }
    bool HasException() const
    {
        return _exception != nullptr;
    }
    // Marks the exception as seen by someone and rethrows it.
    void RethrowIfFailed();
    // Links this task as the one `parent` waits for; `parent` resumes when this one finishes.
    void SetAwaiter(coro::coroutine_handle<> parent, PromiseBase& parentPromise);
    // Destroys the coroutine frame, and with it every frame it owns.
    void DestroyFrame()
    {
        _self.destroy();
    }
    // Frees a finished frame whose Task went away while another task was awaiting it.
    void ReleaseOrphan() noexcept;

protected:
    void SetSelf(coro::coroutine_handle<> self)
    {
        _self = self;
    }

private:
    friend class engine::TaskBase;
    friend class engine::TaskScheduler;

    coro::coroutine_handle<> OnFinished() noexcept;
    void LogUnobservedException() noexcept;

    coro::coroutine_handle<> _self;
    coro::coroutine_handle<> _continuation;
    PromiseBase* _parent = nullptr;
    PromiseBase* _child = nullptr;
    TaskBase* _owner = nullptr;
    std::exception_ptr _exception;
    bool _exceptionObserved = false;
    bool _done = false;

    // Intrusive list of the frames the scheduler tears down when it is destroyed.
    TaskScheduler* _scheduler = nullptr;
    PromiseBase* _prevTracked = nullptr;
    PromiseBase* _nextTracked = nullptr;
};

} // namespace detail

// Owns a finished frame; a frame still running when its Task goes away finishes on its own and frees itself.
class TaskBase {
public:
    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;

    // A default-made Task, or one whose frame the scheduler tore down, counts as done but has no result.
    bool IsDone() const { return _promise == nullptr || _promise->Done(); }
    bool IsValid() const { return _promise != nullptr; }

protected:
    TaskBase() = default;
    explicit TaskBase(detail::PromiseBase* promise) : _promise(promise) { _promise->_owner = this; }
    TaskBase(TaskBase&& other) noexcept : _promise(std::exchange(other._promise, nullptr))
    {
        if (_promise) {
            _promise->_owner = this;
        }
    }
    TaskBase& operator=(TaskBase&& other) noexcept;
    ~TaskBase() { Release(); }

    void Release() noexcept;
    detail::PromiseBase* Promise() const { return _promise; }
    detail::PromiseBase& RequireDone() const;

private:
    friend class detail::PromiseBase;
    detail::PromiseBase* _promise = nullptr;
};

template <typename T = void> class Task;

namespace detail {

template <typename T> class Promise : public PromiseBase {
public:
    Task<T> get_return_object();
    template <typename U> void return_value(U&& value) { _value.emplace(std::forward<U>(value)); }
    T TakeValue() { return std::move(*_value); }
    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <> class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object();
    void return_void() {}
    void TakeValue() {}
    void Value() {}
};

// Awaiting a task: resumes at once when it has already finished, else when it finishes.
template <typename T> struct TaskAwaiter {
    Promise<T>* promise;

    bool await_ready() const noexcept { return promise == nullptr || promise->Done(); }
    template <typename P> void await_suspend(coro::coroutine_handle<P> parent)
    {
        promise->SetAwaiter(parent, parent.promise());
    }
    T await_resume()
    {
        if (promise == nullptr) {
            throw std::logic_error("awaited an empty Task");
        }
        struct OrphanGuard {
            Promise<T>* promise;
            ~OrphanGuard() { promise->ReleaseOrphan(); }
        } guard{promise};
        promise->RethrowIfFailed();
        return promise->TakeValue();
    }
};

} // namespace detail

template <typename T> class Task : public TaskBase {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    // The result of a finished task; rethrows its exception; throws std::logic_error while it still runs.
    decltype(auto) Result()
    {
        auto& promise = static_cast<promise_type&>(RequireDone());
        promise.RethrowIfFailed();
        return promise.Value();
    }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return {static_cast<promise_type*>(Promise())}; }

private:
    friend class detail::Promise<T>;
    explicit Task(promise_type* promise) : TaskBase(promise) {}
};

namespace detail {

template <typename T> Task<T> Promise<T>::get_return_object()
{
    SetSelf(coro::coroutine_handle<Promise<T>>::from_promise(*this));
    return Task<T>(this);
}

inline Task<void> Promise<void>::get_return_object()
{
    SetSelf(coro::coroutine_handle<Promise<void>>::from_promise(*this));
    return Task<void>(this);
}

} // namespace detail

} // namespace engine
