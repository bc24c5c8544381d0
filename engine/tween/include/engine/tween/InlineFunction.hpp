// A move-only callable held in a fixed inline buffer: storing or calling it never allocates.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 64> class InlineFunction;

// Erases the callable's type behind two function pointers: _invoke calls it and _manage moves or
// destroys it. Both are null when the object is empty and both are set when it holds a callable,
// whose bytes live in _storage.
template <typename R, typename... Args, std::size_t Capacity> class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // The constraint leaves InlineFunction arguments to the move constructor; otherwise one could
    // be wrapped inside another.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
        InlineFunction(F&& callable)
    {
        using Stored = std::remove_cvref_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "callable too large for InlineFunction: capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        // Moves of this class are noexcept, so an exception from the stored callable's move would
        // end the program.
        static_assert(std::is_nothrow_move_constructible_v<Stored>, "callable must move without throwing");
        ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
        _invoke = [](void* self, Args... args) -> R {
            return (*static_cast<Stored*>(self))(std::forward<Args>(args)...);
        };
        // Destroys the source in either case, and first moves it out when a target is given. Reset
        // passes null to destroy without moving.
        _manage = [](void* self, void* target) noexcept {
            auto* stored = static_cast<Stored*>(self);
            if (target) {
                ::new (target) Stored(std::move(*stored));
            }
            stored->~Stored();
        };
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    void Reset() noexcept
    {
        if (_manage) {
            _manage(_storage, nullptr);
        }
        _invoke = nullptr;
        _manage = nullptr;
    }

    explicit operator bool() const { return _invoke != nullptr; }
    // Calling an empty object jumps through a null pointer, so test it with operator bool first.
    R operator()(Args... args) { return _invoke(_storage, std::forward<Args>(args)...); }

private:
    // Expects this object to be empty, since it builds into _storage without destroying what is
    // there; assignment calls Reset first.
    void MoveFrom(InlineFunction& other) noexcept
    {
        if (other._manage) {
            other._manage(other._storage, _storage);
        }
        // Clearing the source's pointers keeps its destructor from destroying the callable a
        // second time.
        _invoke = std::exchange(other._invoke, nullptr);
        _manage = std::exchange(other._manage, nullptr);
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    R (*_invoke)(void*, Args...) = nullptr;
    void (*_manage)(void*, void*) noexcept = nullptr;
};

} // namespace engine
