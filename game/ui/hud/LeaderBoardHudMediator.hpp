// The logic of the leaderboard panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/LeaderBoardHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class LeaderBoardHudMediator : public Core::UI::Mediator<LeaderBoardHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
