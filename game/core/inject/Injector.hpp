// Fills the dependency slots of an object from the context it is bound to.
#pragma once

#include "game/core/inject/SlotList.hpp"

#include <engine/core/Object.hpp>

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Injection {

class Context;

class Injector final : public engine::Object {
public:
    explicit Injector(Context* context);

    // Re-reads every slot of the object; throws on an absent object or a type missing from the context.
    void Inject(engine::Object* value);
    template <typename T> void Inject(const std::shared_ptr<T>& value)
    {
        Inject(static_cast<engine::Object*>(value.get()));
    }

    Context* BoundContext() const { return _context; }

private:
    const std::vector<Slot>& SlotsOf(const engine::Object& value);

    Context* _context;
    std::unordered_map<std::type_index, std::vector<Slot>> _fieldsMap;
};

} // namespace Injection
