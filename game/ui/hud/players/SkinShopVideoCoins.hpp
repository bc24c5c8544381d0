// Coins for a video in the skin shop: a watched video pays, then the button waits out its cool-down with a clock.
#pragma once

#include <cstdint>
#include <memory>

namespace Game::Domain {
class GameModel;
}

namespace Game::UI::Hud {

class PlayersHudView;

class SkinShopVideoCoins {
public:
    static constexpr std::int64_t IntervalTimer = 120;
    static constexpr int AdCashReward = 500;
    static constexpr int AdCoinFlightLength = 30;

    // A showing of the shop: the clock shows while the last video's cool-down runs.
    // `showing` expires when the shop's showing ends; a video answered later then leaves the view alone.
    void Begin(PlayersHudView& view, std::shared_ptr<Domain::GameModel> model, std::weak_ptr<const int> showing);
    void OnAdGetCashButtonClick();
    // Counts the cool-down down once a second and gives the button back when it is over.
    void OnTick();
    bool ShowTimer() const { return m_ShowTimer; }

private:
    void ShowTimerGroup(bool timer);

    PlayersHudView* _view = nullptr;
    std::shared_ptr<Domain::GameModel> _model;
    bool m_ShowTimer = false;
    std::int64_t _shownTimerSeconds = -1;
    // A video's answer may come after this showing ended (the shop's Back in the same frame); it checks this first.
    std::weak_ptr<const int> _showing;
};

} // namespace Game::UI::Hud
