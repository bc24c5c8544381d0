// Queries over the colliders of active nodes in loaded scenes.
#pragma once

#include <engine/core/Ray.hpp>
#include <engine/physics/RaycastHit.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class BoxCollider;

class Physics final {
public:
    static constexpr int AllLayers = -1;

    // The nearest enabled collider along the ray within maxDistance whose node layer is in layerMask.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = AllLayers);

    // Colliders of the current engine context between OnEnable and OnDisable, in the order they were enabled.
    static const std::vector<BoxCollider*>& ActiveColliders();
};

} // namespace engine
