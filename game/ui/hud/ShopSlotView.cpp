/*
 * Pairs the slot's button and three texts with their registered field names, and writes a shop
 * entry's title, amount and price into those texts.
 */
#include "ui/hud/ShopSlotView.hpp"

#include <engine/asset/ComponentRegistry.hpp>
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
    // Each text is checked by itself, so a slot lacking one still shows the others.
    if (_titleText != nullptr) {
        _titleText->SetText(title);
    }
    if (_amountText != nullptr) {
        _amountText->SetText(std::to_string(amount));
    }
    if (_priceText != nullptr) {
        _priceText->SetText(price);
    }
}

} // namespace Game::UI::Hud
