// The logic of the in-level panel with the play aids and navigation, made for each showing.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/core/Handle.hpp>
#include <engine/task/Task.hpp>

#include <glm/glm.hpp>

#include <functional>
#include <memory>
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

// Work that outlives a showing (widget loads, card and coin flights, video callbacks) holds a HudRefs and
// touches only the persistent view, the model and the long-lived services, never the mediator.
class GamePlayHudMediator;

struct HudRefs {
    engine::Handle<GamePlayHudView> view;
    std::shared_ptr<Domain::GameModel> model;
    Config::GameConfig* config = nullptr;
    Managers::HudManager* hudManager = nullptr;
    engine::Handle<Level::LevelView> levelView;
    States::GameStateManager* stateManager = nullptr;
    // The showing's mediator, for its guide flag; expired once that mediator is gone.
    GamePlayHudMediator* mediator = nullptr;
    std::weak_ptr<const void> mediatorLifetime;
};

class GamePlayHudMediator : public Core::UI::Mediator<GamePlayHudView> {
public:
    const std::string SpecialLevelTipName = "SpecialLevelTip";
    const std::string SpecialLevelOpenTipName = "SpecialLevelOpenTip";
    const std::string CashEnoughTipName = "CashEnoughTip";

    // Leaves the process-wide event table even when the game is torn down while this showing is up.
    ~GamePlayHudMediator() override;

    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    // Places the add-pillar button under the spare column's screen point and shows it.
    void SetBtnPosition(glm::vec3 screenPoint);
    // For a board without a spare column.
    void HideAddPillarButton();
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

    // The coin flight: `length` coins from startPos to endPos (world), one launched per physics step; onComplete
    // runs when the last one lands.
    static engine::Task<void> PlayCoinAnimation(glm::vec3 startPos, glm::vec3 endPos, int length,
                                                std::function<void()> onComplete);
    // Resolves once the challenge tip is loaded or its load has failed.
    engine::Task<void> LoadSpecialLevelTipWidget();

    bool hasGuideFlag = false;
    bool allreadyShow = false;
    float TipShowDelay = 2.5f;
    float ShowTipTime = 0.0f;
    int totalTime = 0;
    int countDownTime = 0;
    float timer = 0.0f;
    bool isStarting = false;
    bool m_SpecialLevelNextBtnIsClick = false;
    bool m_SpecialLevelLeaveBtnClick = false;

private:
    HudRefs Refs() const;
    void LoadCashEnoughTipWidget();
    void LoadSpecialLevelOpenTipWidget();
    void ShowShopTipObj();
    void ShowLevelProgressInfo();
    void SetSpecialLevelProgress();
    void UpdateTime();
    void ShowAddPaillarCount();
    void ResetGameLevelClickHanele();
    void RevertPlayerPos();
    void ExecuteGuideStep(int type);
    void Report(std::string_view clickType) const;
    void OpenFailTip();
    void OpenAbandonTip();
    void OpenLevelCompleteTip(int count);

    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<States::GameStateManager> _gameStateManager;
    Injection::Inject<Config::GameConfig> _gameConfig;
    Injection::Inject<Level::LevelView> _levelView;
    Injection::Inject<Core::Timer> _timer;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
    // The time-out panel has asked for the challenge tip to load; the countdown asks every frame.
    bool _failTipRequested = false;
    // The bar's last tween target; below 0 until the first refresh of a showing.
    float _sliderTarget = -1.0f;
};

} // namespace Game::UI::Hud
