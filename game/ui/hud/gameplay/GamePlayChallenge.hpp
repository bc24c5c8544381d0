// The timed challenge on the in-level panel: its clock and bar, the invitation on level five, and its four
// panels (start, leave question, time-out and won).
#pragma once

#include <string_view>

namespace Game::Config {
struct SpecialLevelConfig;
}

namespace Game::UI::Hud {

class GamePlayHudView;

class GamePlayChallenge {
public:
    explicit GamePlayChallenge(GamePlayHudView& view) : _view(view) {}

    // A new showing: the clock stopped, no reward accepted, no tip asked for.
    void Begin();
    // Shows the clock instead of the level caption in a challenge, the buttons of the mode played, and reads the
    // time left.
    void ShowLevelProgressInfo();
    // Runs the clock, shows the invitation once its delay is over and takes it away again (see RetireTip).
    void Tick();
    // Takes the invitation (or the used-up answer) off the screen; a move does, and each new showing.
    void CloseTip();

    void OnSpecialModelButtonClick();
    void OnSpecialLevelStartBtnClick();
    void OnSpecialLevelStartAdRewardCallback(bool isEnded);
    void OnBackModelButtonClick();
    void OnBackModelCancelButtonClick();
    void OnBcakModelAbandonButtonClick();
    void OnSpecialLevelCompleteLeaveBtnClick();
    void OnSpecialLevelCompleteTipAdBtnClick();
    void OnSpecialLevelCompleteTipAdReward(bool isEnd);
    void OnSpecialLevelFailTipContinueBtnClick();
    void GetTimeAdReward(bool isEnded);
    void OnSpecialLevelFailTipCloseBtnClick();
    void OnSpecialLevelEventGameOver();

    float TipShowDelay = 2.5f;
    // How long the invitation and the used-up answer stay when nothing else takes them away.
    float TipShownSeconds = 4.0f;
    float ShowTipTime = 0.0f;
    int totalTime = 0;
    int countDownTime = 0;
    float timer = 0.0f;
    bool isStarting = false;
    bool m_SpecialLevelNextBtnIsClick = false;
    bool m_SpecialLevelLeaveBtnClick = false;

private:
    const Config::SpecialLevelConfig* TodaysChallenge() const;
    void SetSpecialLevelProgress();
    void UpdateTime();
    // Shows the tip bubble with `text` for TipShownSeconds.
    void ShowTip(const char* text);
    // The bubble goes when its time is up, inside a challenge, and under any panel or challenge pop-up.
    void RetireTip();
    bool SomethingOver() const;
    void OpenFailTip();
    void OpenAbandonTip();
    void OpenLevelCompleteTip(int count);
    void LeaveChallenge();
    // Flies `coins` coins from the won panel to the counter, then pays `factor` times the challenge's coins and
    // reports `report` unless it is empty. `report` is a literal: it outlives the flight.
    void PayOut(int coins, int factor, std::string_view report);

    GamePlayHudView& _view;
    // The time-out panel has asked for the challenge tip to load; the countdown asks every frame.
    bool _failTipRequested = false;
    // The bar's last tween target; below 0 until the first refresh of a showing.
    float _sliderTarget = -1.0f;
    // When the tip bubble was shown, on the real-time clock.
    double _tipShownAt = 0.0;
};

} // namespace Game::UI::Hud
