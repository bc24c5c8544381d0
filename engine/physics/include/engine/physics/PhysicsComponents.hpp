// Registers the physics components that template and scene files may name.
#pragma once

namespace engine {

class ComponentRegistry;

// "BoxCollider": center, size.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
