// The logic of the coin shop, made for each showing. The offers have no purchases behind them yet.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/shop/ShopHudView.hpp"

#include <string_view>

namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers
namespace Game::UI {
class GameView;
}

namespace Game::UI::Hud {

class ShopHudMediator : public Core::UI::Mediator<ShopHudView> {
public:
    static constexpr std::string_view _cashForAdsWord = "Cash for Ads";
    static constexpr std::string_view _cashForAdsPrice = "<sprite=\"AdsIcon\" index=0> Watch";
    static constexpr std::string_view _cashForAdsID = "cashForAds";
    static constexpr int _cashForAdsAmount = 1000;

    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    // Hides the panel through this mediator's own hide, then lets the panel manager drop it.
    void OnCloseButtonClick();
    // None of the offers can be bought in this build: each answers with the same short line.
    static constexpr std::string_view NotOpenYet = "暂未开放，敬请期待";
    void OnNoAdsButtonClick() { ShowNotOpenYet(); }
    void OnBuyAllPlayersButtonClick() { ShowNotOpenYet(); }
    void OnCashOfferAButtonClick() { ShowNotOpenYet(); }
    void OnCashForAdsButtonClick() { ShowNotOpenYet(); }

private:
    void ShowNotOpenYet();

    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<GameView> _gameView;
    Injection::Inject<Managers::HudManager> _hudManager;
};

} // namespace Game::UI::Hud
