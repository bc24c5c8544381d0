/*
 * Answers ray casts by testing the listed colliders one after another and keeping the nearest hit
 * so far. The list is the one BoxCollider joins and leaves, so the cost of a cast grows with the
 * number of enabled colliders.
 */
#include <engine/physics/Physics.hpp>

#include <engine/core/Node.hpp>
#include <engine/core/Scene.hpp>
#include <engine/physics/BoxCollider.hpp>

#include <algorithm>

namespace engine {

namespace {

// Layer 3 tests the bit of value 8. The shift is unsigned so that layer 31 works too; layers must
// lie within 0 to 31.
bool LayerInMask(int layer, int mask)
{
    return (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0u;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask)
{
    std::optional<RaycastHit> nearest;
    // The negated comparison also rejects a NaN distance.
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) {
        return nearest;
    }
    for (BoxCollider* collider : ActiveColliders()) {
        Node& node = collider->GetNode();
        // A scene being unloaded keeps its nodes until the end of the frame; they no longer count.
        if (node.IsDestroyPending() || collider->IsDestroyPending() || node.GetScene() == nullptr ||
            !node.GetScene()->IsLoaded() || !LayerInMask(node.Layer(), layerMask)) {
            continue;
        }
        const std::optional<float> distance = collider->IntersectRay(ray);
        // At equal distances the collider enabled earlier wins, because a later one must be
        // strictly nearer.
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest->distance)) {
            continue;
        }
        nearest = RaycastHit{&node, collider, ray.GetPoint(*distance), *distance};
    }
    return nearest;
}

const std::vector<BoxCollider*>& Physics::ActiveColliders()
{
    return LiveList<BoxCollider>::OfCurrent();
}

} // namespace engine
