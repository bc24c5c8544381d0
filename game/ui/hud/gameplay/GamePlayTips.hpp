// The in-level panel's tip widgets: each loads once per view from its template, then shows when its moment comes.
#pragma once

#include <engine/task/Task.hpp>

#include <string_view>

namespace Game::Config {
class GameConfig;
}
namespace Game::Domain {
class GameModel;
}

namespace Game::UI::Hud {

class GamePlayHudView;

class GamePlayTips {
public:
    static constexpr std::string_view SpecialLevelTipName = "SpecialLevelTip";
    static constexpr std::string_view SpecialLevelOpenTipName = "SpecialLevelOpenTip";
    static constexpr std::string_view CashEnoughTipName = "CashEnoughTip";

    explicit GamePlayTips(GamePlayHudView& view) : _view(view) {}

    void LoadCashEnoughTipWidget();
    void LoadSpecialLevelOpenTipWidget();
    // Resolves once the challenge tip is loaded or its load has failed.
    engine::Task<void> LoadSpecialLevelTipWidget();

    // Invites to the shop (tip and red dot) once the coins buy something there.
    void ShowShopTip();
    void ShowSpecialModelBtn();
    void GotoShop();
    static bool CanBuyShopItem(const Domain::GameModel& model, const Config::GameConfig& config);

private:
    GamePlayHudView& _view;
    // The level the go-to-shop tip last showed on: it shows once a level at most, never again after a close.
    int _shopTipLevel = 0;
};

} // namespace Game::UI::Hud
