// The start panel of the timed challenge: how many challenges are left today and the start button.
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
    // Shows the panel with `count` written out; the start button runs `action`; the ad marker shows in ad mode.
    void ShowSpecialLevelOpenTip(std::function<void()> action, int count, bool isAdMode);
    void CloseWidget();

    // Set in the template.
    engine::Button* closeBtn = nullptr;
    engine::Button* SpecialOpenBtn = nullptr;
    engine::Text* challengeNumText = nullptr;
    engine::Node* adTip = nullptr;
    engine::Node* normalNumTip = nullptr;
    std::function<void()> SpecialOpenBtnAction;

private:
    void OnSpecialOpenClick();
    void BindButtons();

    bool _buttonsBound = false;
};

} // namespace Game::UI::Hud
