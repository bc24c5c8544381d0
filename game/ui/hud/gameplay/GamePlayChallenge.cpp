/*
 * Runs the timed challenge on the in-level panel, from the bubble that offers it through the
 * countdown to payment or departure. Begin clears the state of the last showing,
 * ShowLevelProgressInfo loads the times, and Tick then counts down, retires the bubble and decides
 * when to offer it. The clock moves only while isStarting is set, so taps pause and resume it
 * through that flag. Widget buttons come back through WhileShown, which drops them once the panel
 * is hidden, whereas the coin payment holds its own copy of the services and completes even
 * without a view. Saved progress lives in the model, and the flags and remaining time that outlast
 * a showing live in GameDataManager.
 */
#include "game/ui/hud/gameplay/GamePlayChallenge.hpp"

#include "game/ads/VideoReward.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameLoadSpecialLevelState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/common/CoinFlight.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/GamePlaySteps.hpp"
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/core/Handle.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace Game::UI::Hud {

namespace {

using GamePlaySteps::IsSpecialMode;
using GamePlaySteps::ReportClick;
using GamePlaySteps::Tweens;
using HudNodes::PositionOf;
using HudNodes::SetShown;
using HudNodes::SetText;

// Valid indexes run from 0 to the list's size minus 1; with 3 entries, index 3 is logged and gives
// null, so callers must test the result. The pointer leads into the config's own list and is good
// only as long as that list stays unchanged.
const Config::SpecialLevelConfig* TodaysChallengeOf(const GamePlayHudServices& services)
{
    const auto& levels = services.config->SpecialLevels;
    const int index = services.model->SpecialLevelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::EngineLog::Error("GamePlayHudMediator: SpecialLevelIndex " + std::to_string(index) +
                                 " is outside the " + std::to_string(levels.size()) + " SpecialLevels");
        return nullptr;
    }
    return &levels[static_cast<std::size_t>(index)];
}

// A widget action that runs `handler` on the challenge while the panel is on screen: a widget outlives the
// showing that opened it.
template <void (GamePlayChallenge::*Handler)()> std::function<void()> WhileShown(GamePlayHudView& view)
{
    return [handle = engine::Handle<GamePlayHudView>(&view)] {
        // Two tests are needed: the handle turns null when the view is destroyed, while IsShowing
        // also rules out a view that exists but is hidden.
        if (GamePlayHudView* shown = handle.Get(); shown != nullptr && shown->IsShowing()) {
            (shown->Challenge().*Handler)();
        }
    };
}

// Keeps the enter and back buttons mutually exclusive. A null view is accepted because the coin
// payment may finish after the panel has gone.
void ShowChallengeButtons(GamePlayHudView* view, bool inChallenge)
{
    if (view != nullptr) {
        SetShown(view->_specialModelBtn, !inChallenge);
        SetShown(view->_backModelBtn, inChallenge);
    }
}

void CloseChallengeTip(GamePlayHudView* view)
{
    if (view != nullptr && view->_specialLevelTipWidget != nullptr) {
        view->_specialLevelTipWidget->CloseWidget();
    }
}

// Pays a won challenge `factor` times its coins and goes back to the numbered level; the coins may land when the
// panel is gone (`view` is then null).
void GrantChallengeReward(const GamePlayHudServices& services, GamePlayHudView* view, int factor)
{
    GameDataManager& data = GameDataManager::Instance();
    data.IsStartSpecialLevelModel = false;
    data.CurSpecialLevelTime = 0;
    Domain::GameModel& model = *services.model;
    // Must be looked up before SpecialLevelIndex moves on, or the player would be paid for the
    // next challenge instead of the one just won.
    const Config::SpecialLevelConfig* challenge = TodaysChallengeOf(services);
    // A missing challenge pays 0 but still counts as completed below. The 64-bit type keeps the
    // multiplication and the sum from overflowing before the clamp.
    const long long money = challenge != nullptr ? challenge->CurrentChallengeMoney : 0;
    Domain::Counters::Add(model.SpecialLevelIndex, 1);
    // A designer's reward too large for the coin counter stops at its largest value.
    const long long cash = static_cast<long long>(model.Cash) + factor * money;
    // With 100 coins, a reward of 50 and factor 3 the result is 250. With 2147483600 coins and
    // three times 100, the sum 2147483900 is stored as 2147483647.
    model.Cash =
        static_cast<int>(std::clamp<long long>(cash, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Domain::Counters::Add(model.ChallengeTotalCount, 1);
    GamePlaySteps::SaveAndNotify(model);
    CloseChallengeTip(view);
    ShowChallengeButtons(view, false);
    data.currentSpecialLevelIndex = 0;
    // The two flags have blocked further taps since the reward was accepted; they are lowered
    // here, once the payment is in the model.
    if (view != nullptr && view->IsShowing()) {
        view->Challenge().m_SpecialLevelLeaveBtnClick = false;
        view->Challenge().m_SpecialLevelNextBtnIsClick = false;
    }
    // Kept for last, so the payment is saved and the buttons are reset before the numbered level
    // starts to load.
    if (services.stateManager != nullptr) {
        services.stateManager->SwitchToState<States::GameLoadLevelState>();
    }
}

// The opening step waits in the coroutine's frame until the widget has loaded.
template <class Open>
engine::Task<void> OpenOnceLoaded(engine::Handle<GamePlayHudView> view, engine::Task<void> load, Open open)
{
    // The view can be destroyed during this wait, which is why it is passed as a handle and looked
    // up again afterwards. That lookup proves the view exists, not that it is showing, so `open`
    // must check the latter itself where it matters.
    co_await load;
    if (GamePlayHudView* shown = view.Get()) {
        open(*shown);
    }
}

} // namespace

void GamePlayChallenge::Begin()
{
    // A bubble of an earlier showing (a level ago, before a panel) says nothing about this one.
    CloseTip();
    // With 0 here the time test in Tick passes at once; a later value set after Begin delays the
    // offer.
    ShowTipTime = 0.0f;
    totalTime = 0;
    countDownTime = 0;
    timer = 0.0f;
    isStarting = false;
    m_SpecialLevelNextBtnIsClick = false;
    m_SpecialLevelLeaveBtnClick = false;
    _failTipRequested = false;
    // No ratio of non-negative times equals -1, so the first progress update with a total time
    // starts a tween even when the target is 0.
    _sliderTarget = -1.0f;
}

const Config::SpecialLevelConfig* GamePlayChallenge::TodaysChallenge() const
{
    return TodaysChallengeOf(_view.Services());
}

void GamePlayChallenge::ShowLevelProgressInfo()
{
    const bool special = IsSpecialMode();
    SetShown(_view._specialLevelProgressObj, special);
    SetShown(_view._lvlText, !special);
    // As the board is: a challenge that could not be loaded leaves the player in the numbered level.
    ShowChallengeButtons(&_view, special);
    if (!special) {
        return;
    }
    const Config::SpecialLevelConfig* challenge = TodaysChallenge();
    if (challenge == nullptr) {
        return;
    }
    totalTime = challenge->challengeTime;
    const int saved = GameDataManager::Instance().CurSpecialLevelTime;
    // A saved time of 0 means there is none, and the challenge starts in full. With a
    // challengeTime of 90 and 40 saved, the clock resumes at 0:40 and the slider aims at 40/90.
    // The countdown is not started here, as isStarting is left alone.
    countDownTime = saved != 0 ? saved : totalTime;
    SetSpecialLevelProgress();
}

void GamePlayChallenge::SetSpecialLevelProgress()
{
    // 125 seconds read "2:05": the minutes are not padded, and seconds below 10 get a leading
    // zero.
    const int minutes = countDownTime / 60;
    const int seconds = countDownTime % 60;
    SetText(_view._specialLevelProgress,
            std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds));
    // The share of time left, so 45 of 90 seconds gives 0.5. A total of 0 would divide by zero, so
    // it yields 0 and the slider is left alone.
    const float target = totalTime != 0 ? static_cast<float>(countDownTime) / static_cast<float>(totalTime) : 0.0f;
    // A tween started anew every frame would never leave its start value: a new one starts when the time changes.
    if (engine::Slider* slider = _view._specialLevelProgressSlider;
        slider != nullptr && totalTime != 0 && target != _sliderTarget) {
        _sliderTarget = target;
        // The previous tween may still be running toward the old target, and two at once would
        // both move the slider.
        Tweens().Kill(slider->GetNode().GetHandle());
        GamePlaySteps::TweenSlider(*slider, target, 1.0f);
    }
}

// The countdown goes first and applies in challenge mode only, while the bubble is retired in
// either mode. What follows is the offer, made in the numbered level when nothing covers the
// panel.
void GamePlayChallenge::Tick()
{
    if (IsSpecialMode()) {
        UpdateTime();
    }
    RetireTip();
    GameDataManager& data = GameDataManager::Instance();
    // The flag is kept in GameDataManager and Begin does not clear it, so a new showing does not
    // repeat the offer. Something lying over the panel merely postpones it, since the flag is not
    // yet set.
    if (data.isReadlyShowSpecialTip || IsSpecialMode() || SomethingOver()) {
        return;
    }
    const Domain::GameModel& model = *_view.Services().model;
    // Either level number being 5 is enough; the offer is skipped when neither is.
    if (model.Level != 5 && model.TrulyLevel != 5) {
        return;
    }
    if (engine::Clock::Current().RealtimeSinceStartup() >= ShowTipTime) {
        data.isReadlyShowSpecialTip = true;
        ShowTip("参加收集挑战，可以获得大量金币哦！");
    } else if (engine::FrameLoop* loop = engine::FrameLoop::Current()) {
        // Not due yet, so a wake-up is booked for the due time and the test above runs again then.
        loop->WakeAt(ShowTipTime);
    }
}

void GamePlayChallenge::ShowTip(const char* text)
{
    SetShown(_view._specialLevelChallengeTipObj, true);
    SetText(_view._specialTipText, text);
    // RetireTip measures from this moment, so showing a new text while the bubble is up restarts
    // its time.
    _tipShownAt = engine::Clock::Current().RealtimeSinceStartup();
}

void GamePlayChallenge::CloseTip()
{
    SetShown(_view._specialLevelChallengeTipObj, false);
}

// True when one of the two challenge widgets is visible, a panel is open, or an additional panel
// other than the in-level one is present. It holds back the offer and also closes a bubble that is
// already up. Without a panel manager the two widgets alone decide.
bool GamePlayChallenge::SomethingOver() const
{
    const auto shown = [](const auto* widget) { return widget != nullptr && widget->GetNode().ActiveInHierarchy(); };
    if (shown(_view._specialLevelOpenTipWidget) || shown(_view._specialLevelTipWidget)) {
        return true;
    }
    const Managers::HudManager* huds = _view.Services().hudManager;
    if (huds == nullptr) {
        return false;
    }
    if (huds->OpenedHud() != nullptr) {
        return true;
    }
    // The cast leaves out the in-level panel's own mediator, which would otherwise count as
    // something lying over itself.
    return std::any_of(huds->AdditionalHuds().begin(), huds->AdditionalHuds().end(), [](const auto& mediator) {
        return dynamic_cast<const GamePlayHudMediator*>(mediator.get()) == nullptr;
    });
}

void GamePlayChallenge::RetireTip()
{
    const engine::Node* tip = _view._specialLevelChallengeTipObj;
    if (tip == nullptr || !tip->ActiveSelf()) {
        return;
    }
    // Real time, unlike the challenge clock, which runs on the timer service and its time scale.
    const double shownFor = engine::Clock::Current().RealtimeSinceStartup() - _tipShownAt;
    if (shownFor >= TipShownSeconds || IsSpecialMode() || SomethingOver()) {
        CloseTip();
    } else if (engine::FrameLoop* loop = engine::FrameLoop::Current()) {
        loop->WakeAt(_tipShownAt + TipShownSeconds);
    }
}

void GamePlayChallenge::UpdateTime()
{
    if (!isStarting) {
        return;
    }
    // At most one second comes off per tick: 0.9 plus a step of 0.3 makes 1.2, the countdown drops
    // by 1 and the timer restarts from 0.
    timer += _view.Services().timer->DeltaTime();
    if (timer >= 1.0f && countDownTime != 0) {
        countDownTime -= 1;
        // The part beyond the second is dropped, as the player's clock has always counted.
        timer = 0.0f;
    }
    SetSpecialLevelProgress();
    if (countDownTime > 0) {
        // The next second of the player's clock.
        const float scale = _view.Services().timer->TimeScale();
        if (engine::FrameLoop* loop = engine::FrameLoop::Current(); loop != nullptr && scale > 0.0f) {
            // Turns the rest of the player's second into real time: with the timer at 0.25 and a
            // scale of 0.5, the wait is 0.75 / 0.5 = 1.5 seconds. A scale of 0 books nothing,
            // which also avoids dividing by zero.
            loop->WakeAfter((1.0f - timer) / scale);
        }
        return;
    }
    // Reached on every tick while the time is 0 and the clock is on, so OpenFailTip has to put up
    // with repeated calls.
    OpenFailTip();
}

void GamePlayChallenge::OpenFailTip()
{
    // The same step serves a widget that is already loaded and one that arrives later. The
    // isShowFailPanel test keeps later ticks from opening the panel again.
    auto open = [](GamePlayHudView& view) {
        SpecialLevelTipWidget* tip = view._specialLevelTipWidget;
        if (tip == nullptr || tip->isShowFailPanel) {
            return;
        }
        tip->ShowFailTip(WhileShown<&GamePlayChallenge::OnSpecialLevelFailTipContinueBtnClick>(view),
                         WhileShown<&GamePlayChallenge::OnSpecialLevelFailTipCloseBtnClick>(view));
    };
    if (_view._specialLevelTipWidget != nullptr) {
        open(_view);
        return;
    }
    // One load per showing: a tip that cannot be loaded is not asked for again every frame.
    if (_failTipRequested) {
        return;
    }
    _failTipRequested = true;
    OpenOnceLoaded(engine::Handle<GamePlayHudView>(&_view), _view.Tips().LoadSpecialLevelTipWidget(), open);
}

void GamePlayChallenge::OnSpecialModelButtonClick()
{
    const GamePlayHudServices& services = _view.Services();
    Domain::GameModel& model = *services.model;
    // The day changes over only when no challenge is under way, so one that runs past midnight
    // keeps its index. A new day sets the index back to 0 and is saved at once.
    if (!GameDataManager::Instance().IsStartSpecialLevelModel) {
        const int today = Domain::GameModel::Today();
        if (today != model.SpecialLevelChallengeTimeStamp) {
            model.SpecialLevelIndex = 0;
            model.SpecialLevelChallengeTimeStamp = today;
            GamePlaySteps::SaveAndNotify(model);
        }
    }
    const int maxIndex = services.config->challengeMaxIndex;
    // SpecialLevelIndex is both the next challenge's position and the number used up today. With a
    // limit of 3, index 2 leaves one try and index 3 gets the message. The limit is separate from
    // the list's length, so TodaysChallenge still checks the range.
    if (model.SpecialLevelIndex >= maxIndex) {
        ShowTip("今日的次数已用完，可以明天再来哦！");
        return;
    }
    const Config::SpecialLevelConfig* challenge = TodaysChallenge();
    SpecialLevelOpenTipWidget* panel = _view._specialLevelOpenTipWidget;
    if (challenge == nullptr || panel == nullptr) {
        return;
    }
    CloseTip();
    panel->ShowSpecialLevelOpenTip(WhileShown<&GamePlayChallenge::OnSpecialLevelStartBtnClick>(_view),
                                   // What is really left today: the count shown as remaining never reads
                                   // below it, nor below 0 (two under it read "-1" with one left).
                                   std::max(0, maxIndex - model.SpecialLevelIndex),
                                   challenge->UnlockType == Config::UnlockType::Ads);
}

void GamePlayChallenge::OnSpecialLevelStartBtnClick()
{
    // Both unlock kinds start at once; the ad kind only marks the panel.
    OnSpecialLevelStartAdRewardCallback(true);
}

void GamePlayChallenge::OnSpecialLevelStartAdRewardCallback(bool isEnded)
{
    if (!isEnded) {
        return;
    }
    // The model outlives the state switch, which closes this panel.
    const GamePlayHudServices services = _view.Services();
    CloseTip();
    // The level's tutorial line is about that level's board, not the challenge's.
    SetShown(_view._bottomTipText, false);
    ShowChallengeButtons(&_view, true);
    if (_view._specialLevelOpenTipWidget != nullptr) {
        _view._specialLevelOpenTipWidget->CloseWidget();
    }
    // Steps that touch the view come before this switch; the report after it relies on the copied
    // services alone.
    services.stateManager->SwitchToState<States::GameLoadSpecialLevelState>();
    ReportClick(*services.model, "点击广告获取收集模式挑战次数_广告播放完成");
}

void GamePlayChallenge::OnBackModelButtonClick()
{
    // Pauses the countdown while the player decides. countDownTime is kept, and
    // OnBackModelCancelButtonClick sets the flag again to carry on from there.
    isStarting = false;
    OpenAbandonTip();
}

// Started by a tap and not by each tick, so it needs no once-per-showing flag like the one in
// OpenFailTip.
void GamePlayChallenge::OpenAbandonTip()
{
    auto open = [](GamePlayHudView& view) {
        if (view._specialLevelTipWidget == nullptr) {
            return;
        }
        view._specialLevelTipWidget->ShowAbandonTip(
            WhileShown<&GamePlayChallenge::OnBackModelCancelButtonClick>(view),
            WhileShown<&GamePlayChallenge::OnBcakModelAbandonButtonClick>(view));
    };
    if (_view._specialLevelTipWidget != nullptr) {
        open(_view);
        return;
    }
    OpenOnceLoaded(engine::Handle<GamePlayHudView>(&_view), _view.Tips().LoadSpecialLevelTipWidget(), open);
}

void GamePlayChallenge::OnBackModelCancelButtonClick()
{
    isStarting = true;
    CloseChallengeTip(&_view);
}

// The shared way out for giving up and for closing the fail tip. Clearing the saved time makes the
// next attempt start with the full challengeTime, because ShowLevelProgressInfo takes 0 as nothing
// saved.
void GamePlayChallenge::LeaveChallenge()
{
    // Back to the numbered level without using up the day's challenge.
    GameDataManager::Instance().CurSpecialLevelTime = 0;
    ShowChallengeButtons(&_view, false);
    CloseChallengeTip(&_view);
    if (States::GameStateManager* states = _view.Services().stateManager) {
        states->SwitchToState<States::GameLoadLevelState>();
    }
}

void GamePlayChallenge::OnBcakModelAbandonButtonClick()
{
    LeaveChallenge();
}

void GamePlayChallenge::OnSpecialLevelFailTipCloseBtnClick()
{
    LeaveChallenge();
}

void GamePlayChallenge::OnSpecialLevelFailTipContinueBtnClick()
{
    const engine::Handle<GamePlayHudView> view(&_view);
    const int seconds = _view.Services().config->challengAddTime;
    GamePlaySteps::RequestRewardedVideo(VideoReward::ChallengeSeconds(seconds), [view](bool isEnded) {
        // Extra seconds mean something only to the challenge on screen, so an answer that finds
        // the panel hidden or gone is dropped, unlike a coin reward.
        if (GamePlayHudView* shown = view.Get(); shown != nullptr && shown->IsShowing()) {
            shown->Challenge().GetTimeAdReward(isEnded);
        }
    });
}

void GamePlayChallenge::GetTimeAdReward(bool isEnded)
{
    const Domain::GameModel& model = *_view.Services().model;
    if (!isEnded) {
        ReportClick(model, "挑战关卡增加游戏时长_失败");
        return;
    }
    const int added = _view.Services().config->challengAddTime;
    // The total becomes the added time, so the slider starts over: from 0 left, 30 added seconds
    // give 30/30, a full bar. isStarting needs no change, because running out of time does not
    // clear it and the next tick counts on.
    totalTime = added;
    countDownTime += added;
    CloseChallengeTip(&_view);
    ReportClick(model, "挑战关卡增加游戏时长_成功");
}

// Without a valid challenge there is no reward to offer, so the clock is simply stopped and no tip
// opens.
void GamePlayChallenge::OnSpecialLevelEventGameOver()
{
    const Config::SpecialLevelConfig* challenge = TodaysChallenge();
    if (challenge == nullptr) {
        isStarting = false;
        return;
    }
    OpenLevelCompleteTip(challenge->CurrentChallengeMoney);
}

void GamePlayChallenge::OpenLevelCompleteTip(int count)
{
    auto open = [count](GamePlayHudView& view) {
        if (view._specialLevelTipWidget != nullptr) {
            view._specialLevelTipWidget->ShowLevelCompleteTip(
                WhileShown<&GamePlayChallenge::OnSpecialLevelCompleteLeaveBtnClick>(view),
                WhileShown<&GamePlayChallenge::OnSpecialLevelCompleteTipAdBtnClick>(view), count);
        }
        // The clock is stopped even if the widget is still missing. The check is needed because
        // the panel may have been hidden during the load.
        if (view.IsShowing()) {
            view.Challenge().isStarting = false;
        }
    };
    if (_view._specialLevelTipWidget != nullptr) {
        open(_view);
        return;
    }
    OpenOnceLoaded(engine::Handle<GamePlayHudView>(&_view), _view.Tips().LoadSpecialLevelTipWidget(), open);
}

void GamePlayChallenge::OnSpecialLevelCompleteLeaveBtnClick()
{
    // Either reward ends the challenge: once one was accepted, both buttons are done.
    if (m_SpecialLevelLeaveBtnClick || m_SpecialLevelNextBtnIsClick) {
        return;
    }
    // Set before the payment starts, because the coins are credited only when the flight calls
    // back; a second tap in between would otherwise pay twice.
    m_SpecialLevelLeaveBtnClick = true;
    PayOut(10, 1, {});
}

void GamePlayChallenge::OnSpecialLevelCompleteTipAdBtnClick()
{
    // The triple reward needs no video.
    OnSpecialLevelCompleteTipAdReward(true);
}

void GamePlayChallenge::OnSpecialLevelCompleteTipAdReward(bool isEnd)
{
    if (!isEnd || m_SpecialLevelNextBtnIsClick || m_SpecialLevelLeaveBtnClick) {
        return;
    }
    m_SpecialLevelNextBtnIsClick = true;
    // 30 is the number of coins that fly and 3 the multiplier that is paid: a reward of 50 credits
    // 150, not 30.
    PayOut(30, 3, "广告获取三倍金币奖励_成功");
}

// `coins` shapes the flight alone, while the amount is worked out from `factor` in
// GrantChallengeReward. The callback keeps `report` as a view of the text, so callers must pass
// text that outlives the flight, such as a literal; an empty one reports nothing.
void GamePlayChallenge::PayOut(int coins, int factor, std::string_view report)
{
    const GamePlayHudServices services = _view.Services();
    const engine::Handle<GamePlayHudView> view(&_view);
    SpecialLevelTipWidget* tip = _view._specialLevelTipWidget;
    // The flight starts at the tip's coin root, or at the world origin when the tip or that root
    // is unset, so a missing element does not hold up the payment.
    CoinFlight::Play(PositionOf(tip != nullptr ? tip->coinStartRoot : nullptr), PositionOf(_view._coinMoveEnd), coins,
                     [services, view, factor, report] {
                         // The view is looked up when the coins land; if it is gone, null is
                         // passed on and the model is still paid, saved and reported from the
                         // copied services.
                         GrantChallengeReward(services, view.Get(), factor);
                         if (!report.empty()) {
                             ReportClick(*services.model, report);
                         }
                     });
}

} // namespace Game::UI::Hud
