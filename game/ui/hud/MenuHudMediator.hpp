// The logic of the menu panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/MenuHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class MenuHudMediator : public Core::UI::Mediator<MenuHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
