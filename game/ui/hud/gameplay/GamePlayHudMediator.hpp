// The logic of the in-level panel with the play aids and navigation, made for each showing. Each flow (aids,
// gifts, challenge, tips, tutorial hint) lives in its own class owned by the view; this mediator binds the
// panel's buttons and events to them and handles navigation.
#pragma once

#include <string_view>

#include "game/core/inject/Inject.hpp"
#include "game/level/IPlayHud.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/task/Task.hpp>

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <string>

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Level {
class LevelView;
}
namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers
namespace Game::States {
class GameStateManager;
}

namespace Game::UI::Hud {

class GamePlayHudMediator : public Core::UI::Mediator<GamePlayHudView>, public Level::IPlayHud {
public:
    static constexpr std::string_view ShareNotOpenYet = "分享功能暂未开放";
    // Leaves the process-wide event table even when the game is torn down while this showing is up.
    ~GamePlayHudMediator() override;

    // Leaving the menu or the skin shop: the level's panel comes back only while the level is still played. Once
    // the level was won behind the menu (its last move was still landing), the won level's own panels stand.
    static void ReturnToPlay(Managers::HudManager& huds, const States::GameStateManager& states);

    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    // Places the add-pillar button under the spare column's screen point and shows it.
    void SetBtnPosition(glm::vec3 screenPoint) override;
    void CloseGuide();
    bool HasShopItemCanBuy() const;
    void OnGiftBtnClick();

    void OnLeaderBoardButtonClick();
    void OnShareButtonClick();
    void OnSettingsButtonClick();
    void OnMenuButtonClick();
    void OnShopButtonClick();
    void OnTraditionalSetupButtonClick();
    void OnSubscriptionButtonClick();
    void OnSubscriptionGetRewardBtnClick();
    void OnResetGameLevelButtonClick();
    void OnStepBackButtonClick();
    void OnAddPaillarButtonClick();
    void OnSpecialModelButtonClick();
    void OnBackModelButtonClick();
    void OnGotoShopButtonClick();
    void ExecuteGuide(int type);
    void OnSpecialLevelEventGameOver();
    void OnTimerTick();
    void StepBackADCallback(bool isEnd);
    void AddPaillarADCallback(bool isEnd);

    // The timed challenge: start panel, leave question, time-out and won panels.
    void OnSpecialLevelStartBtnClick();
    void OnSpecialLevelStartAdRewardCallback(bool isEnded);
    void OnBackModelCancelButtonClick();
    void OnBcakModelAbandonButtonClick();
    void OnSpecialLevelCompleteLeaveBtnClick();
    void OnSpecialLevelCompleteTipAdBtnClick();
    void OnSpecialLevelCompleteTipAdReward(bool isEnd);
    void OnSpecialLevelFailTipContinueBtnClick();
    void GetTimeAdReward(bool isEnded);
    void OnSpecialLevelFailTipCloseBtnClick();

    // The coin flight (see CoinFlight).
    static engine::Task<void> PlayCoinAnimation(glm::vec3 startPos, glm::vec3 endPos, int length,
                                                std::function<void()> onComplete);
    // Resolves once the challenge tip is loaded or its load has failed.
    engine::Task<void> LoadSpecialLevelTipWidget();

    // The challenge's clock of this showing.
    const GamePlayChallenge& Challenge() const { return _view->Challenge(); }

private:
    std::array<PanelButtons::Binding, 13> Buttons();
    void ResetGameLevelClickHanele();
    void RevertPlayerPos();

    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<States::GameStateManager> _gameStateManager;
    Injection::Inject<Config::GameConfig> _gameConfig;
    Injection::Inject<Level::LevelView> _levelView;
    Injection::Inject<Core::Timer> _timer;
};

} // namespace Game::UI::Hud
