/*
 * Runs the coin shop for one showing. Show hands the model to the view, fills the ads offer's
 * labels and subscribes the close button and the offers; Hide undoes those subscriptions. A click
 * on an offer ends in the view's notice tip and leaves the coins as they are. Closing hides the
 * panel first and then has the panel manager drop this mediator.
 */
#include "game/ui/hud/shop/ShopHudMediator.hpp"

#include "game/components/NoticeTip.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"
#include "game/ui/hud/shop/ShopSlotView.hpp"

#include <engine/ui/Button.hpp>

#include <string>

namespace Game::UI::Hud {

namespace {

using Click = engine::Delegate<void()>;

// An unset slot gives a null button instead of being dereferenced, so Show and Hide can treat all
// the offers alike.
engine::Button* ButtonOf(const ShopSlotView* slot)
{
    return slot != nullptr ? slot->Button() : nullptr;
}

} // namespace

void ShopHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&ShopHudMediator::_gameManager, &ShopHudMediator::_gameView, &ShopHudMediator::_hudManager>();
}

void ShopHudMediator::Show()
{
    // The view gets a raw pointer, so this call gives it no share in keeping the model alive.
    _view->SetModel(_gameManager->Model.get());
    // Only this offer gets its texts from code: the title "Cash for Ads", the amount 1000 and a
    // price with a sprite tag. The constants are string views, hence the copies into strings.
    if (_view->_cashForAdsSlot != nullptr) {
        _view->_cashForAdsSlot->Initialize(std::string(_cashForAdsWord), _cashForAdsAmount,
                                           std::string(_cashForAdsPrice));
    }
    PanelButtons::Listen(_view->_closeButton, Click::Bind<&ShopHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Listen(ButtonOf(_view->_noAdsSlot), Click::Bind<&ShopHudMediator::OnNoAdsButtonClick>(this));
    PanelButtons::Listen(ButtonOf(_view->_buyAllPlayersSlot),
                         Click::Bind<&ShopHudMediator::OnBuyAllPlayersButtonClick>(this));
    PanelButtons::Listen(ButtonOf(_view->_cashOfferASlot),
                         Click::Bind<&ShopHudMediator::OnCashOfferAButtonClick>(this));
    PanelButtons::Listen(ButtonOf(_view->_cashForAdsSlot),
                         Click::Bind<&ShopHudMediator::OnCashForAdsButtonClick>(this));
}

// Each delegate must name the same method as in Show, or the subscription stays.
void ShopHudMediator::Hide()
{
    PanelButtons::Unlisten(_view->_closeButton, Click::Bind<&ShopHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Unlisten(ButtonOf(_view->_noAdsSlot), Click::Bind<&ShopHudMediator::OnNoAdsButtonClick>(this));
    PanelButtons::Unlisten(ButtonOf(_view->_buyAllPlayersSlot),
                           Click::Bind<&ShopHudMediator::OnBuyAllPlayersButtonClick>(this));
    PanelButtons::Unlisten(ButtonOf(_view->_cashOfferASlot),
                           Click::Bind<&ShopHudMediator::OnCashOfferAButtonClick>(this));
    PanelButtons::Unlisten(ButtonOf(_view->_cashForAdsSlot),
                           Click::Bind<&ShopHudMediator::OnCashForAdsButtonClick>(this));
}

// Shared answer of all the offers; if the scene has no notice tip, the click shows nothing.
void ShopHudMediator::ShowNotOpenYet()
{
    if (_view->_noticeTip != nullptr) {
        _view->_noticeTip->Show(std::string(NotOpenYet));
    }
}

void ShopHudMediator::OnCloseButtonClick()
{
    InternalHide();
    // Without this the manager would keep listing the hidden shop as open, one entry more per showing.
    _hudManager->Forget(this);
}

} // namespace Game::UI::Hud
