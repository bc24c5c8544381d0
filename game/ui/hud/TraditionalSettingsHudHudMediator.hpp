// The logic of the classic settings panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/TraditionalSettingsHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class TraditionalSettingsHudHudMediator : public Core::UI::Mediator<TraditionalSettingsHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
