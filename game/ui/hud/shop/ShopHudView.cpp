/*
 * Publishes the coin shop's controls to the component registry by name and, through the
 * OnModelChanged override, keeps the coin label in step with the model.
 */
#include "game/ui/hud/shop/ShopHudView.hpp"

#include "game/components/NoticeTip.hpp"
#include "game/ui/hud/shop/ShopSlotView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

void ShopHudView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<ShopHudView>("ShopHudView")
        .Field("_closeButton", &ShopHudView::_closeButton)
        .Field("_cashText", &ShopHudView::_cashText)
        .Field("_noAdsSlot", &ShopHudView::_noAdsSlot)
        .Field("_buyAllPlayersSlot", &ShopHudView::_buyAllPlayersSlot)
        .Field("_cashOfferASlot", &ShopHudView::_cashOfferASlot)
        .Field("_cashForAdsSlot", &ShopHudView::_cashForAdsSlot)
        .Field("_noticeTip", &ShopHudView::_noticeTip);
}

// With no model the label keeps its last text instead of showing a zero. A Cash of 1500 is written
// as "1500", without grouping.
void ShopHudView::OnModelChanged(Domain::GameModel* model)
{
    if (_cashText != nullptr && model != nullptr) {
        _cashText->SetText(std::to_string(model->Cash));
    }
}

} // namespace Game::UI::Hud
