/*
 * Fills an object's slots with pointers looked up by type in the bound context. Inject gets the
 * slot list from SlotsOf, which builds it for the first object of a concrete class and afterwards
 * serves it from a cache.
 */
#include "game/core/inject/Injector.hpp"

#include "game/core/inject/Context.hpp"
#include "game/core/inject/IInjectable.hpp"

#include <stdexcept>

namespace Injection {

Injector::Injector(Context* context) : _context(context)
{
    if (context == nullptr) {
        throw std::invalid_argument("Injector: absent context");
    }
    _fieldsMap.reserve(100);
}

const std::vector<Slot>& Injector::SlotsOf(const engine::Object& value)
{
    std::type_index type(typeid(value));
    auto it = _fieldsMap.find(type);
    if (it != _fieldsMap.end()) {
        return it->second;
    }
    SlotList list;
    if (const auto* injectable = dynamic_cast<const IInjectable*>(&value)) {
        injectable->DeclareSlots(list);
    }
    return _fieldsMap.emplace(type, std::move(list.Slots())).first->second;
}

void Injector::Inject(engine::Object* value)
{
    if (value == nullptr) {
        throw std::invalid_argument("Injector: absent object");
    }
    // A type missing from the context throws midway, leaving the slots before it already written.
    for (const Slot& slot : SlotsOf(*value)) {
        slot.write(*value, _context->Get(slot.type));
    }
}

} // namespace Injection
