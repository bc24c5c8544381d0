/*
 * Pays coins for a rewarded video watched to its end, then withholds the offer for a cool-down.
 * Begin must run first, since the other methods use the view and model it stores. The cool-down's
 * end is kept in the model as a clock time in seconds, so it goes on while the shop is closed.
 * m_ShowTimer mirrors it for the current showing: a finished video sets it, a tap is ignored while
 * it is set, and OnTick clears it.
 */
#include "game/ui/hud/players/SkinShopVideoCoins.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/ui/hud/common/CoinFlight.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelSteps.hpp"
#include "game/ui/hud/players/PlayersHudView.hpp"
#include "game/utils/TimeUtil.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/core/Handle.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <utility>

namespace Game::UI::Hud {

namespace {

using HudNodes::PositionOf;
using HudNodes::SetShown;
using PanelSteps::ReportClick;

std::int64_t NowSeconds()
{
    return TimeUtil::GetCurrentTime(ETimeUnit::SECONDS);
}

} // namespace

void SkinShopVideoCoins::Begin(PlayersHudView& view, std::shared_ptr<Domain::GameModel> model,
                               std::weak_ptr<const int> showing)
{
    _view = &view;
    _showing = std::move(showing);
    _model = std::move(model);
    // The end second itself still counts as cooling down: with a stamp of 1000 the timer shows at
    // 1000 and the coins return at 1001. OnTick uses the same comparison, so both agree at the
    // boundary.
    m_ShowTimer = !(_model->ADGetCoin_TimeStamp < NowSeconds());
    ShowTimerGroup(m_ShowTimer);
}

void SkinShopVideoCoins::ShowTimerGroup(bool timer)
{
    SetShown(_view->_coinRoot, !timer);
    SetShown(_view->_timerRoot, timer);
}

void SkinShopVideoCoins::OnAdGetCashButtonClick()
{
    if (m_ShowTimer) {
        return;
    }
    if (VideoAdManager::Instance == nullptr) {
        engine::EngineLog::Error("PlayersHudMediator: no VideoAdManager in the scene for a rewarded video");
        return;
    }
    // The answer may come after the shop closed: the coins are paid and the cool-down saved all the same.
    std::weak_ptr<const int> alive = _showing;
    // The shared copy keeps the model alive for a late answer, while the handle below lets the
    // view go and then yields null.
    std::shared_ptr<Domain::GameModel> model = _model;
    engine::Handle<PlayersHudView> view(_view);
    // Assigned before LoadRewardAd, so even an answer given during that call finds it. A video
    // closed early pays nothing and starts no cool-down.
    VideoAdManager::Instance->callBack = [this, alive, model, view](bool isEnded) {
        if (!isEnded) {
            ReportClick(*model, "商城广告获取金币_提前关闭广告");
            return;
        }
        Domain::Counters::Add(model->Cash, AdCashReward);
        // Stamped before the save below, so the coins and the cool-down are stored together.
        model->ADGetCoin_TimeStamp = NowSeconds() + IntervalTimer;
        PanelSteps::SaveAndNotify(*model);
        if (!alive.expired()) {
            m_ShowTimer = true;
            ShowTimerGroup(true);
        }
        if (const PlayersHudView* shown = view.Get()) {
            CoinFlight::Play(PositionOf(shown->_coinStartRoot), PositionOf(shown->_coinTargetRoot), AdCoinFlightLength,
                             {});
        }
        ReportClick(*model, "商城广告获取金币_广告播放完成");
    };
    VideoAdManager::Instance->LoadRewardAd(VideoReward::Coins(AdCashReward));
}

void SkinShopVideoCoins::OnTick()
{
    if (!m_ShowTimer) {
        return;
    }
    const std::int64_t now = NowSeconds();
    const std::int64_t end = _model->ADGetCoin_TimeStamp;
    if (end < now) {
        m_ShowTimer = false;
        ShowTimerGroup(false);
        return;
    }
    // The label changes once a second; rewriting it every frame would allocate every frame.
    if (end - now != _shownTimerSeconds) {
        _shownTimerSeconds = end - now;
        HudNodes::SetText(_view->_timerText, TimeUtil::SecondsToMinutes(_shownTimerSeconds));
    }
    // The label's next change, at the clock's next whole second.
    if (engine::FrameLoop* loop = engine::FrameLoop::Current()) {
        const std::int64_t millis = TimeUtil::GetCurrentTime(ETimeUnit::MILLISECONDS);
        // At 250 ms past the second this waits 0.75 s, and at exactly 0 ms a full second, never
        // zero. Adding 1000 before the second remainder keeps the result in range for a negative
        // clock value too.
        loop->WakeAfter(static_cast<double>(1000 - ((millis % 1000) + 1000) % 1000) / 1000.0);
    }
}

} // namespace Game::UI::Hud
