// The logic of the authorisation panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/AuthorizationHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class AuthorizationHudMediator : public Core::UI::Mediator<AuthorizationHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
