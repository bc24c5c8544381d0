// The logic of the skin shop, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/PlayersHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class PlayersHudMediator : public Core::UI::Mediator<PlayersHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
