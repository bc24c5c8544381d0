// Base of everything an interface draws: a colour and whether it takes the pointer.
#pragma once

#include <engine/core/Component.hpp>

#include <glm/glm.hpp>

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // Only raycast targets are hit by the pointer; a hit one hides everything below it from the pointer.
    bool raycastTarget = true;
};

} // namespace engine
