/*
 * Drives the level-complete panel from its opening to the next level. Show fills the texts, picks
 * an emoji and a tip, subscribes the close button and counts the reward up with a tween. A tap on
 * that button settles the count, reports the finished level, moves the model on and saves it, then
 * starts the coin flight and switches the game state. The flight's end leads to OnCoinsLanded,
 * which hides the panel; m_CloseBtnIsClick blocks further taps in between.
 */
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"

#include "game/config/GameConfig.hpp"
#include "game/config/Lang.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/Announcer.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/PoolManager.hpp"
#include "game/ui/hud/common/CoinFlight.hpp"
#include "game/ui/hud/common/CoinItem.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Random.hpp>
#include <engine/core/Node.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/time/Clock.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Game::UI::Hud {

namespace {

using HudNodes::PositionOf;

int SecondsSinceStartup()
{
    return static_cast<int>(engine::Clock::Current().RealtimeSinceStartup());
}

// The coins land on the in-level coin counter, which the next level shows again while they fly and which counts
// them; the panel's own point stands in only for a scene without that counter.
glm::vec3 CoinLanding(const GameView* gameView, engine::RectTransform* fallback)
{
    if (gameView != nullptr) {
        for (BaseHud* hud : gameView->AllHuds()) {
            // Other panels give null here, and the null passes through the next two checks, so the
            // search simply moves on.
            auto* play = dynamic_cast<GamePlayHudView*>(hud);
            engine::Node* icon = play != nullptr ? play->CashIcon() : nullptr;
            if (auto* rect = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr) {
                // Laid out now: the counter's panel may be between showings and not placed since the screen changed.
                rect->Refresh();
                return PositionOf(icon);
            }
        }
    }
    return PositionOf(fallback);
}

} // namespace

void LevelCompleteHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&LevelCompleteHudMediator::_gameManager, &LevelCompleteHudMediator::_gameStateManager,
              &LevelCompleteHudMediator::_gameView, &LevelCompleteHudMediator::_config,
              &LevelCompleteHudMediator::_hudManager>();
}

void LevelCompleteHudMediator::Show()
{
    engine::Button* close = _view->CloseButton();
    // Checked before anything is counted or subscribed: the step to the next level starts from
    // this button, while the other widgets may be absent and are skipped.
    if (close == nullptr) {
        throw std::logic_error("LevelCompleteHudView: no close button is set in the scene");
    }
    _view->SetModel(_gameManager->Model.get());
    SetLvlCompleteText();
    Managers::Announcer::Raise(Managers::Announcer::LevelComplete(_gameManager->Model->Level, _rewardCoinCount));
    if (engine::Text* next = _view->NextText()) {
        next->SetText(std::string(Config::Lang::NextDesc()));
    }
    if (engine::Text* earned = _view->EarnedText()) {
        earned->SetText(std::string(Config::Lang::EarnedDesc()));
    }
    _cashPopupAnchor = glm::vec2(0.5f, 0.4f);
    _view->SetCashLvlPopupAnchor(_cashPopupAnchor);
    close->GetNode().SetActive(false);

    // The member keeps the count from before this showing while the stored one goes up: with 4
    // stored, it holds 4 and 5 is saved.
    _numberOfLvlCompletions = Domain::GameModel::LoadNumberOfHudOpenings();
    Domain::GameModel::SaveNumberOfHudOpenings(Domain::Counters::Sum(_numberOfLvlCompletions, 1));

    if (engine::Node* root = _view->LevelCompleteRoot()) {
        // Kept so that the close tap can put the root back where it stood at opening.
        levelCompleteRootOldPos = root->LocalPosition();
    }
    close->GetNode().SetActive(true);
    close->onClick.AddListener(engine::Delegate<void()>::Bind<&LevelCompleteHudMediator::OnCloseButtonClick>(this));
    ShowLevelCompleteTipText();

    // The level's reward, not the total the HUD's counter shows, counts up under "已挣得".
    ShowEarned(0.0f);
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        // The tween reads and writes _earned, going evenly from 0 to 50 in 0.8 seconds, so about
        // 25 shows after 0.4. Both lambdas hold this mediator, so the tween must be killed before
        // the mediator goes.
        _earnedCount = tweens->Float([this] { return _earned; }, [this](float value) { ShowEarned(value); },
                                     static_cast<float>(_rewardCoinCount), EarnedCountSeconds);
        _earnedCount.SetEase(engine::Ease::Linear);
    } else {
        ShowEarned(static_cast<float>(_rewardCoinCount));
    }
}

void LevelCompleteHudMediator::ShowEarned(float coins)
{
    _earned = coins;
    if (engine::Text* text = _view->CashText()) {
        // The cast cuts off the fraction; the small offset keeps a rounding error from costing a
        // coin: 49.9995 shows as 50, while 49.5 still shows as 49.
        text->SetText(std::to_string(static_cast<int>(coins + 0.001f)));
    }
}

void LevelCompleteHudMediator::Hide()
{
    // Stops the count first, since its lambdas use this mediator and its view, and the mediator
    // may be dropped after hiding.
    _earnedCount.Kill();
    if (engine::Button* close = _view->CloseButton()) {
        close->onClick.RemoveListener(
            engine::Delegate<void()>::Bind<&LevelCompleteHudMediator::OnCloseButtonClick>(this));
    }
}

void LevelCompleteHudMediator::SetLvlCompleteText()
{
    std::vector<engine::NodeHandle>& slots = _view->EmojiObjs();
    const std::vector<std::string>& emojis = _config->EmojiList;
    // Only slots with a list entry can show one: drawing among the others showed nothing.
    const std::size_t usable = std::min(slots.size(), emojis.size());
    if (usable == 0) {
        return;
    }
    // The upper bound is exclusive: with 6 slots and 4 list entries, 0 to 3 can be drawn, which is
    // a valid index in both.
    const int index = engine::Random::Range(0, static_cast<int>(usable));
    const auto slot = static_cast<std::size_t>(index);
    // An earlier showing already filled this slot, so its instance is switched on again instead of
    // being loaded anew.
    if (engine::Node* filled = slots[slot].Get()) {
        filled->SetActive(true);
        curEmojiIndex = index;
        return;
    }
    // Set whether or not the copy ever arrives; OnCoinsLanded checks the slot's handle before it
    // touches the emoji.
    curEmojiIndex = index;
    // The view outlives this mediator; the instance is kept in its slot for later showings.
    const engine::Handle<engine::Component> view = _view->GetHandle();
    Managers::ResManager::Instance().LoadAssetSync<engine::NodeTemplate>(
        Managers::ResType::Prefab, emojis[slot], [view, slot](bool, std::shared_ptr<const engine::NodeTemplate> emoji) {
            // A destroyed view and a failed load both end up as null here. The size is checked
            // again because SetEmojiObjs can replace the slots while the load is running.
            auto* target = dynamic_cast<LevelCompleteHudView*>(view.Get());
            if (target == nullptr || emoji == nullptr || slot >= target->EmojiObjs().size()) {
                return;
            }
            // Two showings may have asked for the same slot before the first copy arrived.
            if (target->EmojiObjs()[slot].IsValid()) {
                return;
            }
            engine::Node* parent = target->EmojiParentRoot();
            engine::Node* copy = emoji->SpawnOne(target->GetNode().GetWorld(), parent);
            if (copy == nullptr) {
                return;
            }
            copy->SetActive(true);
            target->EmojiObjs()[slot] = copy->GetHandle();
        });
}

void LevelCompleteHudMediator::ShowLevelCompleteTipText()
{
    const std::vector<std::string>& tips = _config->LevelCompleteTips;
    engine::Text* text = _view->LevelCompleteText();
    if (tips.empty() || text == nullptr) {
        return;
    }
    text->SetText(tips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))]);
}

void LevelCompleteHudMediator::OnCloseButtonClick()
{
    if (m_CloseBtnIsClick) {
        return;
    }
    m_CloseBtnIsClick = true;
    // A tap during the count jumps straight to the full reward, so no half-counted figure stays on
    // the panel.
    _earnedCount.Kill();
    ShowEarned(static_cast<float>(_rewardCoinCount));

    Domain::GameModel& model = *_gameManager->Model;
    int next = Domain::Counters::Sum(model.TrulyLevel, 1);
    // Past the last level the player starts another pass: with LevelMax at 100, finishing 100
    // gives 101, so playerPassNum goes up and play continues at levelLoopId.
    if (next > _config->LevelConfig.LevelMax) {
        Domain::Counters::Add(model.playerPassNum, 1);
        next = _config->levelLoopId;
    }
    const int level = model.Level;

    GameDataManager& data = GameDataManager::Instance();
    // Taken before the reports, as both the level report and the total play time below use it.
    data.CurNextLevelBtnClickTime = SecondsSinceStartup();
    ReportManager& reports = ReportManager::Instance();
    reports.ReportLevelInfo(model.Level, data.CurLevelEnterTime, data.CurLevelEndTime, data.CurNextLevelBtnClickTime,
                            model.IsFirstDayUser());
    // Widened to 64 bits before subtracting, so the difference cannot overflow an int. Entering at
    // 100 and tapping at 160 adds 60 seconds.
    Domain::Counters::Add(model.totaltime,
                          static_cast<std::int64_t>(data.CurNextLevelBtnClickTime) - data.CurLevelEnterTime);
    // Sent before the model moves on, so it carries the level just finished, though playerPassNum
    // already includes a new pass.
    reports.ReportPlayerInfo(model.firstGameDate, model.Level, model.playerPassNum, model.totaltime,
                             model.playeWatchAdCount, model.SkipCount, model.BackgroundCount, model.SpecialLevelIndex,
                             model.ChallengeTotalCount);
    // Must stay below the reports and the time sum, which still read the level's times from it.
    data.ResetData();

    if (engine::Node* root = _view->LevelCompleteRoot()) {
        root->SetLocalPosition(levelCompleteRootOldPos);
    }
    // Level goes on rising by one after a wrap, while TrulyLevel returns to levelLoopId.
    model.Level = Domain::Counters::Sum(level, 1);
    model.TrulyLevel = next;
    Domain::Counters::Add(model.Cash, _rewardCoinCount);
    // Saved before the flight starts, so neither the reward nor the new level depends on the coins
    // landing.
    model.Save();

    // Read before the flight: with an empty pool it lands at once and closes this panel.
    States::GameStateManager* states = _gameStateManager.Get();
    PlayCoinAnimation(PositionOf(_view->CoinStartTran()), CoinLanding(_gameView.Get(), _view->CoinTargetTran()),
                      RewardCoinFlightLength, WhileShown([this] { OnCoinsLanded(); }));
    states->SwitchToState<States::GameLoadLevelState>();
}

void LevelCompleteHudMediator::OnCoinsLanded()
{
    // The guard and the emoji are settled before the hide, because this mediator may be dropped by
    // it.
    m_CloseBtnIsClick = false;
    if (_view != nullptr && curEmojiIndex >= 0 && static_cast<std::size_t>(curEmojiIndex) < _view->EmojiObjs().size()) {
        if (engine::Node* emoji = _view->EmojiObjs()[static_cast<std::size_t>(curEmojiIndex)].Get()) {
            // Switched off rather than destroyed, so that a later showing drawing the same slot
            // can use it again.
            emoji->SetActive(false);
        }
    }
    _hudManager->HideAdditional<LevelCompleteHudMediator>();
}

engine::Task<void> LevelCompleteHudMediator::PlayCoinAnimation(glm::vec3 startPos, glm::vec3 endPos, int length,
                                                               std::function<void()> onComplete)
{
    return CoinFlight::Play(startPos, endPos, length, std::move(onComplete));
}

} // namespace Game::UI::Hud
