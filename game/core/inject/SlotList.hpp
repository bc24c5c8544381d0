// The dependency slots of one class, in injection order, as (looked-up type, writer) pairs.
#pragma once

#include "game/core/inject/Inject.hpp"

#include <engine/core/Object.hpp>

#include <typeindex>
#include <vector>

namespace Injection {

struct Slot {
    std::type_index type;
    void (*write)(engine::Object& target, engine::Object* value);
};

namespace detail {
template <typename M> struct SlotMember;
template <typename C, typename F> struct SlotMember<F C::*> {
    using Class = C;
    using Field = F;
};
} // namespace detail

class SlotList {
public:
    // slots.Add<&Class::_a, &Class::_b>(): each member must be an Inject<T>.
    template <auto... Members> void Add() { (AddOne<Members>(), ...); }

    const std::vector<Slot>& Slots() const { return _slots; }
    std::vector<Slot>& Slots() { return _slots; }

private:
    template <auto Member> void AddOne()
    {
        using Traits = detail::SlotMember<decltype(Member)>;
        static_assert(IsInject<typename Traits::Field>::value, "a dependency slot must be declared as Inject<T>");
        _slots.push_back(Slot{std::type_index(typeid(typename Traits::Field::Type)), &Write<Member>});
    }

    template <auto Member> static void Write(engine::Object& target, engine::Object* value)
    {
        using Class = typename detail::SlotMember<decltype(Member)>::Class;
        (dynamic_cast<Class&>(target).*Member).Assign(value);
    }

    std::vector<Slot> _slots;
};

} // namespace Injection
