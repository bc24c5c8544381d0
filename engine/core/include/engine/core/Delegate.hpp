// A non-owning callable that compares equal when it calls the same operation on the same receiver.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>

namespace engine {

template <typename Signature> class Delegate;

namespace detail {
template <typename M> struct MemberClass;
template <typename C, typename R, typename... A> struct MemberClass<R (C::*)(A...)> {
    using Type = C;
};
template <typename C, typename R, typename... A> struct MemberClass<R (C::*)(A...) const> {
    using Type = const C;
};
template <typename C, typename R, typename... A> struct MemberClass<R (C::*)(A...) noexcept> {
    using Type = C;
};
template <typename C, typename R, typename... A> struct MemberClass<R (C::*)(A...) const noexcept> {
    using Type = const C;
};
} // namespace detail

// Copying and calling never allocate: the receiver is a raw pointer and the operation is kept inline.
template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    using FreeFunction = R (*)(Args...);

    Delegate() = default;

    // Free functions and captureless lambdas.
    Delegate(FreeFunction function)
    {
        if (function != nullptr) {
            Store(function);
            _stub = &CallFree;
        }
    }

    template <typename F>
    requires(std::is_convertible_v<F, FreeFunction> && !std::is_same_v<std::decay_t<F>, FreeFunction> &&
             !std::is_same_v<std::decay_t<F>, Delegate>) Delegate(F&& lambda)
        : Delegate(static_cast<FreeFunction>(lambda))
    {
    }

    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M> Delegate(C* receiver, M method)
    {
        static_assert(sizeof(M) <= kStorage, "member function pointer does not fit the inline storage");
        using Class = typename detail::MemberClass<M>::Type;
        // Normalised to the method's own class, so a derived and a base pointer to one object compare equal.
        Class* self = receiver;
        if (self != nullptr && method != nullptr) {
            _receiver = const_cast<void*>(static_cast<const void*>(self));
            Store(method);
            _stub = &CallMember<Class, M>;
        }
    }

    template <auto Method, typename C> static Delegate Bind(C* receiver) { return Delegate(receiver, Method); }

    // Calls operator() of a callable that lives elsewhere; the delegate does not own it.
    template <typename F> static Delegate FromCallable(F* callable)
    {
        Delegate d;
        if (callable != nullptr) {
            d._receiver = const_cast<void*>(static_cast<const void*>(callable));
            d._stub = &CallCallable<F>;
        }
        return d;
    }

    explicit operator bool() const { return _stub != nullptr; }
    bool IsEmpty() const { return _stub == nullptr; }

    R operator()(Args... args) const
    {
        if (_stub == nullptr) {
            throw std::bad_function_call();
        }
        return _stub(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        return a._stub == b._stub && a._receiver == b._receiver && std::memcmp(a._storage, b._storage, kStorage) == 0;
    }

private:
    static constexpr std::size_t kStorage = 2 * sizeof(void*);
    using Stub = R (*)(const Delegate&, Args...);

    template <typename T> void Store(const T& value) { std::memcpy(_storage, &value, sizeof(T)); }

    template <typename T> T Load() const
    {
        T value;
        std::memcpy(&value, _storage, sizeof(T));
        return value;
    }

    static R CallFree(const Delegate& self, Args... args)
    {
        return self.template Load<FreeFunction>()(std::forward<Args>(args)...);
    }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 at -O2 and up flags the never-taken virtual branch of a member-pointer call on a receiver smaller than a
// vtable pointer.
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <typename C, typename M> static R CallMember(const Delegate& self, Args... args)
    {
        // Read everything before the call: the callee may overwrite the slot holding this delegate.
        M method = self.template Load<M>();
        C* receiver = static_cast<C*>(self._receiver);
        return (receiver->*method)(std::forward<Args>(args)...);
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    template <typename F> static R CallCallable(const Delegate& self, Args... args)
    {
        F* callable = static_cast<F*>(self._receiver);
        return (*callable)(std::forward<Args>(args)...);
    }

    void* _receiver = nullptr;
    Stub _stub = nullptr;
    alignas(void*) unsigned char _storage[kStorage] = {};
};

} // namespace engine
