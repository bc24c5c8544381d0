// One figure model of a skin and the rotation it stands at.
#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace Game::Config {

struct PrefabInfo {
    glm::vec3 Rotation{0.0f};
    std::string PrefabName;
};

} // namespace Game::Config
