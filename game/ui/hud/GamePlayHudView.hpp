// The view of the in-level panel with the play aids and navigation; it observes the saved model.
#pragma once

#include "domain/GameModel.hpp"
#include "ui/hud/BaseHudWithModel.hpp"

namespace Game::UI::Hud {

// Widgets and drawing come with the panel's own work; for now it only shows and hides.
class GamePlayHudView : public BaseHudWithModel<Domain::GameModel> {
protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Domain::GameModel*) override {}
};

} // namespace Game::UI::Hud
