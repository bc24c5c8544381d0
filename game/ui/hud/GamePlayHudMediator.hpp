// The logic of the in-level panel with the play aids and navigation, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/GamePlayHudView.hpp"

#include <glm/glm.hpp>

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class GamePlayHudMediator : public Core::UI::Mediator<GamePlayHudView> {
public:
    void Show() override {}
    void Hide() override {}

    // Places the panel's aid buttons for the board; does nothing yet.
    void SetBtnPosition(glm::vec3 position) { (void)position; }
};

} // namespace Game::UI::Hud
