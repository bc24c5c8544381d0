/*
 * Plays with the in-game panel as a player would and compares what it shows with the live and the
 * saved model. Play boots from a prepared model, lets the test adjust the configuration, presses
 * start and leaves the game in its play state; View and Model are usable only after that. Video
 * rewards are driven by hand, by taking the waiting callback from VideoAdManager and calling it
 * with the outcome. A test that boots more than once drops the runtime and resets the game data in
 * between.
 */
#include "FlowFixture.hpp"
#include "PlayerRecords.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/components/NoticeTip.hpp"
#include "game/config/GameConfig.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/widget/CashEnoughTipWidget.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Animator.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>

namespace {

using Game::VideoAdManager;
using Game::UI::Hud::GamePlayHudView;

class GamePlayHudTest : public gs::test::FlowFixture {
protected:
    // Only clears the game data and boots nothing, because each test boots with a model of its own
    // through Play.
    void SetUp() override { GameDataManager::ResetForTests(); }

    // Starts at `model` and, after `configure` has adjusted the configuration, presses start.
    template <class F> void Play(const Game::Domain::GameModel& model, F configure)
    {
        Boot(&model);
        Frames(10);
        // The configuration can be reached only once the root context exists, and it is changed
        // before the start press so that the panel opens with the adjusted values.
        configure(*Root()->Get<Game::Config::GameConfig>());
        engine::EventSystem::FindButton("startBtn")->Press();
        Frames(10);
        ASSERT_EQ(CurrentState(), "Game.States.GamePlayState");
    }
    void Play(const Game::Domain::GameModel& model)
    {
        Play(model, [](Game::Config::GameConfig&) {});
    }

    static Game::Domain::GameModel ModelAt(int level, int cash) { return gs::test::PlayingModelAt(level, cash); }

    // Dereferenced unchecked, so the panel must exist. The reference dies with the runtime, and a
    // test that boots again has to fetch a new one.
    GamePlayHudView& View() const { return *runtime->World().FindObjectOfType<GamePlayHudView>(true); }
    Game::Domain::GameModel& Model() const { return *Root()->Get<Game::Managers::GameManager>()->Model; }
    // Looks at the node's own switch, not at its parents', and counts a null as not shown.
    bool Shown(const engine::Node* node) const { return node != nullptr && node->ActiveSelf(); }
    template <class C> bool Shown(const C* component) const
    {
        return component != nullptr && component->GetNode().ActiveSelf();
    }
    // Fails when the button is missing or when Press returns false, so a refused press cannot pass
    // for one that worked.
    void Press(engine::Button* button) { ASSERT_TRUE(button != nullptr && button->Press()); }
    bool Logged(const std::string& text) const
    {
        for (const auto& line : log.Lines()) {
            // The whole line has to match, not a part of it.
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GamePlayHudTest, ShowWritesTheCaptionCountsAndMarkers)
{
    Game::Domain::GameModel model = ModelAt(3, 120);
    // With no uses left on either button, both must show their ad markers.
    model.stepBackCount = 0;
    model.addPillarCount = 0;
    Play(model);
    GamePlayHudView& view = View();
    EXPECT_EQ(view._lvlText->GetText(), "Level3");
    EXPECT_EQ(view._cashText->GetText(), "120");
    EXPECT_EQ(view._stepBackCountText->GetText(), "0");
    EXPECT_TRUE(Shown(view._stepBackAdObj));
    EXPECT_TRUE(Shown(view._addPillarAdObj));
    EXPECT_FALSE(Shown(view._addPillarCountText)) << "the add-pillar count hides at 0, the step-back count does not";
    EXPECT_TRUE(Shown(view._stepBackCountText));
    EXPECT_FALSE(Shown(view._settingsButton));
    EXPECT_FALSE(Shown(view._addPillarButton)) << "level 3 has no spare column to grow (level 4's: see below)";
}

TEST_F(GamePlayHudTest, LastStepBackShowsTheAdMarkerAndAWatchedVideoGivesFive)
{
    Game::Domain::GameModel model = ModelAt(1, 0);
    model.stepBackCount = 1;
    Play(model);
    GamePlayHudView& view = View();
    Press(view._stepBackButton);
    EXPECT_EQ(Model().stepBackCount, 1) << "no move yet: nothing is taken";
    EXPECT_EQ(VideoAdManager::Instance->callBack, nullptr);

    // Set in the live model behind the panel's back, so the next press finds nothing left and has
    // to ask for a video.
    Model().stepBackCount = 0;
    Press(view._stepBackButton);
    ASSERT_NE(VideoAdManager::Instance->callBack, nullptr) << "no use left: a video is asked for";
    auto callback = VideoAdManager::Instance->callBack;
    // The slot is emptied before the outcome is delivered, and the copy is kept so that both
    // outcomes can be tried on one request.
    VideoAdManager::Instance->callBack = nullptr;
    // False stands for a video closed early: it is logged and gives nothing. The later call with
    // true brings 0 up to 5, in the live model, in the save and on the button.
    callback(false);
    EXPECT_EQ(Model().stepBackCount, 0);
    EXPECT_TRUE(Logged("【点击行为数据上报】：点击回退一步_广告提前关闭"));
    callback(true);
    EXPECT_EQ(Model().stepBackCount, 5);
    EXPECT_EQ(SavedModel().stepBackCount, 5);
    EXPECT_EQ(view._stepBackCountText->GetText(), "5");
    EXPECT_FALSE(Shown(view._stepBackAdObj));
    EXPECT_TRUE(Logged("【点击行为数据上报】：点击回退一步_广告播放完成，增加步子：5"));
}

TEST_F(GamePlayHudTest, ShopTipNeedsTheLevelTheCoinsAndSomethingToBuy)
{
    struct Case {
        int level, cash;
        bool due;
    };
    // One earlier buy at the shipped step of 250: the shop asks 750, so 700 coins must not be invited.
    const Case cases[] = {{2, 100000, false}, {3, 700, false}, {3, 749, false}, {3, 750, true}};
    // The cases try each condition by itself: 100000 coins do not help on level 2, 749 is one coin
    // short of 500 + 1 * 250 = 750, and 750 is just enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.cash));
        Game::Domain::GameModel model = ModelAt(c.level, c.cash);
        model.SkipFactor = 1;
        model.BackGroundFactor = 0;
        Play(model, [](Game::Config::GameConfig& config) {
            config.ShopItemStartBuyCoin = 500;
            // The rise is checked rather than set, because the prices in the table hold only for
            // this shipped value.
            ASSERT_EQ(config.ShopItemBuyAddCoin, 250);
        });
        Frames(5);
        GamePlayHudView& view = View();
        ASSERT_NE(view._cashEnoughTipWidget, nullptr) << "the tip widget loads while the panel is up";
        EXPECT_EQ(Shown(view._cashEnoughTipWidget), c.due);
        EXPECT_EQ(Shown(view._shopRedDotObj), c.due);
        // The old game has to go before the data is reset and the next case boots; the view
        // reference above is invalid from here on.
        runtime.reset();
        GameDataManager::ResetForTests();
    }
}

// The go-to-shop tip and the subscription tip close when a tap anywhere ends, the board included, and the tap
// still does its own work there; the shop tip shows once a level, not again after it was closed.
TEST_F(GamePlayHudTest, TipsCloseOnATapAnywhereAndTheShopTipShowsOnceALevel)
{
    // The second random buy costs the start price and one step of the configuration's rise.
    Game::Domain::GameModel model = ModelAt(5, 350);
    // One earlier buy makes the price 100 + 1 * 250 = 350, exactly the coins held, so the tip is
    // due from the start.
    model.SkipFactor = 1;
    model.BackGroundFactor = 0;
    Play(model, [](Game::Config::GameConfig& config) {
        config.ShopItemStartBuyCoin = 100;
        config.ShopItemBuyAddCoin = 250;
    });
    Frames(5);
    GamePlayHudView& view = View();
    ASSERT_TRUE(Shown(view._cashEnoughTipWidget));
    // Given as fractions of the screen, so the spot keeps its relative place at any size.
    const glm::vec2 corner(engine::Screen::Width() * 0.9f, engine::Screen::Height() * 0.3f);
    engine::Input::Current()->Tap(corner);
    Frames(2);
    EXPECT_FALSE(Shown(view._cashEnoughTipWidget));
    // Asks for the tip directly with the coins still enough, so only the once-a-level rule can
    // keep it hidden.
    view.Tips().ShowShopTip();
    EXPECT_FALSE(Shown(view._cashEnoughTipWidget)) << "once a level";
    EXPECT_TRUE(Shown(view._shopRedDotObj)) << "the shop's dot still says there is something to buy";

    Press(view._subscriptionBtn);
    // Frames must run here, because the tip closes at the end of a tap: they show that the opening
    // press is not taken for a closing one.
    Frames(2);
    ASSERT_TRUE(Shown(view._subscriptionTipObj)) << "the tap that opened it does not close it";
    engine::Input::Current()->Tap(corner);
    Frames(2);
    EXPECT_FALSE(Shown(view._subscriptionTipObj));
    EXPECT_EQ(Model().Cash, 350) << "closed, not paid";
}

// Share and a step back with nothing to undo change nothing, and say so in a short line that goes away again.
TEST_F(GamePlayHudTest, ButtonsThatDoNothingElseAnswerWithAShortLine)
{
    Play(ModelAt(5, 0));
    GamePlayHudView& view = View();
    ASSERT_NE(view._noticeTip, nullptr);
    // Gives an empty string when the line is hidden or has no text, so one comparison covers both
    // its wording and whether it is visible.
    const auto notice = [this, &view] {
        const auto* text = view._noticeTip->GetNode().GetComponentInChildren<engine::Text>();
        return Shown(view._noticeTip) && text != nullptr ? text->GetText() : std::string();
    };
    EXPECT_EQ(notice(), "");
    Press(view._stepBackButton);
    EXPECT_EQ(notice(), "还没有可以回退的步子");
    EXPECT_EQ(Model().stepBackCount, 5) << "nothing was spent";
    // Two seconds at 60 frames per second, by which time the line has to be gone.
    Frames(120);
    EXPECT_EQ(notice(), "") << "the line goes away by itself";
    Press(view._shareButton);
    EXPECT_EQ(notice(), "分享功能暂未开放");
}

TEST_F(GamePlayHudTest, GiftBarFillsToFourFifthsThenShowsAReadyBox)
{
    Game::Domain::GameModel model = ModelAt(3, 0);
    // Four finished levels of the five a box needs: 4 / 5 = 0.8 on the bar.
    model.levelCompleteNum = 4;
    Play(model);
    GamePlayHudView& view = View();
    EXPECT_EQ(view._nowGiftSchedule->GetText(), "4");
    EXPECT_FLOAT_EQ(view._giftSlider->Value(), 0.8f) << "from an empty bar the value is set at once";
    EXPECT_FALSE(view._giftReadyAnimator->Enabled());
    runtime.reset();

    // A waiting box fills the bar by itself: with no finished levels towards the next one, the
    // text still reads 5 and the bar 1.0.
    model.levelCompleteNum = 0;
    model.saveGiftNum = 1;
    GameDataManager::ResetForTests();
    Play(model);
    GamePlayHudView& ready = View();
    EXPECT_EQ(ready._nowGiftSchedule->GetText(), "5");
    EXPECT_FLOAT_EQ(ready._giftSlider->Value(), 1.0f);
    EXPECT_TRUE(ready._giftReadyAnimator->Enabled());
    EXPECT_TRUE(Shown(ready._giftBtn));
    // Forty frames are about 0.67 s, enough for the half-second delay of the hint to run out.
    Frames(40);
    EXPECT_TRUE(Shown(ready._boxTipRoot)) << "the hint follows half a second later";
}

TEST_F(GamePlayHudTest, TwoWaitingBoxesPayTwiceAndASecondTapIsIgnored)
{
    Game::Domain::GameModel model = ModelAt(3, 10);
    model.saveGiftNum = 2;
    Play(model, [](Game::Config::GameConfig& config) {
        // With giftDatas empty, each box pays GiftMoneyCount, which makes the sum predictable: 10
        // + 2 * 50 = 110.
        config.giftDatas.clear();
        config.GiftMoneyCount = 50;
    });
    GamePlayHudView& view = View();
    Press(view._giftBtn);
    Frames(10);
    // Ten frames later the first opening is still under way. The button itself accepts this press,
    // so it is the panel that has to ignore it; the total of 110 shows that it paid nothing extra.
    Press(view._giftBtn);
    Frames(300);
    EXPECT_EQ(Model().Cash, 110);
    EXPECT_EQ(SavedModel().Cash, 110);
    EXPECT_EQ(Model().saveGiftNum, 0);
    EXPECT_EQ(view._nowGiftSchedule->GetText(), "0");
    EXPECT_TRUE(Shown(view._closeGift));
    EXPECT_FALSE(Shown(view._openGift));
    EXPECT_EQ(view._cashText->GetText(), "110");
}

// The hint must go whether the box is opened before it appeared or after.
TEST_F(GamePlayHudTest, BoxReadyHintGoesWithTheOpenedBox)
{
    // Play has already run ten frames since the start press. With 0 more the box is opened before
    // the half-second hint is due; with 40 more the hint is already up.
    for (int framesBeforeTap : {0, 40}) {
        SCOPED_TRACE(framesBeforeTap);
        Game::Domain::GameModel model = ModelAt(3, 0);
        model.saveGiftNum = 1;
        Play(model, [](Game::Config::GameConfig& config) { config.giftDatas.clear(); });
        GamePlayHudView& view = View();
        Frames(framesBeforeTap);
        Press(view._giftBtn);
        Frames(300);
        ASSERT_EQ(Model().saveGiftNum, 0);
        EXPECT_FALSE(Shown(view._boxTipRoot));
        runtime.reset();
        GameDataManager::ResetForTests();
    }
}

TEST_F(GamePlayHudTest, ChallengeInvitationOnceOnLevelFiveAfterTheDelay)
{
    Play(ModelAt(5, 0));
    GamePlayHudView& view = View();
    Frames(120);
    EXPECT_FALSE(Shown(view._specialLevelChallengeTipObj)) << "2 s after showing";
    Frames(60);
    ASSERT_TRUE(Shown(view._specialLevelChallengeTipObj));
    EXPECT_EQ(view._specialTipText->GetText(), "参加收集挑战，可以获得大量金币哦！");
    Press(view._specialLevelChallengeTipObj->GetComponent<engine::Button>());
    EXPECT_FALSE(Shown(view._specialLevelChallengeTipObj)) << "a tap closes it";
    // More than three seconds, longer than the first wait, so an invitation that had been
    // scheduled again would have appeared by now.
    Frames(200);
    EXPECT_FALSE(Shown(view._specialLevelChallengeTipObj)) << "once per run";
}

TEST_F(GamePlayHudTest, SubscriptionPaysOnceAndItsButtonStaysAway)
{
    Play(ModelAt(5, 0));
    GamePlayHudView& view = View();
    Press(view._subscriptionBtn);
    ASSERT_TRUE(Shown(view._subscriptionTipObj)) << "the subscription button opens its tip";
    Press(view._subscriptionGetRewardBtn);
    // Pressed directly and without a check on the result, because this second press may be
    // refused. Starting from 0 coins, a total of 500 means that one reward was paid.
    view._subscriptionGetRewardBtn->Press();
    Frames(120);
    EXPECT_EQ(Model().Cash, 500);
    EXPECT_EQ(Model().SubscriptionFlag, 1);
    EXPECT_FALSE(Shown(view._subscriptionTipObj));
    EXPECT_FALSE(Shown(view._subscriptionRedDotObj));
}

// Level 4 ends with a spare column that starts with no segment.
TEST_F(GamePlayHudTest, WatchedVideosGrowTheSpareColumnUntilTheFourthSegmentHidesTheButton)
{
    Game::Domain::GameModel model = ModelAt(4, 0);
    // Without a use in stock each press has to ask for a video, which lets the loop grow the
    // column one segment at a time.
    model.addPillarCount = 0;
    Play(model);
    GamePlayHudView& view = View();
    auto* board = runtime->World().FindObjectOfType<Game::Level::LevelView>();
    ASSERT_NE(board, nullptr);
    Game::Level::ColumnController* spare = board->Columns().back();
    ASSERT_EQ(spare->columnState, Game::Level::EColumnState::Spare);
    ASSERT_TRUE(spare->pillars.empty());
    ASSERT_TRUE(Shown(view._addPillarButton));

    for (int segments = 1; segments <= 4; ++segments) {
        SCOPED_TRACE(segments);
        Press(view._addPillarButton);
        ASSERT_NE(VideoAdManager::Instance->callBack, nullptr) << "no use left: a video is asked for";
        auto callback = VideoAdManager::Instance->callBack;
        // Cleared on each pass, so a callback found on the next one proves that the new press made
        // a new request.
        VideoAdManager::Instance->callBack = nullptr;
        callback(true);
        EXPECT_EQ(static_cast<int>(spare->pillars.size()), segments) << "the watched video adds a segment at once";
        // The reward goes straight into the column and is not kept as a use, so the count stays 0
        // and the ad marker stays on.
        EXPECT_EQ(Model().addPillarCount, 0);
        EXPECT_FALSE(Shown(view._addPillarCountText));
        EXPECT_TRUE(Shown(view._addPillarAdObj));
        EXPECT_EQ(Shown(view._addPillarButton), segments < 4);
    }
    EXPECT_TRUE(Logged("【点击行为数据上报】：点击增加柱子_广告播放完成"));

    Game::UI::Hud::GamePlayHudMediator* hud = nullptr;
    for (const auto& mediator : Root()->Get<Game::Managers::HudManager>()->AdditionalHuds()) {
        // Keeps the first mediator of the wanted type; the cast gives null for the others and the
        // search goes on.
        hud = hud != nullptr ? hud : dynamic_cast<Game::UI::Hud::GamePlayHudMediator*>(mediator.get());
    }
    ASSERT_NE(hud, nullptr);
    // The column already has four segments and its button is hidden, so it is this call that shows
    // it again.
    hud->SetBtnPosition(board->GetAddPillarBtnScreenPoint());
    EXPECT_TRUE(Shown(view._addPillarButton)) << "a new layout places and shows the button again";
}

} // namespace
