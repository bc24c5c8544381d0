// The logic of the not-enough-coins panel, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/NotEnoughCashHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class NotEnoughCashHudMediator : public Core::UI::Mediator<NotEnoughCashHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
