/*
 * Intersects a world ray with a node's box by moving the ray into the node's local space and
 * clipping it there against three pairs of planes. The node's rotation and scale are thus handled
 * by the matrix alone. Enabling and disabling join and leave the list that Physics::Raycast walks.
 */
#include <engine/physics/BoxCollider.hpp>

#include <engine/core/Node.hpp>
#include <engine/physics/Physics.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::optional<float> BoxCollider::IntersectRay(const Ray& ray) const
{
    const glm::mat4 toWorld = GetNode().LocalToWorld();
    // A node scaled to nothing has no volume to hit, and its matrix cannot be inverted.
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) {
        return std::nullopt;
    }
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // Without normalising the local direction, the local ray parameter stays the world distance.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    // A negative size would otherwise put low above high and break the parallel-axis test.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 low = center - half;
    const glm::vec3 high = center + half;

    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes would divide by nearly zero. It misses if it
        // starts outside them; otherwise this axis sets no limit.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // The ray is inside the box only where all three ranges overlap. For planes at -0.5 and
        // 0.5, origin -3 and direction 1, the range is 2.5 to 3.5.
        entry = std::max(entry, t0);
        exit = std::min(exit, t1);
        if (entry > exit) {
            return std::nullopt;
        }
    }
    // A negative entry means the box surrounds the origin or lies behind it; an origin exactly on
    // the near face gives 0 and counts as a hit.
    if (entry < 0.0f) {
        return std::nullopt;
    }
    return entry;
}

void BoxCollider::OnEnable()
{
    _listed.Join(*this);
}

void BoxCollider::OnDisable()
{
    _listed.Leave();
}

} // namespace engine
