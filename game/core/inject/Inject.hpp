// The mark of a dependency slot: a non-owning reference that the Injector fills from its context by type.
#pragma once

#include "game/core/inject/TypeName.hpp"

#include <engine/core/Object.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace Injection {

// The context keeps the service alive; the slot only points at it.
template <typename T> class Inject {
public:
    using Type = T;

    Inject() = default;
    Inject(T* value) : _value(value) {}

    T* Get() const { return _value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    operator T*() const { return _value; }
    explicit operator bool() const { return _value != nullptr; }

    // Stores an object taken from a context; anything that is not a T is a wiring error.
    void Assign(engine::Object* value)
    {
        T* typed = dynamic_cast<T*>(value);
        if (value != nullptr && typed == nullptr) {
            throw std::runtime_error("Injector: the object found for slot type " + TypeName(typeid(T)) + " is a " +
                                     TypeName(typeid(*value)));
        }
        _value = typed;
    }

private:
    T* _value = nullptr;
};

template <typename T> struct IsInject : std::false_type {
};
template <typename T> struct IsInject<Inject<T>> : std::true_type {
};

} // namespace Injection
