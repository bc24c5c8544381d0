// The logic of the level-complete panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/LevelCompleteHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class LevelCompleteHudMediator : public Core::UI::Mediator<LevelCompleteHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
