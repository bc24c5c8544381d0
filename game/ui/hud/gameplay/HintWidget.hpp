// The hint aid's pieces in the gameplay HUD: its button with a count badge and video marker, the two hands that
// mark a move's columns, and a bubble for what the hint says instead of pointing.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class HintWidget final : public engine::Component {
public:
    // Set in the template.
    engine::Button* hintBtn = nullptr;
    engine::Text* countText = nullptr;
    engine::Node* adObj = nullptr;
    engine::Node* sourceHand = nullptr;
    engine::Node* targetHand = nullptr;
    engine::Node* messageObj = nullptr;
    engine::Text* messageText = nullptr;
};

} // namespace Game::UI::Hud
