// Path points of one travelling figure, from its slot over both hover points to its new slot.
#pragma once

#include <glm/vec3.hpp>

namespace Game::Level {

struct MovePosition {
    glm::vec3 StartPosition{0.0f};
    glm::vec3 MidPosition1{0.0f};
    glm::vec3 MidPosition3{0.0f};
    glm::vec3 EndPosition{0.0f};
    // Apex of the arc: midway between the hover points, 1.25 higher.
    glm::vec3 MidPosition2{0.0f};
};

} // namespace Game::Level
