// The logic of the settings panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/SettingsHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class SettingsHudMediator : public Core::UI::Mediator<SettingsHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
