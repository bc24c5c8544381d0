// The start panel of the timed challenge; its behaviour comes with the challenge work.
#pragma once

#include <engine/core/Component.hpp>

#include <functional>

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class SpecialLevelOpenTipWidget final : public engine::Component {
public:
    // Set in the template.
    engine::Button* closeBtn = nullptr;
    engine::Button* SpecialOpenBtn = nullptr;
    engine::Text* challengeNumText = nullptr;
    engine::Node* adTip = nullptr;
    engine::Node* normalNumTip = nullptr;
    std::function<void()> SpecialOpenBtnAction;
};

} // namespace Game::UI::Hud
