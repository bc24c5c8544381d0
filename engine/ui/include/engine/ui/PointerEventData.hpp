// What a pointer handler is told: where the pointer is, where it went down, how far it moved.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
    // Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    int pointerId = 0;
};

} // namespace engine
