// A result that arrives later (a load, an outside service); the task awaiting it resumes in a Resume phase.
#pragma once

#include "engine/task/Coroutine.hpp"
#include "engine/task/TaskScheduler.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

struct CompletionWaiter {
    coro::coroutine_handle<> handle;
    TaskScheduler* scheduler = nullptr;
    CompletionWaiter* prev = nullptr;
    CompletionWaiter* next = nullptr;
    bool linked = false;
};

template <typename T> struct CompletionState {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    std::optional<Stored> value;
    std::exception_ptr error;
    CompletionWaiter* waiters = nullptr;

    bool Completed() const { return value.has_value() || error != nullptr; }

    void Link(CompletionWaiter& waiter)
    {
        waiter.next = waiters;
        if (waiters) {
            waiters->prev = &waiter;
        }
        waiters = &waiter;
        waiter.linked = true;
    }

    void Unlink(CompletionWaiter& waiter)
    {
        if (waiter.prev) {
            waiter.prev->next = waiter.next;
        } else {
            waiters = waiter.next;
        }
        if (waiter.next) {
            waiter.next->prev = waiter.prev;
        }
        waiter.prev = waiter.next = nullptr;
        waiter.linked = false;
    }

    // Never resumes inline: the caller is still in the middle of its own work (a load, an outside callback).
    void WakeWaiters()
    {
        while (waiters) {
            CompletionWaiter* waiter = waiters;
            Unlink(*waiter);
            waiter->scheduler->Post(waiter->handle);
        }
    }
};

} // namespace detail

// The awaitable side; copies share one result. Awaiting a completed one resumes at once.
template <typename T = void> class Completion {
public:
    using State = detail::CompletionState<T>;

    Completion() = default;
    explicit Completion(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->Completed(); }

    class Awaiter : detail::CompletionWaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : _state(std::move(state))
        {
            if (!_state) {
                throw std::logic_error("awaited an empty Completion");
            }
        }
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        // A frame destroyed while waiting must not be resumed by a later result.
        ~Awaiter()
        {
            if (linked) {
                _state->Unlink(*this);
            }
        }

        bool await_ready() const noexcept { return _state->Completed(); }
        void await_suspend(coro::coroutine_handle<> waiting)
        {
            handle = waiting;
            scheduler = &TaskScheduler::Require();
            _state->Link(*this);
        }
        T await_resume() const
        {
            if (_state->error) {
                std::rethrow_exception(_state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                return *_state->value;
            }
        }

    private:
        std::shared_ptr<State> _state;
    };

    Awaiter operator co_await() const { return Awaiter(_state); }

private:
    std::shared_ptr<State> _state;
};

// The producing side. The first SetResult or SetException wins; later ones return false and change nothing.
template <typename T = void> class TaskCompletionSource {
public:
    using State = detail::CompletionState<T>;

    TaskCompletionSource() : _state(std::make_shared<State>()) {}

    template <typename U = T>
    requires(!std::is_void_v<T> && std::is_convertible_v<U&&, T>) bool SetResult(U&& value)
    {
        if (_state->Completed()) {
            return false;
        }
        _state->value.emplace(std::forward<U>(value));
        _state->WakeWaiters();
        return true;
    }

    bool SetResult() requires std::is_void_v<T>
    {
        if (_state->Completed()) {
            return false;
        }
        _state->value.emplace(true);
        _state->WakeWaiters();
        return true;
    }

    bool SetException(std::exception_ptr error)
    {
        if (_state->Completed() || error == nullptr) {
            return false;
        }
        _state->error = std::move(error);
        _state->WakeWaiters();
        return true;
    }

    bool IsCompleted() const { return _state->Completed(); }
    Completion<T> GetCompletion() const { return Completion<T>(_state); }

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
