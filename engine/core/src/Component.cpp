/*
 * Holds a handle slot for as long as the component lives, and tells the world when its enabled
 * flag changes.
 */
#include "engine/core/Component.hpp"

#include "engine/core/World.hpp"

namespace engine {

Component::Component() : _slot(HandleTable::Acquire(this))
{
}

Component::~Component()
{
    HandleTable::Release(_slot);
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Without a node the flag is only stored.
    if (_node != nullptr) {
        _node->GetWorld().SyncComponent(*this);
    }
}

} // namespace engine
