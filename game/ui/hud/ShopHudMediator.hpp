// The logic of the coin shop, made for each showing.
#pragma once

#include "core/ui/Mediator.hpp"
#include "ui/hud/ShopHudView.hpp"

namespace Game::UI::Hud {

// The panel's behaviour comes with its own work; for now showing and hiding only toggle the view.
class ShopHudMediator : public Core::UI::Mediator<ShopHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Game::UI::Hud
