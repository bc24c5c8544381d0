// The burst of coloured particles over the board when a level is solved: every particle effect on its node's children.
#pragma once

#include <engine/core/Component.hpp>

namespace Game::Components {

class CelebrationBurst : public engine::Component {
public:
    void Play();
};

} // namespace Game::Components
