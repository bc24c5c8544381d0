/*
 * Draws the gift bar, opens waiting boxes into flying reward cards, and pays what the cards show
 * into the game model. A click sends the box out, OpenGiftBox draws the contents and starts the
 * cards, each landing pays its reward and saves, and the coin card's landing also closes the box
 * and redraws the bar. GiftOpening on the view blocks further clicks meanwhile. LoadCardTemplate
 * has to finish before a card can fly; without the template a reward is paid at once. Callbacks
 * reach the view through handles and the model through shared pointers, since a flight may outlast
 * the panel.
 */
#include "game/ui/hud/gameplay/GamePlayGifts.hpp"

#include "game/config/GameConfig.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/ui/hud/common/CoinFlight.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/GamePlaySteps.hpp"
#include "game/ui/hud/gameplay/RewardItem.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Random.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Animator.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Game::UI::Hud {

namespace {

using Config::E_PropType;
using GamePlaySteps::SaveAndNotify;
using GamePlaySteps::Tweens;
using HudNodes::PositionOf;
using HudNodes::SetShown;
using HudNodes::SetText;

// The second half of DoMove's flight: a pause, then the move and the shrinking, then
// completeAction. The parameters are taken by value because the coroutine still needs them after
// the wait, when the caller's copies are gone.
engine::Task<void> SecondStage(engine::NodeHandle node, glm::vec3 secondEndValue,
                               std::shared_ptr<std::function<void()>> completeAction)
{
    // The pause is counted in frames, so its length follows the frame rate: half a second at 60
    // frames per second, a full second at 30.
    co_await engine::Frames(30);
    // A card destroyed during the pause ends the flight here, and completeAction is not run.
    if (node.Get() == nullptr) {
        co_return;
    }
    // The shrink is given 2.0 against 1.0 for the move, so a card that completeAction destroys on
    // landing is still larger than half size when it goes.
    Tweens()
        .Move(node, secondEndValue, 1.0f)
        .SetEase(engine::Ease::Linear)
        .OnStart([node] { Tweens().Scale(node, glm::vec3(0.5f, 0.5f, 1.0f), 2.0f); })
        .OnComplete([completeAction] {
            // Calling an empty std::function throws, so an empty action is skipped.
            if (*completeAction) {
                (*completeAction)();
            }
        });
}

// The two-stage card flight.
void DoMove(engine::Node& node, glm::vec3 firstEndValue, glm::vec3 secondEndValue, std::function<void()> completeAction)
{
    engine::NodeHandle handle = node.GetHandle();
    // Both legs share one function object: the callbacks copy the pointer, not the function and
    // all it has captured.
    auto action = std::make_shared<std::function<void()>>(std::move(completeAction));
    Tweens().Move(handle, firstEndValue, 1.0f).OnComplete([handle, secondEndValue, action] {
        SecondStage(handle, secondEndValue, action);
    });
}

// Pays by the propType configured at this index; whatever is neither Money nor StepBack counts as
// an added pillar. The index is not checked here, because ShowReward tests it before either of its
// calls.
void Credit(Domain::GameModel& model, const Config::GameConfig& config, int index, int count)
{
    const E_PropType type = config.giftInfos[static_cast<std::size_t>(index)].propType;
    if (type == E_PropType::Money) {
        Domain::Counters::Add(model.Cash, count);
    } else if (type == E_PropType::StepBack) {
        Domain::Counters::Add(model.stepBackCount, count);
    } else {
        Domain::Counters::Add(model.addPillarCount, count);
    }
    SaveAndNotify(model);
}

// A card's second leg ends on the button that counts what it brings; with that button hidden (no spare column on
// this board) the card stays where it showed its count, in sight, and shrinks away there.
template <class Target> glm::vec3 Landing(const Target* button, glm::vec3 firstStop)
{
    const engine::Node* node = nullptr;
    // Target is either a component, whose node has to be fetched, or a node itself. The branch
    // that does not fit the type is dropped at compile time.
    if constexpr (std::is_base_of_v<engine::Component, Target>) {
        node = button != nullptr ? &button->GetNode() : nullptr;
    } else {
        node = button;
    }
    return node != nullptr && node->ActiveInHierarchy() ? PositionOf(node) : firstStop;
}

} // namespace

void GamePlayGifts::LoadCardTemplate()
{
    // A failed load leaves the template unset, so a later call gets past this test and tries
    // again.
    if (_view.RewardItemTemplate || _view._rewardItem.Empty()) {
        return;
    }
    const engine::Handle<GamePlayHudView> view(&_view);
    GamePlaySteps::Loader().LoadAsset<engine::NodeTemplate>(
        _view._rewardItem.address, [view](const engine::AssetOperation<engine::NodeTemplate>& operation) {
            if (GamePlayHudView* target = view.Get(); target != nullptr && operation.Succeeded) {
                target->RewardItemTemplate = operation.Result;
            }
        });
}

engine::Task<void> GamePlayGifts::Schedule()
{
    // The view may be gone after the wait below, so the handle and the shared model are taken
    // first, and the code past the wait uses these instead of `_view`.
    const engine::Handle<GamePlayHudView> handle(&_view);
    const std::shared_ptr<Domain::GameModel> shared = _view.Services().model;
    const Domain::GameModel& model = *shared;
    if (model.saveGiftNum <= 0) {
        if (_view._giftReadyAnimator != nullptr) {
            _view._giftReadyAnimator->SetEnabled(false);
        }
        // The box-ready hint stands beside the box art, so it would go on announcing a box already opened.
        SetShown(_view._boxTipRoot, false);
        SetText(_view._nowGiftSchedule, std::to_string(model.levelCompleteNum));
        if (engine::Slider* slider = _view._giftSlider) {
            // Each solved level fills a fifth of the bar: 3 levels give 0.6, 5 give 1.0. The bar's
            // present value doubles as the tween's duration, so an empty bar, with duration 0, is
            // set directly.
            const float target = static_cast<float>(model.levelCompleteNum) * 0.2f;
            const float duration = slider->Value();
            if (duration <= 0.0f) {
                slider->SetValue(target);
            } else {
                GamePlaySteps::TweenSlider(*slider, target, duration);
            }
        }
        co_return;
    }
    SetShown(_view._giftBtn, true);
    SetText(_view._nowGiftSchedule, "5");
    if (_view._giftSlider != nullptr) {
        _view._giftSlider->SetValue(1.0f);
    }
    if (_view._giftReadyAnimator != nullptr) {
        _view._giftReadyAnimator->SetEnabled(true);
    }
    co_await engine::Delay(500);
    // The box may have been opened during the wait, so the count is read again before the hint
    // shows.
    if (GamePlayHudView* later = handle.Get(); later != nullptr && shared->saveGiftNum > 0) {
        SetShown(later->_boxTipRoot, true);
    }
}

// Flies one card for giftInfos[index], then pays `count` and runs completeAction, in that order.
// An index outside giftInfos is logged, and then nothing is paid and completeAction is not run.
void GamePlayGifts::ShowReward(int index, int count, glm::vec3 firstEndValue, glm::vec3 secondEndValue,
                               std::function<void()> completeAction)
{
    const std::shared_ptr<Domain::GameModel> model = _view.Services().model;
    const Config::GameConfig* config = _view.Services().config;
    const auto& infos = config->giftInfos;
    if (index < 0 || index >= static_cast<int>(infos.size())) {
        engine::EngineLog::Error("GamePlayHudMediator: no reward kind " + std::to_string(index) + " among the " +
                                 std::to_string(infos.size()) + " giftInfos");
        return;
    }
    engine::Node* parent = _view._openGiftObjectParent != nullptr ? _view._openGiftObjectParent : &_view.GetNode();
    engine::Node* card =
        _view.RewardItemTemplate ? _view.RewardItemTemplate->SpawnOne(_view.GetNode().GetWorld(), parent) : nullptr;
    if (card == nullptr) {
        // Without the card art the reward is still paid.
        engine::EngineLog::Error("GamePlayHudMediator: the reward card template \"" + _view._rewardItem.address +
                                 "\" is not loaded; the reward is credited without its card");
        Credit(*model, *config, index, count);
        if (completeAction) {
            completeAction();
        }
        return;
    }
    const Config::GiftInfo& info = infos[static_cast<std::size_t>(index)];
    // A card without this component still flies and pays; it is just not filled in.
    if (RewardItem* item = card->GetComponent<RewardItem>()) {
        item->ShowReward(info.rewardBg, info.rewardIcon, count, info.propType);
    }
    engine::NodeHandle cardHandle = card->GetHandle();
    // The model is kept alive by its shared pointer, but config is captured as a plain pointer and
    // has to outlive the flight.
    DoMove(*card, firstEndValue, secondEndValue,
           [model, config, index, count, cardHandle, completeAction = std::move(completeAction)] {
               if (engine::Node* node = cardHandle.Get()) {
                   node->GetWorld().Destroy(node);
               }
               Credit(*model, *config, index, count);
               if (completeAction) {
                   completeAction();
               }
           });
}

void GamePlayGifts::CloseGiftBox(glm::vec3 giftPosition)
{
    if (_view._gift != nullptr) {
        // Back to where and as large as it stood before it flew out: the scene sets its size, not this code.
        _view._gift->SetPosition(giftPosition);
        _view._gift->SetLocalScale(_restScale);
    }
    SetShown(_view._closeGift, true);
    SetShown(_view._openGift, false);
    _view.GiftOpening = false;
    Schedule();
    _view.Tips().ShowShopTip();
}

// Makes one draw per waiting box and adds up equal kinds, so two boxes that draw 1 and 2 step
// backs give a single card showing 3. With no giftDatas there are no draws, and the coins are
// still paid.
void GamePlayGifts::OpenGiftBox(glm::vec3 giftPosition)
{
    SetShown(_view._closeGift, false);
    SetShown(_view._openGift, true);
    const GamePlayHudServices& services = _view.Services();
    Domain::GameModel& model = *services.model;
    const auto& gifts = services.config->giftDatas;
    const int boxes = model.saveGiftNum;
    int stepBack = 0;
    int addPillar = 0;
    for (int i = 0; i < boxes && !gifts.empty(); ++i) {
        // The upper bound has to be exclusive, since gifts.size() itself is not a valid index.
        const Config::GiftData& drawn =
            gifts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(gifts.size())))];
        if (drawn.propTypes == E_PropType::StepBack) {
            stepBack += drawn.propNum;
        } else if (drawn.propTypes == E_PropType::AddPillar) {
            addPillar += drawn.propNum;
        }
    }
    if (stepBack > 0) {
        // A step-back card flying alone takes the add-pillar card's stop; its own is used when
        // both fly.
        const glm::vec3 first =
            addPillar > 0 ? PositionOf(_view._stepBackInitPos) : PositionOf(_view._addPillarInitPos);
        // The literal indices 0, 1 and 2 rely on the order of giftInfos: add pillar, step back,
        // money. Credit pays by the type found there, so reordering the config changes what is
        // paid.
        ShowReward(1, stepBack, first, Landing(_view._stepBackButton, first), {});
    }
    if (addPillar > 0) {
        const glm::vec3 first = PositionOf(_view._addPillarInitPos);
        ShowReward(0, addPillar, first, Landing(_view._addPillarButton, first), {});
    }
    const engine::Handle<GamePlayHudView> view(&_view);
    const glm::vec3 coinsFirst = PositionOf(_view._coinInitPos);
    // The coin card is dealt whatever the draws gave, so it is the one that carries the closing of
    // the box.
    ShowReward(2, boxes * services.config->GiftMoneyCount, coinsFirst, Landing(_view._cashIcon, coinsFirst),
               [view, giftPosition] {
                   if (GamePlayHudView* shown = view.Get()) {
                       shown->Gifts().CloseGiftBox(giftPosition);
                   }
               });
    model.saveGiftNum = 0;
}

void GamePlayGifts::OnGiftBtnClick()
{
    // GiftOpening stays set from here until CloseGiftBox, so a second click cannot take a position
    // or scale from the middle of the flight as the one to restore.
    if (_view.Services().model->saveGiftNum <= 0 || _view.GiftOpening || _view._gift == nullptr) {
        return;
    }
    _view.GiftOpening = true;
    engine::Node& gift = *_view._gift;
    const glm::vec3 giftPosition = gift.Position();
    _restScale = gift.LocalScale();
    engine::NodeHandle handle = gift.GetHandle();
    const engine::Handle<GamePlayHudView> view(&_view);
    Tweens()
        .Move(handle, PositionOf(_view._giftTrans), 1.0f)
        .OnStart([handle] { Tweens().Scale(handle, glm::vec3(1.0f), 1.0f); })
        .OnComplete([view, giftPosition] {
            if (GamePlayHudView* shown = view.Get()) {
                shown->Gifts().OpenGiftBox(giftPosition);
            }
        });
}

void GamePlayGifts::OnSubscriptionGetRewardBtnClick()
{
    // One flight pays once; the reward is never paid twice.
    const std::shared_ptr<Domain::GameModel> model = _view.Services().model;
    if (_view.SubscriptionRewarding || model->SubscriptionFlag == 1) {
        return;
    }
    _view.SubscriptionRewarding = true;
    const engine::Handle<GamePlayHudView> view(&_view);
    CoinFlight::Play(PositionOf(_view._subscriptionTipObj), PositionOf(_view._coinMoveEnd), 15, [view, model] {
        // The model is paid and saved before the view is looked up, so the reward does not depend
        // on the panel still being there. The flag and the coins go into the same save.
        model->SubscriptionFlag = 1;
        Domain::Counters::Add(model->Cash, 500);
        SaveAndNotify(*model);
        if (GamePlayHudView* shown = view.Get()) {
            SetShown(shown->_subscriptionTipObj, false);
            SetShown(shown->_subscriptionRedDotObj, false);
            shown->SubscriptionRewarding = false;
        }
    });
}

} // namespace Game::UI::Hud
