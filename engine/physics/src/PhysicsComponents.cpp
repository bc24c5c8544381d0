/*
 * Ties the type and field names to member pointers; changing a string changes what the files must
 * contain.
 */
#include <engine/physics/PhysicsComponents.hpp>

#include <engine/asset/ComponentRegistry.hpp>
#include <engine/physics/BoxCollider.hpp>

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

} // namespace engine
