// Implemented by classes that have dependency slots; a class without it is injected as a no-op.
#pragma once

#include "game/core/inject/SlotList.hpp"

namespace Injection {

class IInjectable {
public:
    virtual ~IInjectable() = default;

    // Appends the class's own slots in declaration order, then calls the base class's version.
    // Called once per concrete class; the Injector caches the result.
    virtual void DeclareSlots(SlotList& slots) const = 0;
};

} // namespace Injection
