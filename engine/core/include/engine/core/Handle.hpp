// Weak reference to a node or component that reads nullptr once its target has been destroyed.
#pragma once

#include "engine/core/HandleTable.hpp"
#include "engine/core/Object.hpp"

#include <compare>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Node;
class Component;

template <class T> class Handle {
public:
    Handle() = default;

    // T must be Node or a Component type (anything that exposes SlotIndex()).
    explicit Handle(const T* target)
    {
        if (target != nullptr) {
            _index = target->SlotIndex();
            _generation = HandleTable::Generation(_index);
        }
    }

    // Widening from a handle of a derived type (Handle<Button> to Handle<Component>).
    template <class U>
    requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) // NOLINT: implicit on purpose, like a pointer conversion
        : _index(other.SlotIndex()), _generation(other.SlotGeneration())
    {
    }

    T* Get() const
    {
        Object* target = HandleTable::Resolve(_index, _generation);
        if (target == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, Node> || std::is_same_v<T, Component>) {
            return static_cast<T*>(target);
        } else {
            return dynamic_cast<T*>(target);
        }
    }

    T* operator->() const { return Get(); }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }

    std::uint32_t SlotIndex() const { return _index; }
    std::uint32_t SlotGeneration() const { return _generation; }

    bool operator==(const Handle& other) const = default;
    auto operator<=>(const Handle& other) const = default;

private:
    template <class U> friend class Handle;
    template <class To, class From> friend Handle<To> HandleCast(const Handle<From>& from);

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// Checked narrowing: an empty handle when the target is gone or is not a To.
template <class To, class From> Handle<To> HandleCast(const Handle<From>& from)
{
    Handle<To> result;
    From* target = from.Get();
    if (target != nullptr && dynamic_cast<To*>(target) != nullptr) {
        result._index = from._index;
        result._generation = from._generation;
    }
    return result;
}

using NodeHandle = Handle<Node>;

} // namespace engine

template <class T> struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& handle) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{handle.SlotGeneration()} << 32) | handle.SlotIndex());
    }
};
