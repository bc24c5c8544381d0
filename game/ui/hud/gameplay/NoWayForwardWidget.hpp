// The "no way forward" notice: a small panel over the HUD with the ways out the player has.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class NoWayForwardWidget final : public engine::Component {
public:
    // Set in the template. The panel itself is `closeBtn`: a tap on it closes the notice.
    engine::Button* closeBtn = nullptr;
    engine::Text* messageText = nullptr;
    engine::Button* stepBackBtn = nullptr;
    engine::Text* stepBackCountText = nullptr;
    engine::Node* stepBackAdObj = nullptr;
    engine::Button* addPillarBtn = nullptr;
    engine::Text* addPillarCountText = nullptr;
    engine::Node* addPillarAdObj = nullptr;
    engine::Button* resetBtn = nullptr;
};

} // namespace Game::UI::Hud
