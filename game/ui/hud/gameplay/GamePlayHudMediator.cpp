#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/event/EventCenter.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/HudManager.hpp"
#include "game/managers/PoolManager.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameLoadSpecialLevelState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/hud/authorization/AuthorizationHudMediator.hpp"
#include "game/ui/hud/common/CoinItem.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/leaderboard/LeaderBoardHudMediator.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"
#include "game/ui/hud/gameplay/RewardItem.hpp"
#include "game/ui/hud/settings/SettingsHudMediator.hpp"
#include "game/ui/hud/shop/ShopHudMediator.hpp"
#include "game/ui/hud/settings/TraditionalSettingsHudHudMediator.hpp"
#include "game/ui/hud/widget/CashEnoughTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include <engine/app/EngineLog.hpp>
#include <engine/app/Random.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Animator.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/time/Clock.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/RectTransformUtility.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Game::UI::Hud {

namespace {

using Config::E_PropType;

using HudNodes::SetShown;
using HudNodes::SetText;

glm::vec3 PositionOf(const engine::Node* node)
{
    return node != nullptr ? node->Position() : glm::vec3(0.0f);
}

template <class C> glm::vec3 PositionOf(const C* component)
{
    return component != nullptr ? component->GetNode().Position() : glm::vec3(0.0f);
}

engine::TweenManager& Tweens()
{
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (tweens == nullptr) {
        throw std::logic_error("GamePlayHudMediator: no tween manager is running");
    }
    return *tweens;
}

void ReportClick(const Domain::GameModel& model, std::string_view clickType)
{
    ReportManager::Instance().ReportClickBehaivor(model.Level, model.IsFirstDayUser(), clickType);
}

void PlaySound(std::string_view name)
{
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio(name, false, true);
    }
}

// Asks for a rewarded video; the callback runs once, when the ad service answers.
void RequestRewardedVideo(std::function<void(bool)> callback)
{
    if (VideoAdManager::Instance == nullptr) {
        engine::EngineLog::Error("GamePlayHudMediator: no VideoAdManager in the scene for a rewarded video");
        return;
    }
    VideoAdManager::Instance->callBack = std::move(callback);
    VideoAdManager::Instance->LoadRewardAd();
}

void SaveAndNotify(Domain::GameModel& model)
{
    model.SetChanged();
    model.Save();
}

bool IsSpecialMode()
{
    return GameDataManager::Instance().GameModelType() == GameModelType::SpecialLevel;
}

void GotoShop(const HudRefs& refs)
{
    if (GamePlayHudView* view = refs.view.Get(); view != nullptr && view->_cashEnoughTipWidget != nullptr) {
        view->_cashEnoughTipWidget->CloseWidget();
    }
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    refs.hudManager->ShowSingle<MenuHudMediator>();
    refs.hudManager->HideAdditional<GamePlayHudMediator>();
}

bool CanBuyShopItem(const Domain::GameModel& model, const Config::GameConfig& config)
{
    return model.SkipCount < static_cast<int>(config.Players.size()) ||
           model.BackgroundCount < static_cast<int>(config.Grounds.size());
}

void RunShopTipCheck(const HudRefs& refs)
{
    GamePlayHudView* view = refs.view.Get();
    if (view == nullptr || IsSpecialMode() || refs.model->Level <= 2 || view->_cashEnoughTipWidget == nullptr) {
        return;
    }
    const Domain::GameModel& model = *refs.model;
    const int start = refs.config->ShopItemStartBuyCoin;
    const bool due = model.Cash >= start + model.SkipFactor * 150 &&
                     model.Cash >= start + model.BackGroundFactor * 150 && CanBuyShopItem(model, *refs.config);
    if (due) {
        view->_cashEnoughTipWidget->ShowGotoShopTip([refs] { GotoShop(refs); });
        SetShown(view->_shopRedDotObj, true);
    } else {
        SetShown(view->_shopRedDotObj, false);
    }
}

void ShowSpecialModelBtn(const HudRefs& refs)
{
    GamePlayHudView* view = refs.view.Get();
    if (view == nullptr) {
        return;
    }
    const bool shown = refs.model->Level >= 5 && !IsSpecialMode() && view->_specialLevelOpenTipWidget != nullptr;
    SetShown(view->_specialModelBtn, shown);
}

// Spawns a loaded widget template hidden under _btnRoot; nullptr when the view is gone or the template lacks W.
template <class W> W* SpawnWidget(GamePlayHudView& view, const engine::NodeTemplate& widgetTemplate)
{
    engine::Node* parent = view._btnRoot != nullptr ? &view._btnRoot->GetNode() : &view.GetNode();
    engine::Node* node = widgetTemplate.SpawnOne(view.GetNode().GetWorld(), parent);
    if (node == nullptr) {
        return nullptr;
    }
    node->SetActive(false);
    W* widget = node->GetComponent<W>();
    if (widget == nullptr) {
        engine::EngineLog::Error("GamePlayHudMediator: the widget template " + widgetTemplate.File() +
                                 " has no widget component");
    }
    return widget;
}

engine::AssetLoader& Loader()
{
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (loader == nullptr) {
        throw std::logic_error("GamePlayHudMediator: no asset loader is running");
    }
    return *loader;
}

// Loads a tip widget once per view into its slot, then runs the widget's own first step on it.
template <class W, class OnLoaded>
void LoadTipWidget(GamePlayHudView* view, const HudRefs& refs, std::string_view address, W* GamePlayHudView::*slot,
                   OnLoaded onLoaded)
{
    if (view->*slot != nullptr) {
        return;
    }
    Loader().LoadAsset<engine::NodeTemplate>(
        std::string(address), [refs, slot, onLoaded](const engine::AssetOperation<engine::NodeTemplate>& operation) {
            GamePlayHudView* current = refs.view.Get();
            if (!operation.Succeeded || current == nullptr || current->*slot != nullptr) {
                return;
            }
            if (W* widget = SpawnWidget<W>(*current, *operation.Result)) {
                current->*slot = widget;
                onLoaded(refs, *widget);
            }
        });
}

engine::Task<void> GiftSchedule(HudRefs refs)
{
    GamePlayHudView* view = refs.view.Get();
    if (view == nullptr) {
        co_return;
    }
    const Domain::GameModel& model = *refs.model;
    if (model.saveGiftNum <= 0) {
        if (view->_GiftReadyAnimator != nullptr) {
            view->_GiftReadyAnimator->SetEnabled(false);
        }
        // The box-ready hint stands beside the box art, so it would go on announcing a box already opened.
        SetShown(view->_boxTipRoot, false);
        SetText(view->_nowGiftSchedule, std::to_string(model.levelCompleteNum));
        if (engine::Slider* slider = view->_giftSlider) {
            const float target = static_cast<float>(model.levelCompleteNum) * 0.2f;
            const float duration = slider->Value();
            if (duration <= 0.0f) {
                slider->SetValue(target);
            } else {
                engine::Handle<engine::Slider> handle(slider);
                Tweens()
                    .Float([handle] { return handle.Get() != nullptr ? handle.Get()->Value() : 0.0f; },
                           [handle](float value) {
                               if (engine::Slider* s = handle.Get()) {
                                   s->SetValue(value);
                               }
                           },
                           target, duration)
                    .SetTarget(slider->GetNode().GetHandle());
            }
        }
        co_return;
    }
    SetShown(view->_giftBtn, true);
    SetText(view->_nowGiftSchedule, "5");
    if (view->_giftSlider != nullptr) {
        view->_giftSlider->SetValue(1.0f);
    }
    if (view->_GiftReadyAnimator != nullptr) {
        view->_GiftReadyAnimator->SetEnabled(true);
    }
    co_await engine::Delay(500);
    if (GamePlayHudView* later = refs.view.Get(); later != nullptr && refs.model->saveGiftNum > 0) {
        SetShown(later->_boxTipRoot, true);
    }
}

engine::Task<void> SecondStage(engine::NodeHandle node, glm::vec3 secondEndValue,
                               std::shared_ptr<std::function<void()>> completeAction)
{
    co_await engine::Frames(30);
    if (node.Get() == nullptr) {
        co_return;
    }
    Tweens()
        .Move(node, secondEndValue, 1.0f)
        .SetEase(engine::Ease::Linear)
        .OnStart([node] { Tweens().Scale(node, glm::vec3(0.5f, 0.5f, 1.0f), 2.0f); })
        .OnComplete([completeAction] {
            if (*completeAction) {
                (*completeAction)();
            }
        });
}

// The two-stage card flight.
void DoMove(engine::Node& node, glm::vec3 firstEndValue, glm::vec3 secondEndValue, std::function<void()> completeAction)
{
    engine::NodeHandle handle = node.GetHandle();
    auto action = std::make_shared<std::function<void()>>(std::move(completeAction));
    Tweens().Move(handle, firstEndValue, 1.0f).OnComplete([handle, secondEndValue, action] {
        SecondStage(handle, secondEndValue, action);
    });
}

void Credit(const HudRefs& refs, int index, int count)
{
    const E_PropType type = refs.config->giftInfos[static_cast<std::size_t>(index)].propType;
    Domain::GameModel& model = *refs.model;
    if (type == E_PropType::Money) {
        model.Cash += count;
    } else if (type == E_PropType::StepBack) {
        model.stepBackCount += count;
    } else {
        model.addPillarCount += count;
    }
    SaveAndNotify(model);
}

void ShowReward(const HudRefs& refs, int index, int count, glm::vec3 firstEndValue, glm::vec3 secondEndValue,
                std::function<void()> completeAction)
{
    GamePlayHudView* view = refs.view.Get();
    const auto& infos = refs.config->giftInfos;
    if (view == nullptr || index < 0 || index >= static_cast<int>(infos.size())) {
        engine::EngineLog::Error("GamePlayHudMediator: no reward kind " + std::to_string(index) + " among the " +
                                 std::to_string(infos.size()) + " giftInfos");
        return;
    }
    engine::Node* parent = view->_openGiftObjectParent != nullptr ? view->_openGiftObjectParent : &view->GetNode();
    engine::Node* card =
        view->RewardItemTemplate ? view->RewardItemTemplate->SpawnOne(view->GetNode().GetWorld(), parent) : nullptr;
    if (card == nullptr) {
        // Without the card art the reward is still paid.
        engine::EngineLog::Error("GamePlayHudMediator: the reward card template \"" + view->_rewardItem.address +
                                 "\" is not loaded; the reward is credited without its card");
        Credit(refs, index, count);
        if (completeAction) {
            completeAction();
        }
        return;
    }
    const Config::GiftInfo& info = infos[static_cast<std::size_t>(index)];
    if (RewardItem* item = card->GetComponent<RewardItem>()) {
        item->ShowReward(info.rewardBg, info.rewardIcon, count, info.propType);
    }
    engine::NodeHandle cardHandle = card->GetHandle();
    DoMove(*card, firstEndValue, secondEndValue,
           [refs, index, count, cardHandle, completeAction = std::move(completeAction)] {
               if (engine::Node* node = cardHandle.Get()) {
                   node->GetWorld().Destroy(node);
               }
               Credit(refs, index, count);
               if (completeAction) {
                   completeAction();
               }
           });
}

void CloseGiftBox(const HudRefs& refs, glm::vec3 giftPosition)
{
    GamePlayHudView* view = refs.view.Get();
    if (view == nullptr) {
        return;
    }
    if (view->_gift != nullptr) {
        view->_gift->SetPosition(giftPosition);
        view->_gift->SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
    }
    SetShown(view->_closeGift, true);
    SetShown(view->_openGift, false);
    view->GiftOpening = false;
    GiftSchedule(refs);
    RunShopTipCheck(refs);
}

void OpenGiftBox(const HudRefs& refs, glm::vec3 giftPosition)
{
    GamePlayHudView* view = refs.view.Get();
    if (view == nullptr) {
        return;
    }
    SetShown(view->_closeGift, false);
    SetShown(view->_openGift, true);
    Domain::GameModel& model = *refs.model;
    const auto& datas = refs.config->giftDatas;
    const int boxes = model.saveGiftNum;
    int stepBack = 0;
    int addPillar = 0;
    for (int i = 0; i < boxes && !datas.empty(); ++i) {
        const Config::GiftData& drawn =
            datas[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(datas.size())))];
        if (drawn.propTypes == E_PropType::StepBack) {
            stepBack += drawn.propNum;
        } else if (drawn.propTypes == E_PropType::AddPillar) {
            addPillar += drawn.propNum;
        }
    }
    if (stepBack > 0) {
        const glm::vec3 first =
            addPillar > 0 ? PositionOf(view->_stepBackInitPos) : PositionOf(view->_addPillarInitPos);
        ShowReward(refs, 1, stepBack, first, PositionOf(view->_stepBackButton), {});
    }
    if (addPillar > 0) {
        ShowReward(refs, 0, addPillar, PositionOf(view->_addPillarInitPos), PositionOf(view->_addPillarButton), {});
    }
    ShowReward(refs, 2, boxes * refs.config->GiftMoneyCount, PositionOf(view->_coinInitPos),
               PositionOf(view->_cashIcon), [refs, giftPosition] { CloseGiftBox(refs, giftPosition); });
    model.saveGiftNum = 0;
}

void AddPaillar(const HudRefs& refs)
{
    Level::LevelView* levelView = refs.levelView.Get();
    if (levelView == nullptr) {
        return;
    }
    ++GameDataManager::Instance().AddPillarClickCount;
    const int segments = levelView->AddColumnPillar();
    GamePlayHudView* view = refs.view.Get();
    if (view != nullptr && segments >= 4) {
        SetShown(view->_addPillarButton, false);
    }
    if (!refs.mediatorLifetime.expired() && refs.mediator->hasGuideFlag) {
        refs.mediator->CloseGuide();
    }
    if (view != nullptr) {
        const int count = refs.model->addPillarCount;
        if (count > 0) {
            SetText(view->_addPillarCountText, std::to_string(count));
        }
        SetShown(view->_addPillarAdObj, count <= 0);
        SetShown(view->_addPillarCountText, count > 0);
    }
    PlaySound("item_down_2");
}

void StepBackReward(const HudRefs& refs, bool isEnd)
{
    Domain::GameModel& model = *refs.model;
    if (!isEnd) {
        ReportClick(model, "点击回退一步_广告提前关闭");
        return;
    }
    model.stepBackCount += 5;
    model.Save();
    if (GamePlayHudView* view = refs.view.Get()) {
        SetText(view->_stepBackCountText, std::to_string(model.stepBackCount));
        SetShown(view->_stepBackAdObj, false);
    }
    ReportClick(model, "点击回退一步_广告播放完成，增加步子：" + std::to_string(model.stepBackCount));
}

void AddPillarReward(const HudRefs& refs, bool isEnd)
{
    if (!isEnd) {
        ReportClick(*refs.model, "点击增加柱子_广告提前关闭");
        return;
    }
    AddPaillar(refs);
    ReportClick(*refs.model, "点击增加柱子_广告播放完成");
}

// The showing of this panel that is on screen now, if any: a widget outlives the showing that opened it.
GamePlayHudMediator* LiveHud(const HudRefs& refs)
{
    if (refs.hudManager == nullptr) {
        return nullptr;
    }
    for (const auto& mediator : refs.hudManager->AdditionalHuds()) {
        if (auto* hud = dynamic_cast<GamePlayHudMediator*>(mediator.get())) {
            return hud;
        }
    }
    return nullptr;
}

// A widget action that runs `handler` on the showing on screen when the button is pressed.
template <void (GamePlayHudMediator::*Handler)()> std::function<void()> OnLiveHud(const HudRefs& refs)
{
    return [refs] {
        if (GamePlayHudMediator* hud = LiveHud(refs)) {
            (hud->*Handler)();
        }
    };
}

const Config::SpecialLevelConfig* TodaysChallenge(const HudRefs& refs)
{
    const auto& levels = refs.config->SpecialLevels;
    const int index = refs.model->SpecialLevelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::EngineLog::Error("GamePlayHudMediator: SpecialLevelIndex " + std::to_string(index) +
                                 " is outside the " + std::to_string(levels.size()) + " SpecialLevels");
        return nullptr;
    }
    return &levels[static_cast<std::size_t>(index)];
}

void ShowChallengeButtons(const HudRefs& refs, bool inChallenge)
{
    if (GamePlayHudView* view = refs.view.Get()) {
        SetShown(view->_specialModelBtn, !inChallenge);
        SetShown(view->_backModelBtn, inChallenge);
    }
}

void CloseChallengeTip(const HudRefs& refs)
{
    if (GamePlayHudView* view = refs.view.Get(); view != nullptr && view->_specialLevelTipWidget != nullptr) {
        view->_specialLevelTipWidget->CloseWidget();
    }
}

// Pays a won challenge `factor` times its coins and goes back to the numbered level.
void GrantChallengeReward(const HudRefs& refs, int factor)
{
    GameDataManager& data = GameDataManager::Instance();
    data.IsStartSpecialLevelModel = false;
    data.CurSpecialLevelTime = 0;
    Domain::GameModel& model = *refs.model;
    const Config::SpecialLevelConfig* challenge = TodaysChallenge(refs);
    const long long money = challenge != nullptr ? challenge->CurrentChallengeMoney : 0;
    model.SpecialLevelIndex += 1;
    // A designer's reward too large for the coin counter stops at its largest value.
    const long long cash = static_cast<long long>(model.Cash) + factor * money;
    model.Cash =
        static_cast<int>(std::clamp<long long>(cash, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    model.ChallengeTotalCount += 1;
    SaveAndNotify(model);
    CloseChallengeTip(refs);
    ShowChallengeButtons(refs, false);
    data.currentSpecialLevelIndex = 0;
    if (GamePlayHudMediator* hud = LiveHud(refs)) {
        hud->m_SpecialLevelLeaveBtnClick = false;
        hud->m_SpecialLevelNextBtnIsClick = false;
    }
    if (refs.stateManager != nullptr) {
        refs.stateManager->SwitchToState<States::GameLoadLevelState>();
    }
}

// Back to the numbered level without using up the day's challenge.
void LeaveChallenge(const HudRefs& refs)
{
    GameDataManager::Instance().CurSpecialLevelTime = 0;
    ShowChallengeButtons(refs, false);
    CloseChallengeTip(refs);
    if (refs.stateManager != nullptr) {
        refs.stateManager->SwitchToState<States::GameLoadLevelState>();
    }
}

// The refs and the opening step live in the coroutine's frame until the widget has loaded.
template <class Open> engine::Task<void> OpenOnceLoaded(HudRefs refs, engine::Task<void> load, Open open)
{
    co_await load;
    open(refs);
}

} // namespace

void GamePlayHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&GamePlayHudMediator::_hudManager, &GamePlayHudMediator::_gameManager,
              &GamePlayHudMediator::_gameStateManager, &GamePlayHudMediator::_gameConfig,
              &GamePlayHudMediator::_levelView, &GamePlayHudMediator::_timer>();
}

HudRefs GamePlayHudMediator::Refs() const
{
    return HudRefs{engine::Handle<GamePlayHudView>(_view),
                   _gameManager->Model,
                   _gameConfig.Get(),
                   _hudManager.Get(),
                   engine::Handle<Level::LevelView>(_levelView.Get()),
                   _gameStateManager.Get(),
                   const_cast<GamePlayHudMediator*>(this),
                   _lifetime};
}

void GamePlayHudMediator::Report(std::string_view clickType) const
{
    ReportClick(*_gameManager->Model, clickType);
}

GamePlayHudMediator::~GamePlayHudMediator()
{
    EventCenter::RemoveListener<int>(GameEvent::GuideEvent_AffterOneStep,
                                     engine::Delegate<void(int)>::Bind<&GamePlayHudMediator::ExecuteGuide>(this));
    EventCenter::RemoveListener<>(
        GameEvent::SpecialLevelEvent_GameOver,
        engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnSpecialLevelEventGameOver>(this));
}

void GamePlayHudMediator::Show()
{
    LoadCashEnoughTipWidget();
    LoadSpecialLevelOpenTipWidget();
    LoadSpecialLevelTipWidget();
    if (!_view->RewardItemTemplate && !_view->_rewardItem.Empty()) {
        engine::Handle<GamePlayHudView> view(_view);
        Loader().LoadAsset<engine::NodeTemplate>(
            _view->_rewardItem.address, [view](const engine::AssetOperation<engine::NodeTemplate>& operation) {
                if (GamePlayHudView* target = view.Get(); target != nullptr && operation.Succeeded) {
                    target->RewardItemTemplate = operation.Result;
                }
            });
    }

    const std::shared_ptr<Domain::GameModel>& model = _gameManager->Model;
    _view->SetModel(model.get());

    _timer->TICK().Add(engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnTimerTick>(this));
    EventCenter::AddListener<int>(GameEvent::GuideEvent_AffterOneStep,
                                  engine::Delegate<void(int)>::Bind<&GamePlayHudMediator::ExecuteGuide>(this));
    EventCenter::AddListener<>(GameEvent::SpecialLevelEvent_GameOver,
                               engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnSpecialLevelEventGameOver>(this));

    auto listen = [](engine::Button* button, engine::Delegate<void()> handler) {
        if (button != nullptr) {
            button->onClick.AddListener(handler);
        }
    };
    using D = engine::Delegate<void()>;
    listen(_view->_leaderBoardButton, D::Bind<&GamePlayHudMediator::OnLeaderBoardButtonClick>(this));
    listen(_view->_shareButton, D::Bind<&GamePlayHudMediator::OnShareButtonClick>(this));
    listen(_view->_settingsButton, D::Bind<&GamePlayHudMediator::OnSettingsButtonClick>(this));
    listen(_view->_menuButton, D::Bind<&GamePlayHudMediator::OnMenuButtonClick>(this));
    listen(_view->_shopButton, D::Bind<&GamePlayHudMediator::OnShopButtonClick>(this));
    listen(_view->_traditionalSetupButton, D::Bind<&GamePlayHudMediator::OnTraditionalSetupButtonClick>(this));
    listen(_view->_subscriptionGetRewardBtn, D::Bind<&GamePlayHudMediator::OnSubscriptionGetRewardBtnClick>(this));
    listen(_view->_resetButton, D::Bind<&GamePlayHudMediator::OnResetGameLevelButtonClick>(this));
    listen(_view->_stepBackButton, D::Bind<&GamePlayHudMediator::OnStepBackButtonClick>(this));
    listen(_view->_addPillarButton, D::Bind<&GamePlayHudMediator::OnAddPaillarButtonClick>(this));
    listen(_view->_specialModelBtn, D::Bind<&GamePlayHudMediator::OnSpecialModelButtonClick>(this));
    listen(_view->_backModelBtn, D::Bind<&GamePlayHudMediator::OnBackModelButtonClick>(this));
    listen(_view->_giftBtn, D::Bind<&GamePlayHudMediator::OnGiftBtnClick>(this));

    SetText(_view->_stepBackCountText, std::to_string(model->stepBackCount));
    SetShown(_view->_stepBackAdObj, model->stepBackCount <= 0);
    SetShown(_view->_settingsButton, false);
    SetShown(_view->_bottomTipText, false);
    // A tutorial hint points at a column of the board it was shown over; this showing may be on another board.
    CloseGuide();

    ShowShopTipObj();
    ShowLevelProgressInfo();
    ShowAddPaillarCount();

    if (IsSpecialMode()) {
        isStarting = true;
    }
    if (auto found = _gameConfig->LevelInfosMap.find(model->Level);
        found != _gameConfig->LevelInfosMap.end() && found->second != nullptr) {
        SetShown(_view->_bottomTipText, true);
        SetText(_view->_bottomTipText, found->second->LevelText);
    }
    ShowTipTime = static_cast<float>(engine::Clock::Current().RealtimeSinceStartup()) + TipShowDelay;
    GiftSchedule(Refs());
    if (model->Level > 4) {
        SetShown(_view->_subscriptionRedDotObj, true);
    }
    if (model->SubscriptionFlag == 1) {
        SetShown(_view->_subscriptionBtn, false);
    }
    ShowSpecialModelBtn(Refs());
}

void GamePlayHudMediator::Hide()
{
    _timer->TICK().Remove(engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnTimerTick>(this));
    EventCenter::RemoveListener<int>(GameEvent::GuideEvent_AffterOneStep,
                                     engine::Delegate<void(int)>::Bind<&GamePlayHudMediator::ExecuteGuide>(this));
    EventCenter::RemoveListener<>(
        GameEvent::SpecialLevelEvent_GameOver,
        engine::Delegate<void()>::Bind<&GamePlayHudMediator::OnSpecialLevelEventGameOver>(this));

    auto unlisten = [](engine::Button* button, engine::Delegate<void()> handler) {
        if (button != nullptr) {
            button->onClick.RemoveListener(handler);
        }
    };
    using D = engine::Delegate<void()>;
    unlisten(_view->_leaderBoardButton, D::Bind<&GamePlayHudMediator::OnLeaderBoardButtonClick>(this));
    unlisten(_view->_shareButton, D::Bind<&GamePlayHudMediator::OnShareButtonClick>(this));
    unlisten(_view->_settingsButton, D::Bind<&GamePlayHudMediator::OnSettingsButtonClick>(this));
    unlisten(_view->_menuButton, D::Bind<&GamePlayHudMediator::OnMenuButtonClick>(this));
    unlisten(_view->_shopButton, D::Bind<&GamePlayHudMediator::OnShopButtonClick>(this));
    unlisten(_view->_traditionalSetupButton, D::Bind<&GamePlayHudMediator::OnTraditionalSetupButtonClick>(this));
    unlisten(_view->_subscriptionGetRewardBtn, D::Bind<&GamePlayHudMediator::OnSubscriptionGetRewardBtnClick>(this));
    unlisten(_view->_resetButton, D::Bind<&GamePlayHudMediator::OnResetGameLevelButtonClick>(this));
    unlisten(_view->_stepBackButton, D::Bind<&GamePlayHudMediator::OnStepBackButtonClick>(this));
    unlisten(_view->_addPillarButton, D::Bind<&GamePlayHudMediator::OnAddPaillarButtonClick>(this));
    unlisten(_view->_specialModelBtn, D::Bind<&GamePlayHudMediator::OnSpecialModelButtonClick>(this));
    unlisten(_view->_backModelBtn, D::Bind<&GamePlayHudMediator::OnBackModelButtonClick>(this));
    unlisten(_view->_giftBtn, D::Bind<&GamePlayHudMediator::OnGiftBtnClick>(this));
}

void GamePlayHudMediator::LoadCashEnoughTipWidget()
{
    LoadTipWidget(_view, Refs(), CashEnoughTipName, &GamePlayHudView::_cashEnoughTipWidget,
                  [](const HudRefs& refs, CashEnoughTipWidget& widget) {
                      widget.CloseWidget();
                      RunShopTipCheck(refs);
                  });
}

void GamePlayHudMediator::LoadSpecialLevelOpenTipWidget()
{
    LoadTipWidget(_view, Refs(), SpecialLevelOpenTipName, &GamePlayHudView::_specialLevelOpenTipWidget,
                  [](const HudRefs& refs, SpecialLevelOpenTipWidget& widget) {
                      widget.GetNode().SetActive(false);
                      ShowSpecialModelBtn(refs);
                  });
}

engine::Task<void> GamePlayHudMediator::LoadSpecialLevelTipWidget()
{
    if (_view->_specialLevelTipWidget != nullptr) {
        co_return;
    }
    // Read before the first suspension: this mediator may be gone when the load completes.
    const engine::Handle<GamePlayHudView> viewHandle(_view);
    engine::AssetOperation<engine::NodeTemplate> operation =
        co_await Loader().LoadAssetAsync<engine::NodeTemplate>(SpecialLevelTipName);
    GamePlayHudView* view = viewHandle.Get();
    if (!operation.Succeeded || view == nullptr) {
        co_return;
    }
    if (auto* widget = SpawnWidget<SpecialLevelTipWidget>(*view, *operation.Result)) {
        if (view->_specialLevelTipWidget == nullptr) {
            view->_specialLevelTipWidget = widget;
        } else {
            view->GetNode().GetWorld().Destroy(&widget->GetNode());
        }
    }
}

void GamePlayHudMediator::ShowShopTipObj()
{
    RunShopTipCheck(Refs());
}

bool GamePlayHudMediator::HasShopItemCanBuy() const
{
    return CanBuyShopItem(*_gameManager->Model, *_gameConfig);
}

void GamePlayHudMediator::OnGotoShopButtonClick()
{
    GotoShop(Refs());
}

void GamePlayHudMediator::ShowLevelProgressInfo()
{
    const bool special = IsSpecialMode();
    SetShown(_view->_specialLevelProgressObj, special);
    SetShown(_view->_lvlText, !special);
    if (!special) {
        return;
    }
    const auto& levels = _gameConfig->SpecialLevels;
    const int index = _gameManager->Model->SpecialLevelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::EngineLog::Error("GamePlayHudMediator: SpecialLevelIndex " + std::to_string(index) +
                                 " is outside the " + std::to_string(levels.size()) + " SpecialLevels");
        return;
    }
    totalTime = levels[static_cast<std::size_t>(index)].challengeTime;
    const int saved = GameDataManager::Instance().CurSpecialLevelTime;
    countDownTime = saved != 0 ? saved : totalTime;
    SetSpecialLevelProgress();
}

void GamePlayHudMediator::SetSpecialLevelProgress()
{
    const int minutes = countDownTime / 60;
    const int seconds = countDownTime % 60;
    SetText(_view->_specialLevelProgress,
            std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds));
    const float target = totalTime != 0 ? static_cast<float>(countDownTime) / static_cast<float>(totalTime) : 0.0f;
    // A tween started anew every frame would never leave its start value: a new one starts when the time changes.
    if (engine::Slider* slider = _view->_specialLevelProgressSlider;
        slider != nullptr && totalTime != 0 && target != _sliderTarget) {
        _sliderTarget = target;
        engine::Handle<engine::Slider> handle(slider);
        Tweens().Kill(slider->GetNode().GetHandle());
        Tweens()
            .Float([handle] { return handle.Get() != nullptr ? handle.Get()->Value() : 0.0f; },
                   [handle](float value) {
                       if (engine::Slider* s = handle.Get()) {
                           s->SetValue(value);
                       }
                   },
                   target, 1.0f)
            .SetTarget(slider->GetNode().GetHandle());
    }
}

void GamePlayHudMediator::UpdateTime()
{
    if (!isStarting) {
        return;
    }
    timer += _timer->DeltaTime();
    if (timer >= 1.0f && countDownTime != 0) {
        countDownTime -= 1;
        // The part beyond the second is dropped, as the player's clock has always counted.
        timer = 0.0f;
    }
    SetSpecialLevelProgress();
    if (countDownTime > 0) {
        return;
    }
    OpenFailTip();
}

void GamePlayHudMediator::OpenFailTip()
{
    HudRefs refs = Refs();
    auto open = [](const HudRefs& refs) {
        GamePlayHudView* view = refs.view.Get();
        SpecialLevelTipWidget* tip = view != nullptr ? view->_specialLevelTipWidget : nullptr;
        if (tip == nullptr || tip->isShowFailPanel) {
            return;
        }
        tip->ShowFailTip(OnLiveHud<&GamePlayHudMediator::OnSpecialLevelFailTipContinueBtnClick>(refs),
                         OnLiveHud<&GamePlayHudMediator::OnSpecialLevelFailTipCloseBtnClick>(refs));
    };
    if (_view->_specialLevelTipWidget != nullptr) {
        open(refs);
        return;
    }
    // One load per showing: a tip that cannot be loaded is not asked for again every frame.
    if (_failTipRequested) {
        return;
    }
    _failTipRequested = true;
    OpenOnceLoaded(refs, LoadSpecialLevelTipWidget(), open);
}

void GamePlayHudMediator::ShowAddPaillarCount()
{
    const int count = _gameManager->Model->addPillarCount;
    if (count > 0) {
        SetText(_view->_addPillarCountText, std::to_string(count));
    }
    SetShown(_view->_addPillarAdObj, count <= 0);
    SetShown(_view->_addPillarCountText, count > 0);
}

void GamePlayHudMediator::SetBtnPosition(glm::vec3 screenPoint)
{
    if (_view == nullptr || _view->_btnRoot == nullptr || _view->_addPillarButton == nullptr) {
        return;
    }
    glm::vec2 local(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_view->_btnRoot,
                                                                     glm::vec2(screenPoint.x, screenPoint.y), local);
    engine::Node& button = _view->_addPillarButton->GetNode();
    button.SetLocalPosition(glm::vec3(local.x, local.y - 150.0f, 0.0f));
    button.SetActive(true);
}

void GamePlayHudMediator::HideAddPillarButton()
{
    if (_view != nullptr && _view->_addPillarButton != nullptr) {
        _view->_addPillarButton->GetNode().SetActive(false);
    }
}

void GamePlayHudMediator::OnStepBackButtonClick()
{
    Domain::GameModel& model = *_gameManager->Model;
    if (model.stepBackCount <= 0) {
        HudRefs refs = Refs();
        RequestRewardedVideo([refs](bool isEnd) { StepBackReward(refs, isEnd); });
        return;
    }
    Level::LevelView* levelView = _levelView.Get();
    if (levelView == nullptr || !levelView->HasLastStep()) {
        return;
    }
    ++GameDataManager::Instance().StepBackClickCount;
    levelView->DoStepBack();
    if (hasGuideFlag) {
        CloseGuide();
    }
    --model.stepBackCount;
    model.Save();
    SetText(_view->_stepBackCountText, std::to_string(model.stepBackCount));
    if (model.stepBackCount <= 0) {
        SetShown(_view->_stepBackAdObj, true);
    }
    Report("点击回退一步_有步子" + std::to_string(model.stepBackCount));
}

void GamePlayHudMediator::StepBackADCallback(bool isEnd)
{
    StepBackReward(Refs(), isEnd);
}

void GamePlayHudMediator::OnAddPaillarButtonClick()
{
    Domain::GameModel& model = *_gameManager->Model;
    if (model.addPillarCount <= 0) {
        HudRefs refs = Refs();
        RequestRewardedVideo([refs](bool isEnd) { AddPillarReward(refs, isEnd); });
        return;
    }
    --model.addPillarCount;
    model.Save();
    AddPaillar(Refs());
    Report("点击增加柱子_有次数不用看广告");
}

void GamePlayHudMediator::AddPaillarADCallback(bool isEnd)
{
    AddPillarReward(Refs(), isEnd);
}

void GamePlayHudMediator::OnResetGameLevelButtonClick()
{
    if (VideoAdManager::Instance != nullptr) {
        VideoAdManager::Instance->LoadInsertAD();
    }
    // The model outlives the state switch, which closes this panel.
    std::shared_ptr<Domain::GameModel> model = _gameManager->Model;
    ResetGameLevelClickHanele();
    ReportClick(*model, "点击重置关卡");
}

void GamePlayHudMediator::ResetGameLevelClickHanele()
{
    GameDataManager& data = GameDataManager::Instance();
    ++data.RestartCount;
    if (IsSpecialMode()) {
        if (countDownTime > 0) {
            data.CurSpecialLevelTime = countDownTime;
        }
        _gameStateManager->SwitchToState<States::GameLoadSpecialLevelState>();
    } else {
        _gameStateManager->SwitchToState<States::GameLoadLevelState>();
    }
}

void GamePlayHudMediator::OnTraditionalSetupButtonClick()
{
    _hudManager->ShowAdditional<TraditionalSettingsHudHudMediator>();
}

void GamePlayHudMediator::OnLeaderBoardButtonClick()
{
    if (GameDataManager::Instance().canGetFriend) {
        _hudManager->ShowAdditional<LeaderBoardHudMediator>();
    } else {
        _hudManager->ShowAdditional<AuthorizationHudMediator>();
    }
}

void GamePlayHudMediator::OnShareButtonClick()
{
}

void GamePlayHudMediator::OnSettingsButtonClick()
{
    _hudManager->ShowAdditional<SettingsHudMediator>();
}

void GamePlayHudMediator::OnMenuButtonClick()
{
    RevertPlayerPos();
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    Managers::HudManager* huds = _hudManager.Get();
    huds->ShowSingle<MenuHudMediator>();
    huds->HideAdditional<GamePlayHudMediator>();
    if (IsSpecialMode() && countDownTime > 0) {
        GameDataManager::Instance().CurSpecialLevelTime = countDownTime;
    }
}

void GamePlayHudMediator::OnShopButtonClick()
{
    RevertPlayerPos();
    if (_gameManager->IsInternet()) {
        _hudManager->ShowAdditional<ShopHudMediator>();
    }
}

void GamePlayHudMediator::RevertPlayerPos()
{
    const std::shared_ptr<Level::PlayerController>& player = _gameManager->Player;
    Level::ColumnController* pre = _gameManager->PreColumn.Get();
    if (player == nullptr || player->View == nullptr || pre == nullptr) {
        return;
    }
    pre->PlayerViews.push_back(player->View);
    player->MovePlayerViewVertical(true, false);
}

void GamePlayHudMediator::OnSpecialModelButtonClick()
{
    Domain::GameModel& model = *_gameManager->Model;
    if (!GameDataManager::Instance().IsStartSpecialLevelModel) {
        const int today = Domain::GameModel::Today();
        if (today != model.SpecialLevelChallengeTimeStamp) {
            model.SpecialLevelIndex = 0;
            model.SpecialLevelChallengeTimeStamp = today;
            SaveAndNotify(model);
        }
    }
    const int maxIndex = _gameConfig->challengeMaxIndex;
    if (model.SpecialLevelIndex >= maxIndex) {
        SetShown(_view->_specialLevelChallengeTipObj, true);
        SetText(_view->_specialTipText, "今日的次数已用完，可以明天再来哦！");
        return;
    }
    const Config::SpecialLevelConfig* challenge = TodaysChallenge(Refs());
    SpecialLevelOpenTipWidget* panel = _view->_specialLevelOpenTipWidget;
    if (challenge == nullptr || panel == nullptr) {
        return;
    }
    panel->ShowSpecialLevelOpenTip(OnLiveHud<&GamePlayHudMediator::OnSpecialLevelStartBtnClick>(Refs()),
                                   maxIndex - model.SpecialLevelIndex - 2,
                                   challenge->UnlockType == Config::UnlockType::Ads);
}

void GamePlayHudMediator::OnSpecialLevelStartBtnClick()
{
    // Both unlock kinds start at once; the ad kind only marks the panel.
    OnSpecialLevelStartAdRewardCallback(true);
}

void GamePlayHudMediator::OnSpecialLevelStartAdRewardCallback(bool isEnded)
{
    if (!isEnded) {
        return;
    }
    HudRefs refs = Refs();
    ShowChallengeButtons(refs, true);
    if (_view->_specialLevelOpenTipWidget != nullptr) {
        _view->_specialLevelOpenTipWidget->CloseWidget();
    }
    _gameStateManager->SwitchToState<States::GameLoadSpecialLevelState>();
    ReportClick(*refs.model, "点击广告获取收集模式挑战次数_广告播放完成");
}

void GamePlayHudMediator::OnBackModelButtonClick()
{
    isStarting = false;
    OpenAbandonTip();
}

void GamePlayHudMediator::OpenAbandonTip()
{
    auto open = [](const HudRefs& refs) {
        GamePlayHudView* view = refs.view.Get();
        if (view == nullptr || view->_specialLevelTipWidget == nullptr) {
            return;
        }
        view->_specialLevelTipWidget->ShowAbandonTip(
            OnLiveHud<&GamePlayHudMediator::OnBackModelCancelButtonClick>(refs),
            OnLiveHud<&GamePlayHudMediator::OnBcakModelAbandonButtonClick>(refs));
    };
    if (_view->_specialLevelTipWidget != nullptr) {
        open(Refs());
        return;
    }
    OpenOnceLoaded(Refs(), LoadSpecialLevelTipWidget(), open);
}

void GamePlayHudMediator::OnBackModelCancelButtonClick()
{
    isStarting = true;
    CloseChallengeTip(Refs());
}

void GamePlayHudMediator::OnBcakModelAbandonButtonClick()
{
    LeaveChallenge(Refs());
}

void GamePlayHudMediator::OnSpecialLevelFailTipCloseBtnClick()
{
    LeaveChallenge(Refs());
}

void GamePlayHudMediator::OnSpecialLevelFailTipContinueBtnClick()
{
    HudRefs refs = Refs();
    RequestRewardedVideo([refs](bool isEnded) {
        if (GamePlayHudMediator* hud = LiveHud(refs)) {
            hud->GetTimeAdReward(isEnded);
        }
    });
}

void GamePlayHudMediator::GetTimeAdReward(bool isEnded)
{
    if (!isEnded) {
        Report("挑战关卡增加游戏时长_失败");
        return;
    }
    const int added = _gameConfig->challengAddTime;
    totalTime = added;
    countDownTime += added;
    CloseChallengeTip(Refs());
    Report("挑战关卡增加游戏时长_成功");
}

void GamePlayHudMediator::OnSpecialLevelEventGameOver()
{
    const Config::SpecialLevelConfig* challenge = TodaysChallenge(Refs());
    if (challenge == nullptr) {
        isStarting = false;
        return;
    }
    OpenLevelCompleteTip(challenge->CurrentChallengeMoney);
}

void GamePlayHudMediator::OpenLevelCompleteTip(int count)
{
    auto open = [count](const HudRefs& refs) {
        GamePlayHudView* view = refs.view.Get();
        if (view != nullptr && view->_specialLevelTipWidget != nullptr) {
            view->_specialLevelTipWidget->ShowLevelCompleteTip(
                OnLiveHud<&GamePlayHudMediator::OnSpecialLevelCompleteLeaveBtnClick>(refs),
                OnLiveHud<&GamePlayHudMediator::OnSpecialLevelCompleteTipAdBtnClick>(refs), count);
        }
        if (GamePlayHudMediator* hud = LiveHud(refs)) {
            hud->isStarting = false;
        }
    };
    if (_view->_specialLevelTipWidget != nullptr) {
        open(Refs());
        return;
    }
    OpenOnceLoaded(Refs(), LoadSpecialLevelTipWidget(), open);
}

void GamePlayHudMediator::OnSpecialLevelCompleteLeaveBtnClick()
{
    // Either reward ends the challenge: once one was accepted, both buttons are done.
    if (m_SpecialLevelLeaveBtnClick || m_SpecialLevelNextBtnIsClick) {
        return;
    }
    m_SpecialLevelLeaveBtnClick = true;
    HudRefs refs = Refs();
    SpecialLevelTipWidget* tip = _view->_specialLevelTipWidget;
    PlayCoinAnimation(PositionOf(tip != nullptr ? tip->coinStartRoot : nullptr), PositionOf(_view->_coinMoveEnd), 10,
                      [refs] { GrantChallengeReward(refs, 1); });
}

void GamePlayHudMediator::OnSpecialLevelCompleteTipAdBtnClick()
{
    // The triple reward needs no video.
    OnSpecialLevelCompleteTipAdReward(true);
}

void GamePlayHudMediator::OnSpecialLevelCompleteTipAdReward(bool isEnd)
{
    if (!isEnd || m_SpecialLevelNextBtnIsClick || m_SpecialLevelLeaveBtnClick) {
        return;
    }
    m_SpecialLevelNextBtnIsClick = true;
    HudRefs refs = Refs();
    SpecialLevelTipWidget* tip = _view->_specialLevelTipWidget;
    PlayCoinAnimation(PositionOf(tip != nullptr ? tip->coinStartRoot : nullptr), PositionOf(_view->_coinMoveEnd), 30,
                      [refs] {
                          GrantChallengeReward(refs, 3);
                          ReportClick(*refs.model, "广告获取三倍金币奖励_成功");
                      });
}

void GamePlayHudMediator::ExecuteGuide(int type)
{
    if (type == 1 && allreadyShow) {
        return;
    }
    if (_gameConfig->HasGuideInCurLevel(type, _gameManager->Model->Level)) {
        ExecuteGuideStep(type);
    }
}

void GamePlayHudMediator::ExecuteGuideStep(int type)
{
    auto found = _gameConfig->GuideInfosMap.find(type);
    if (found == _gameConfig->GuideInfosMap.end() || found->second == nullptr || !found->second->isActive) {
        return;
    }
    const Config::GuideInfo& info = *found->second;
    if (info.GuideFlagID == 1) {
        SetShown(_view->_guideObj1, true);
        SetShown(_view->_guideTipText1, true);
        SetText(_view->_guideTipText1, info.GuideText);
    } else if (info.GuideFlagID == 2) {
        SetShown(_view->_guideObj2, true);
        SetShown(_view->_guideTipText2, true);
        SetText(_view->_guideTipText2, info.GuideText);
    }
    hasGuideFlag = true;
    if (type == 1) {
        allreadyShow = true;
    }
}

void GamePlayHudMediator::CloseGuide()
{
    SetShown(_view->_guideObj1, false);
    SetShown(_view->_guideTipText1, false);
    SetShown(_view->_guideObj2, false);
    SetShown(_view->_guideTipText2, false);
    hasGuideFlag = false;
}

void GamePlayHudMediator::OnTimerTick()
{
    if (IsSpecialMode()) {
        UpdateTime();
    }
    GameDataManager& data = GameDataManager::Instance();
    if (data.isReadlyShowSpecialTip) {
        return;
    }
    const Domain::GameModel& model = *_gameManager->Model;
    if (model.Level != 5 && model.TrulyLevel != 5) {
        return;
    }
    if (engine::Clock::Current().RealtimeSinceStartup() >= ShowTipTime) {
        data.isReadlyShowSpecialTip = true;
        SetShown(_view->_specialLevelChallengeTipObj, true);
        SetText(_view->_specialTipText, "参加收集挑战，可以获得大量金币哦！");
    }
}

void GamePlayHudMediator::OnGiftBtnClick()
{
    if (_gameManager->Model->saveGiftNum <= 0 || _view->GiftOpening || _view->_gift == nullptr) {
        return;
    }
    _view->GiftOpening = true;
    HudRefs refs = Refs();
    engine::Node& gift = *_view->_gift;
    const glm::vec3 giftPosition = gift.Position();
    engine::NodeHandle handle = gift.GetHandle();
    auto shared = std::make_shared<HudRefs>(refs);
    Tweens()
        .Move(handle, PositionOf(_view->_giftTrans), 1.0f)
        .OnStart([handle] { Tweens().Scale(handle, glm::vec3(1.0f), 1.0f); })
        .OnComplete([shared, giftPosition] { OpenGiftBox(*shared, giftPosition); });
}

void GamePlayHudMediator::OnSubscriptionButtonClick()
{
    // The view wires this to the subscription button itself (see GamePlayHudView::Awake).
    SetShown(_view->_subscriptionTipObj, true);
}

void GamePlayHudMediator::OnSubscriptionGetRewardBtnClick()
{
    // One flight pays once; the reward is never paid twice.
    if (_view->SubscriptionRewarding || _gameManager->Model->SubscriptionFlag == 1) {
        return;
    }
    _view->SubscriptionRewarding = true;
    HudRefs refs = Refs();
    PlayCoinAnimation(PositionOf(_view->_subscriptionTipObj), PositionOf(_view->_coinMoveEnd), 15, [refs] {
        Domain::GameModel& model = *refs.model;
        model.SubscriptionFlag = 1;
        model.Cash += 500;
        SaveAndNotify(model);
        if (GamePlayHudView* view = refs.view.Get()) {
            SetShown(view->_subscriptionTipObj, false);
            SetShown(view->_subscriptionRedDotObj, false);
            view->SubscriptionRewarding = false;
        }
    });
}

engine::Task<void> GamePlayHudMediator::PlayCoinAnimation(glm::vec3 startPos, glm::vec3 endPos, int length,
                                                          std::function<void()> onComplete)
{
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (int i = 0; i < length; ++i) {
        const bool last = i == length - 1;
        Managers::PoolManager* pools = Managers::PoolManager::Instance();
        Managers::PoolManager::CoinPoolType* pool = pools != nullptr ? pools->CoinPool() : nullptr;
        CoinItem* coin = pool != nullptr ? pool->Pop() : nullptr;
        if (coin == nullptr) {
            if (last && *done) {
                (*done)();
            }
            continue;
        }
        engine::Node& node = coin->GetNode();
        node.SetActive(true);
        node.SetLocalScale(glm::vec3(0.0f));
        node.SetPosition(startPos + glm::vec3(static_cast<float>(engine::Random::Range(-30, 30)),
                                              static_cast<float>(engine::Random::Range(-30, 30)), 0.0f));
        engine::Handle<CoinItem> handle(coin);
        coin->SetCoinInfo(last, [handle, done] {
            CoinItem* landed = handle.Get();
            if (landed == nullptr) {
                return;
            }
            const bool finished = landed->isAllFinished;
            if (Managers::PoolManager* manager = Managers::PoolManager::Instance();
                manager != nullptr && manager->CoinPool() != nullptr) {
                manager->CoinPool()->Push(landed);
            }
            if (finished && *done) {
                (*done)();
            }
            PlaySound("additional_item");
        });
        coin->PlayAnimation(endPos, 0.5f, 0.5f);
        co_await engine::NextPhysicsStep();
    }
}

} // namespace Game::UI::Hud
