// Record of one move, enough to replay it in reverse.
#pragma once

#include <glm/vec3.hpp>

namespace Game::Level {

struct LevelStep {
    // Figures the move actually carried; 0 in an empty record.
    int viewCount = 0;
    // Index of the target's top figure right after the move.
    int viewIndex = 0;
    int startColumnIndex = 0;
    int endColumnIndex = 0;
    glm::vec3 viewStartPos{0.0f};
    glm::vec3 viewEndPos{0.0f};
    glm::vec3 mid1Pos{0.0f};
    glm::vec3 mid2Pos{0.0f};
    glm::vec3 mid3Pos{0.0f};
    // The target held four figures of one kind right after the move.
    bool isCompleteColumn = false;

    bool operator==(const LevelStep&) const = default;
};

} // namespace Game::Level
