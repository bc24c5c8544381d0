/*
 * Wires one showing of the in-level panel and turns its taps, events and timer ticks into calls.
 * Show hands the services to the view first, then starts the widget loads, registers the listeners
 * and fills in the panel; Hide unregisters the same delegates and ends the showing. Taps on aids,
 * gifts and the challenge go on to flow objects held by the view, while reset, menu, shop,
 * settings and leaderboard are handled here through the state manager and the HUD manager. On a
 * reset or a trip to the menu, the challenge's remaining time is carried over in
 * GameDataManager::CurSpecialLevelTime.
 */
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/components/NoticeTip.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/event/EventCenter.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelBoardStore.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameLoadSpecialLevelState.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/authorization/AuthorizationHudMediator.hpp"
#include "game/ui/hud/common/CoinFlight.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlaySteps.hpp"
#include "game/ui/hud/leaderboard/LeaderBoardHudMediator.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"
#include "game/ui/hud/settings/SettingsHudMediator.hpp"
#include "game/ui/hud/settings/TraditionalSettingsHudHudMediator.hpp"
#include "game/ui/hud/shop/ShopHudMediator.hpp"

#include <engine/core/Node.hpp>
#include <engine/time/Clock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace Game::UI::Hud {

using GamePlaySteps::IsSpecialMode;
using HudNodes::SetShown;
using HudNodes::SetText;

// Names the members injection has to fill before Show uses them; a service added to the class
// needs its entry here too.
void GamePlayHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&GamePlayHudMediator::_hudManager, &GamePlayHudMediator::_gameManager,
              &GamePlayHudMediator::_gameStateManager, &GamePlayHudMediator::_gameConfig,
              &GamePlayHudMediator::_levelView, &GamePlayHudMediator::_timer>();
}

// Hide removes the same two listeners, so after a normal Hide this is a second removal. It needs
// only the static EventCenter, neither the view nor an injected service.
GamePlayHudMediator::~GamePlayHudMediator()
{
    EventCenter::RemoveListener<int>(GameEvent::GuideEvent_AffterOneStep,
                                     engine::Delegate<void(int)>::Bind<&GamePlayHudMediator::ExecuteGuide>(this));
    EventCenter::RemoveListener<>(
        GameEvent::SpecialLevelEvent_GameOver,
        engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnSpecialLevelEventGameOver>(this));
}

// Show and Hide each build this table anew, so Unlisten gets delegates bound to the same methods
// and object as Listen did. The button pointers are read from the view at each call and must not
// change in between. The array size has to follow the number of entries.
std::array<PanelButtons::Binding, 13> GamePlayHudMediator::Buttons()
{
    using D = engine::Delegate<void()>;
    return {{
        {_view->_leaderBoardButton, D::Bind<&GamePlayHudMediator::OnLeaderBoardButtonClick>(this)},
        {_view->_shareButton, D::Bind<&GamePlayHudMediator::OnShareButtonClick>(this)},
        {_view->_settingsButton, D::Bind<&GamePlayHudMediator::OnSettingsButtonClick>(this)},
        {_view->_menuButton, D::Bind<&GamePlayHudMediator::OnMenuButtonClick>(this)},
        {_view->_shopButton, D::Bind<&GamePlayHudMediator::OnShopButtonClick>(this)},
        {_view->_traditionalSetupButton, D::Bind<&GamePlayHudMediator::OnTraditionalSetupButtonClick>(this)},
        {_view->_subscriptionGetRewardBtn, D::Bind<&GamePlayHudMediator::OnSubscriptionGetRewardBtnClick>(this)},
        {_view->_resetButton, D::Bind<&GamePlayHudMediator::OnResetGameLevelButtonClick>(this)},
        {_view->_stepBackButton, D::Bind<&GamePlayHudMediator::OnStepBackButtonClick>(this)},
        {_view->_addPillarButton, D::Bind<&GamePlayHudMediator::OnAddPaillarButtonClick>(this)},
        {_view->_specialModelBtn, D::Bind<&GamePlayHudMediator::OnSpecialModelButtonClick>(this)},
        {_view->_backModelBtn, D::Bind<&GamePlayHudMediator::OnBackModelButtonClick>(this)},
        {_view->_giftBtn, D::Bind<&GamePlayHudMediator::OnGiftBtnClick>(this)},
    }};
}

void GamePlayHudMediator::Show()
{
    // A reference to the manager's pointer, not a copy; the services struct below takes its own
    // shared ownership.
    const std::shared_ptr<Domain::GameModel>& model = _gameManager->Model;
    // Has to come before the flow calls below: it replaces the services left in the view by the
    // previous showing and resets the challenge and the tutorial hint.
    _view->BeginShowing(GamePlayHudServices{model, _gameConfig.Get(), _hudManager.Get(),
                                            engine::Handle<Level::LevelView>(_levelView.Get()), _gameStateManager.Get(),
                                            _timer.Get()});
    // The loads are started and not awaited, so the code below can't count on a widget being there
    // yet.
    GamePlayTips& tips = _view->Tips();
    tips.LoadCashEnoughTipWidget();
    tips.LoadSpecialLevelOpenTipWidget();
    tips.LoadSpecialLevelTipWidget();
    _view->Gifts().LoadCardTemplate();
    _view->HintAid().Show();
    _view->NoWayForward().Show();

    _view->SetModel(model.get());

    // Hide can take this off again only because it binds the same method to the same object;
    // change both places together.
    _timer->TICK().Add(engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnTimerTick>(this));
    EventCenter::AddListener<int>(GameEvent::GuideEvent_AffterOneStep,
                                  engine::Delegate<void(int)>::Bind<&GamePlayHudMediator::ExecuteGuide>(this));
    EventCenter::AddListener<>(GameEvent::SpecialLevelEvent_GameOver,
                               engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnSpecialLevelEventGameOver>(this));
    PanelButtons::Listen(Buttons());

    // The view outlives a showing, so what an earlier one left visible is put back first. The
    // bottom text is hidden here and shown again further down only when the level has a line of
    // its own.
    _view->Aids().ShowStepBackCount();
    SetShown(_view->_settingsButton, false);
    SetShown(_view->_bottomTipText, false);
    // A tutorial hint points at a column of the board it was shown over; this showing may be on another board.
    CloseGuide();

    tips.ShowShopTip();
    GamePlayChallenge& challenge = _view->Challenge();
    challenge.ShowLevelProgressInfo();
    _view->Aids().ShowAddPillarCount();

    // Set after BeginShowing, whose Begin call gives the challenge its fresh state and could
    // otherwise overwrite the flag.
    if (IsSpecialMode()) {
        challenge.isStarting = true;
    }
    // A challenge keeps the player's level number, but the level's tutorial line is not about its board.
    if (auto found = _gameConfig->LevelInfosMap.find(model->Level);
        !IsSpecialMode() && found != _gameConfig->LevelInfosMap.end() && found->second != nullptr) {
        // Reached only for a normal level whose number has a non-null entry in the map; otherwise
        // the text stays hidden.
        SetShown(_view->_bottomTipText, true);
        SetText(_view->_bottomTipText, found->second->LevelText);
    }
    // A moment on the real-time clock, not a duration: a panel shown at 120 s with a delay of 5 s
    // would give 125.
    challenge.ShowTipTime =
        static_cast<float>(engine::Clock::Current().RealtimeSinceStartup()) + challenge.TipShowDelay;
    _view->Gifts().Schedule();
    // Level 4 doesn't turn the dot on yet, level 5 is the first that does. Nothing here turns it
    // off for lower levels.
    if (model->Level > 4) {
        SetShown(_view->_subscriptionRedDotObj, true);
    }
    // Only the value 1 hides the button; any other value leaves it as it was.
    if (model->SubscriptionFlag == 1) {
        SetShown(_view->_subscriptionBtn, false);
    }
    tips.ShowSpecialModelBtn();
}

// Listeners go first, so no tick, event or tap reaches the flows while they close. EndShowing
// comes last, which means IsShowing() still answers true during the two Hide calls on the flows.
void GamePlayHudMediator::Hide()
{
    _timer->TICK().Remove(engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnTimerTick>(this));
    EventCenter::RemoveListener<int>(GameEvent::GuideEvent_AffterOneStep,
                                     engine::Delegate<void(int)>::Bind<&GamePlayHudMediator::ExecuteGuide>(this));
    EventCenter::RemoveListener<>(
        GameEvent::SpecialLevelEvent_GameOver,
        engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnSpecialLevelEventGameOver>(this));
    PanelButtons::Unlisten(Buttons());
    _view->HintAid().Hide();
    _view->NoWayForward().Hide();
    _view->EndShowing();
}

engine::Task<void> GamePlayHudMediator::LoadSpecialLevelTipWidget()
{
    return _view->Tips().LoadSpecialLevelTipWidget();
}

// Asks the tips flow's static check, so the answer depends on the saved model and the config and
// not on what the panel shows.
bool GamePlayHudMediator::HasShopItemCanBuy() const
{
    return GamePlayTips::CanBuyShopItem(*_gameManager->Model, *_gameConfig);
}

void GamePlayHudMediator::OnGotoShopButtonClick()
{
    _view->Tips().GotoShop();
}

// Arrives through the IPlayHud interface, whose callers know nothing of the view; without one the
// call is ignored.
void GamePlayHudMediator::SetBtnPosition(glm::vec3 screenPoint)
{
    if (_view != nullptr) {
        _view->Aids().SetBtnPosition(screenPoint);
    }
}

void GamePlayHudMediator::OnStepBackButtonClick()
{
    _view->Aids().OnStepBackButtonClick();
}

// The flag is handed on unchanged; what it means for the reward is decided in the aids flow.
void GamePlayHudMediator::StepBackADCallback(bool isEnd)
{
    _view->Aids().StepBackAdCallback(isEnd);
}

void GamePlayHudMediator::OnAddPaillarButtonClick()
{
    _view->Aids().OnAddPillarButtonClick();
}

void GamePlayHudMediator::AddPaillarADCallback(bool isEnd)
{
    _view->Aids().AddPillarAdCallback(isEnd);
}

void GamePlayHudMediator::OnResetGameLevelButtonClick()
{
    // Skipped when there is no ad manager; the reset goes ahead either way.
    if (VideoAdManager::Instance != nullptr) {
        VideoAdManager::Instance->LoadInsertAD();
    }
    // The model outlives the state switch, which closes this panel.
    std::shared_ptr<Domain::GameModel> model = _gameManager->Model;
    // Switches the state, so the click report after it uses the local model instead of reaching
    // through the members again.
    ResetGameLevelClickHanele();
    GamePlaySteps::ReportClick(*model, "点击重置关卡");
}

// Counts the restart in both modes, then reloads through the loading state of the current mode.
// Whatever is needed from the panel must be read before SwitchToState.
void GamePlayHudMediator::ResetGameLevelClickHanele()
{
    GameDataManager& data = GameDataManager::Instance();
    ++data.RestartCount;
    if (IsSpecialMode()) {
        // Time left is kept for the reloaded challenge: with 42 on the countdown, 42 is stored. At
        // 0 or below the value stored earlier stays.
        if (const int countDownTime = _view->Challenge().countDownTime; countDownTime > 0) {
            data.CurSpecialLevelTime = countDownTime;
        }
        _gameStateManager->SwitchToState<States::GameLoadSpecialLevelState>();
    } else {
        // The reset level starts at its beginning, not on the board kept for a restart.
        Level::LevelBoardStore::Forget();
        _gameStateManager->SwitchToState<States::GameLoadLevelState>();
    }
}

void GamePlayHudMediator::OnTraditionalSetupButtonClick()
{
    _hudManager->ShowAdditional<TraditionalSettingsHudHudMediator>();
}

void GamePlayHudMediator::OnLeaderBoardButtonClick()
{
    // Without access to the friend list the authorization panel opens in place of the leaderboard.
    if (GameDataManager::Instance().canGetFriend) {
        _hudManager->ShowAdditional<LeaderBoardHudMediator>();
    } else {
        _hudManager->ShowAdditional<AuthorizationHudMediator>();
    }
}

void GamePlayHudMediator::OnShareButtonClick()
{
    // Sharing needs the host platform, which this build does not reach: the tap still gets an answer.
    if (_view->_noticeTip != nullptr) {
        _view->_noticeTip->Show(std::string(ShareNotOpenYet));
    }
}

void GamePlayHudMediator::OnSettingsButtonClick()
{
    _hudManager->ShowAdditional<SettingsHudMediator>();
}

void GamePlayHudMediator::ReturnToPlay(Managers::HudManager& huds, const States::GameStateManager& states)
{
    // The cast gives null both for another state and for no current state at all, so in either
    // case nothing is shown.
    if (dynamic_cast<const States::GamePlayState*>(states.Current()) != nullptr) {
        huds.ShowAdditional<GamePlayHudMediator>();
    }
}

void GamePlayHudMediator::OnMenuButtonClick()
{
    // Done before leaving, so the board isn't left with figures in mid-selection behind the menu.
    RevertPlayerPos();
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        // Narrows the camera to the UI mask for the time in the menu.
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    // The countdown is read before the panel is hidden.
    const int countDownTime = _view->Challenge().countDownTime;
    // Taken into a local because the mediator is made for one showing and hiding the panel may end
    // it. From here on no member is read: the mode check and GameDataManager don't need this
    // object.
    Managers::HudManager* huds = _hudManager.Get();
    huds->ShowSingle<MenuHudMediator>();
    huds->HideAdditional<GamePlayHudMediator>();
    // Same rule as for a reset: only a countdown above 0 replaces the stored time.
    if (IsSpecialMode() && countDownTime > 0) {
        GameDataManager::Instance().CurSpecialLevelTime = countDownTime;
    }
}

void GamePlayHudMediator::OnShopButtonClick()
{
    // Runs before the connection check, so the figures are put back even when the shop doesn't
    // open. Unlike the menu, the shop is added without hiding this panel here.
    RevertPlayerPos();
    if (_gameManager->IsInternet()) {
        _hudManager->ShowAdditional<ShopHudMediator>();
    }
}

// Does nothing while there is no level view or it has no play state, so the menu and shop taps can
// call it unconditionally.
void GamePlayHudMediator::RevertPlayerPos()
{
    // The play state's own put-back: it waits out a move still sending its figures off, and checks the board.
    if (Level::LevelView* levelView = _levelView.Get(); levelView != nullptr && levelView->gamePlayState != nullptr) {
        levelView->gamePlayState->ResetPlayerView();
    }
}

// This and the challenge handlers below only pass the call on. The state they work with sits in
// the view's challenge object, which lasts longer than this mediator, so new logic belongs there.
void GamePlayHudMediator::OnSpecialModelButtonClick()
{
    _view->Challenge().OnSpecialModelButtonClick();
}

void GamePlayHudMediator::OnSpecialLevelStartBtnClick()
{
    _view->Challenge().OnSpecialLevelStartBtnClick();
}

void GamePlayHudMediator::OnSpecialLevelStartAdRewardCallback(bool isEnded)
{
    _view->Challenge().OnSpecialLevelStartAdRewardCallback(isEnded);
}

void GamePlayHudMediator::OnBackModelButtonClick()
{
    _view->Challenge().OnBackModelButtonClick();
}

void GamePlayHudMediator::OnBackModelCancelButtonClick()
{
    _view->Challenge().OnBackModelCancelButtonClick();
}

void GamePlayHudMediator::OnBcakModelAbandonButtonClick()
{
    _view->Challenge().OnBcakModelAbandonButtonClick();
}

void GamePlayHudMediator::OnSpecialLevelFailTipCloseBtnClick()
{
    _view->Challenge().OnSpecialLevelFailTipCloseBtnClick();
}

void GamePlayHudMediator::OnSpecialLevelFailTipContinueBtnClick()
{
    _view->Challenge().OnSpecialLevelFailTipContinueBtnClick();
}

void GamePlayHudMediator::GetTimeAdReward(bool isEnded)
{
    _view->Challenge().GetTimeAdReward(isEnded);
}

void GamePlayHudMediator::OnSpecialLevelEventGameOver()
{
    _view->Challenge().OnSpecialLevelEventGameOver();
}

void GamePlayHudMediator::OnSpecialLevelCompleteLeaveBtnClick()
{
    _view->Challenge().OnSpecialLevelCompleteLeaveBtnClick();
}

void GamePlayHudMediator::OnSpecialLevelCompleteTipAdBtnClick()
{
    _view->Challenge().OnSpecialLevelCompleteTipAdBtnClick();
}

void GamePlayHudMediator::OnSpecialLevelCompleteTipAdReward(bool isEnd)
{
    _view->Challenge().OnSpecialLevelCompleteTipAdReward(isEnd);
}

// The type comes with the event and goes to the tutorial hint as it is. The challenge's bubble is
// closed even when the hint has nothing to show for that type.
void GamePlayHudMediator::ExecuteGuide(int type)
{
    // Sent after every move: the challenge's bubble has had its say.
    _view->Challenge().CloseTip();
    _view->Hint().Execute(type);
}

void GamePlayHudMediator::CloseGuide()
{
    _view->Hint().Close();
}

// The level view is fetched again on each tick rather than remembered by the flows' caller. The
// challenge's clock moves first, then the two flows that look at the board.
void GamePlayHudMediator::OnTimerTick()
{
    _view->Challenge().Tick();
    _view->HintAid().Tick(_levelView.Get());
    _view->NoWayForward().Tick(_levelView.Get());
}

void GamePlayHudMediator::OnGiftBtnClick()
{
    _view->Gifts().OnGiftBtnClick();
}

void GamePlayHudMediator::OnSubscriptionButtonClick()
{
    // The view wires this to the subscription button itself (see GamePlayHudView::Awake).
    SetShown(_view->_subscriptionTipObj, true);
}

void GamePlayHudMediator::OnSubscriptionGetRewardBtnClick()
{
    _view->Gifts().OnSubscriptionGetRewardBtnClick();
}

// Static and free of panel state, so a flight can be started without a showing; the callback is
// moved on to CoinFlight.
engine::Task<void> GamePlayHudMediator::PlayCoinAnimation(glm::vec3 startPos, glm::vec3 endPos, int length,
                                                          std::function<void()> onComplete)
{
    return CoinFlight::Play(startPos, endPos, length, std::move(onComplete));
}

} // namespace Game::UI::Hud
