/*
 * Publishes one shop offer's button and labels to the component registry by name, and fills the
 * three labels when the shop's mediator calls Initialize.
 */
#include "game/ui/hud/shop/ShopSlotView.hpp"

#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>

namespace Game::UI::Hud {

void ShopSlotView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<ShopSlotView>("ShopSlotView")
        .Field("_button", &ShopSlotView::_button)
        .Field("_titleText", &ShopSlotView::_titleText)
        .Field("_amountText", &ShopSlotView::_amountText)
        .Field("_priceText", &ShopSlotView::_priceText);
}

void ShopSlotView::Initialize(const std::string& title, int amount, const std::string& price)
{
    HudNodes::SetText(_titleText, title);
    // An amount of 1000 reads "1000": no separator, sign or currency is added.
    HudNodes::SetText(_amountText, std::to_string(amount));
    HudNodes::SetText(_priceText, price);
}

} // namespace Game::UI::Hud
