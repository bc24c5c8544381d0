// What a ray cast reports about the nearest collider it met.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class BoxCollider;
class Node;

struct RaycastHit {
    Node* node = nullptr;
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    // World units from the ray's origin.
    float distance = 0.0f;
};

} // namespace engine
