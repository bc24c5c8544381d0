/*
 * Ties the names "BoxCollider", "center" and "size" to the class and its public members; files
 * naming them depend on these strings.
 */
#include <engine/physics/PhysicsComponents.hpp>

#include <engine/physics/BoxCollider.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

} // namespace engine
