// What the board asks of the in-level panel while the play state runs; the panel implements it.
#pragma once

#include <glm/vec3.hpp>

namespace Game::Level {

class IPlayHud {
public:
    // Places the add-pillar button under the spare column's screen point and shows it.
    virtual void SetBtnPosition(glm::vec3 screenPoint) = 0;

protected:
    ~IPlayHud() = default;
};

} // namespace Game::Level
