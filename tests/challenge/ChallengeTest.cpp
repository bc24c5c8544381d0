// The timed daily challenge through the real game: entering, the countdown, time-out, leaving and winning.
#include "DrawnQuads.hpp"
#include "FlowFixture.hpp"
#include "PlayerRecords.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/config/GameConfig.hpp"
#include "game/event/EventCenter.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <algorithm>

#include <functional>

namespace {

using Game::VideoAdManager;
using Game::UI::Hud::GamePlayHudView;
using Game::UI::Hud::SpecialLevelTipWidget;

// Compared with the label by plain equality, so any change to the wording on screen has to be made
// here too.
constexpr const char* UsedUp = "今日的次数已用完，可以明天再来哦！";

// Drives the whole game through its buttons. Play boots a model, edits the live configuration and
// starts the numbered level; StartChallenge goes on from there into the challenge. The small
// accessors look objects up again on each call, so tests that reset the runtime and boot a second
// time read the new game and not the old one.
class ChallengeTest : public gs::test::FlowFixture {
protected:
    // The same day as the stamp in ModelAt. With another date here, pressing the challenge button
    // would count as a new day and put SpecialLevelIndex back to 0.
    void SetUp() override { clock.SetLocalTime(engine::DateTime{2026, 3, 2, 12, 0, 0}); }

    // The 40 is the starting cash that the payment checks add to. Stamping the challenge with
    // today's date keeps the SpecialLevelIndex a test sets on the returned model.
    static Game::Domain::GameModel ModelAt(int level)
    {
        Game::Domain::GameModel model = gs::test::PlayingModelAt(level, 40);
        model.firstGameDate = 20260302;
        model.SpecialLevelChallengeTimeStamp = 20260302;
        return model;
    }

    // Boots at `model`, lets `configure` adjust the configuration, and plays the numbered level.
    void Play(const Game::Domain::GameModel& model,
              const std::function<void(Game::Config::GameConfig&)>& configure = nullptr)
    {
        // Booting comes first because the configuration is fetched from the running game; the
        // edits below then land before the start button is pressed.
        Boot(&model);
        Frames(10);
        Game::Config::GameConfig& config = *Root()->Get<Game::Config::GameConfig>();
        // Set before `configure` runs, so a test can still override it. 65 seconds makes the first
        // reading "1:05", which exercises both the minutes and the zero-padded seconds.
        config.SpecialLevels[0].challengeTime = 65;
        if (configure) {
            configure(config);
        }
        engine::EventSystem::FindButton("startBtn")->Press();
        Frames(10);
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_EQ(CurrentState(), "Game.States.GamePlayState");
    }

    // Plays a numbered level, then opens the start panel and starts the challenge.
    void StartChallenge(const Game::Domain::GameModel& model,
                        const std::function<void(Game::Config::GameConfig&)>& configure = nullptr)
    {
        Play(model, configure);
        Press(View()._specialModelBtn);
        ASSERT_TRUE(Shown(View()._specialLevelOpenTipWidget));
        Press(View()._specialLevelOpenTipWidget->SpecialOpenBtn);
        Frames(10);
        ASSERT_EQ(CurrentState(), "Game.States.GamePlayState");
        // The state name is the same for a numbered level and a challenge, so only the model type
        // shows that the challenge was really entered.
        ASSERT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::SpecialLevel);
    }

    // Dereferenced at once, so it may be called only while a game with a gameplay view is running.
    GamePlayHudView& View() const { return *runtime->World().FindObjectOfType<GamePlayHudView>(true); }
    // Needs an existing widget. The test without the tip's template reads the pointer from the
    // view instead, because there it is null.
    SpecialLevelTipWidget& Tip() const { return *View()._specialLevelTipWidget; }
    Game::Domain::GameModel& Model() const { return *Root()->Get<Game::Managers::GameManager>()->Model; }
    Game::Config::GameConfig& Config() const { return *Root()->Get<Game::Config::GameConfig>(); }
    std::string TimeText() const { return View()._specialLevelProgress->GetText(); }
    // Null counts as not shown, so EXPECT_FALSE(Shown(x)) also passes for an absent object. Only
    // the node's own flag is read: a node under a hidden parent still counts as shown, which is
    // why InvitationTest has the stricter Drawn.
    static bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }
    template <class C> static bool Shown(const C* component)
    {
        return component != nullptr && component->GetNode().ActiveSelf();
    }
    // Requires the button itself to accept the press. It does not prove that the game acted on it:
    // the repeated reward taps pass here and are then ignored by the game.
    static void Press(engine::Button* button) { ASSERT_TRUE(button != nullptr && button->Press()); }
    // Matches a whole line exactly and searches everything since the log was last cleared, so a
    // test that runs several cases has to clear the log between them.
    bool Logged(const std::string& text) const
    {
        for (const auto& line : log.Lines()) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }
    static std::string Report(const std::string& clickType) { return "【点击行为数据上报】：" + clickType; }
    // Runs the countdown on by `seconds` whole seconds, half a second into the next one.
    void RunSeconds(int seconds) { Frames(seconds * 60 + 30); }
    // The video callback the last request left, taken out as the ad service does.
    std::function<void(bool)> TakeVideoCallback()
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(VideoAdManager::Instance->callBack, nullptr) << "a video was asked for";
        auto callback = VideoAdManager::Instance->callBack;
        // Emptied before the caller runs the copy, so the next call proves that a new video was
        // requested and does not pick up the old callback again.
        VideoAdManager::Instance->callBack = nullptr;
        return callback;
    }
    // Broadcasts the game-over event directly, so the tests need not solve the challenge board.
    void Win() { EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver); }
};

// The count shown as remaining is what is really left today (it read two below, "-1" with one left).
TEST_F(ChallengeTest, StartPanelCountsTheChallengesLeftAndMarksAdEntries)
{
    // The expected count is four minus the index: 0 gives "4", 1 gives "3" and 3 gives "1".
    struct Case {
        int index;
        const char* count;
        bool ad;
    };
    // The shipped entries alternate between normal and ad unlocks.
    const Case cases[] = {{0, "4", false}, {1, "3", true}, {3, "1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Game::Domain::GameModel model = ModelAt(5);
        model.SpecialLevelIndex = c.index;
        Play(model);
        Press(View()._specialModelBtn);
        auto* panel = View()._specialLevelOpenTipWidget;
        ASSERT_TRUE(Shown(panel));
        EXPECT_EQ(panel->challengeNumText->GetText(), c.count);
        EXPECT_EQ(Shown(panel->adTip), c.ad);
        EXPECT_EQ(Shown(panel->normalNumTip), !c.ad);
        Press(panel->closeBtn);
        EXPECT_FALSE(Shown(panel)) << "the close button hides the panel";
        // Ends this game so that the next case boots from its own model. `panel` and anything else
        // taken from the view must not be used after this.
        runtime.reset();
    }
}

TEST_F(ChallengeTest, UsedUpDayAnswersWithTheTipUntilTheDateChanges)
{
    Game::Domain::GameModel model = ModelAt(5);
    // One past the last of the day's four challenges, whose indices run from 0 to 3.
    model.SpecialLevelIndex = 4;
    Play(model);
    GamePlayHudView& view = View();
    Press(view._specialModelBtn);
    EXPECT_FALSE(Shown(view._specialLevelOpenTipWidget));
    // The same bubble and label also carry the invitation, so the text has to be checked as well
    // as the visibility.
    ASSERT_TRUE(Shown(view._specialLevelChallengeTipObj));
    EXPECT_EQ(view._specialTipText->GetText(), UsedUp);
    Press(view._specialLevelChallengeTipObj->GetComponent<engine::Button>());
    EXPECT_FALSE(Shown(view._specialLevelChallengeTipObj)) << "a tap closes the tip";

    // The date changes while the game is running. The press that follows has to notice it, start
    // again at index 0, save the new stamp and open the panel in place of the tip.
    clock.SetLocalTime(engine::DateTime{2026, 3, 3, 8, 0, 0});
    Press(view._specialModelBtn);
    EXPECT_EQ(Model().SpecialLevelIndex, 0);
    EXPECT_EQ(SavedModel().SpecialLevelChallengeTimeStamp, 20260303);
    ASSERT_TRUE(Shown(view._specialLevelOpenTipWidget));
    EXPECT_EQ(view._specialLevelOpenTipWidget->challengeNumText->GetText(), "4");
}

TEST_F(ChallengeTest, StartingLoadsTheChallengeAndShowsItsTimer)
{
    StartChallenge(ModelAt(5));
    GamePlayHudView& view = View();
    EXPECT_TRUE(Logged(Report("点击广告获取收集模式挑战次数_广告播放完成")));
    EXPECT_TRUE(GameDataManager::Instance().IsStartSpecialLevelModel);
    EXPECT_TRUE(Shown(view._backModelBtn));
    EXPECT_FALSE(Shown(view._specialModelBtn));
    EXPECT_FALSE(Shown(view._specialLevelOpenTipWidget));
    EXPECT_TRUE(Shown(view._specialLevelProgressObj));
    EXPECT_FALSE(Shown(view._lvlText));
    EXPECT_EQ(TimeText(), "1:05");
    // 125 frames are a little over two seconds, so 65 has gone down to 63.
    Frames(125);
    EXPECT_EQ(TimeText(), "1:03");
    // The bar is always on its way from the last second's mark to this one's.
    EXPECT_GE(view._specialLevelProgressSlider->Value(), 62.0f / 65.0f);
    EXPECT_LE(view._specialLevelProgressSlider->Value(), 64.0f / 65.0f);
    // This adds 54 * 60 + 30 = 3270 frames to the 125 before, 3395 in all or about 56.6 s. 56
    // whole seconds have been counted and 65 - 56 leaves 9.
    RunSeconds(54);
    EXPECT_EQ(TimeText(), "0:09");
}

TEST_F(ChallengeTest, CountdownDropsThePartOfAFrameBeyondTheSecond)
{
    StartChallenge(ModelAt(5));
    for (int i = 0; i < 4; ++i) {
        // The clock is moved by hand to get frames far longer than those of Frames. Counting from
        // zero, 0.9 and then 1.8 counts one second and drops the 0.8; the next two frames do the
        // same, which gives 65 - 2 = 63. Carrying the rest over would count three seconds out of
        // 3.6. A small remainder left from loading only moves the counts to the first and third
        // frames.
        clock.Advance(0.9);
        runtime->RunFrame();
    }
    EXPECT_EQ(TimeText(), "1:03") << "four frames of 0.9 s count two seconds, not three";
}

// The fronts sleep while nothing is due: a level at rest runs a frame now and then, yet what is timed comes on its
// time, and a press wakes the game at once.
TEST_F(ChallengeTest, ALevelAtRestSleepsYetTheInvitationComesAndGoesOnTime)
{
    Play(ModelAt(5));
    const engine::Node* tip = View()._specialLevelChallengeTipObj;
    const double showAt = View().Challenge().ShowTipTime;
    // ShowTipTime is on the RealtimeSinceStartup scale, so the difference is the wait still to go.
    // The stretches aim at 0.05 s before the tip appears, 0.05 s after it, 0.1 s before it leaves,
    // and then the moment it leaves.
    Paced(showAt - clock.RealtimeSinceStartup() - 0.05);
    EXPECT_FALSE(Shown(tip));
    Paced(0.1);
    ASSERT_TRUE(Shown(tip)) << "shown within a frame of its time";
    Paced(View().Challenge().TipShownSeconds - 0.15);
    EXPECT_TRUE(Shown(tip));
    Paced(0.1);
    EXPECT_FALSE(Shown(tip)) << "gone within a frame of its time";

    // Paced returns how many frames it ran. The bound below allows one frame per idle interval
    // over ten seconds, plus two to spare.
    const int frames = Paced(10.0);
    EXPECT_LE(frames, 10.0 / gs::app::IdlePacing::ShownLimitSeconds + 2) << "a level at rest keeps the game awake";
    runtime->Input().PointerDown(0, {5.0f, 5.0f});
    // A deadline that is not later than now means the next frame is due immediately, without
    // waiting out the idle interval.
    EXPECT_LE(runtime->Loop().NextDeadline(), clock.RealtimeSinceStartup());
    runtime->Input().PointerUp(0, {5.0f, 5.0f});
}

TEST_F(ChallengeTest, TheCountdownKeepsTimeWhenFramesComeOnlyAsTheyAreDue)
{
    StartChallenge(ModelAt(5));
    // Ten whole seconds off 65 leave 55. Because the countdown drops what lies beyond a second,
    // frames that came late would make it lose time, so the loop has to wake close to each second.
    Paced(10.5);
    EXPECT_EQ(TimeText(), "0:55");
}

TEST_F(ChallengeTest, TimeOutOpensThePanelOnceAndAWatchedVideoRestartsFromTheAddedTime)
{
    StartChallenge(ModelAt(5), [](Game::Config::GameConfig& config) {
        config.SpecialLevels[0].challengeTime = 3;
        config.challengAddTime = 30;
    });
    RunSeconds(3);
    SpecialLevelTipWidget& tip = Tip();
    ASSERT_TRUE(Shown(&tip));
    EXPECT_TRUE(tip.isShowFailPanel);
    EXPECT_TRUE(Shown(tip.failObj));
    EXPECT_FALSE(Shown(tip.leaveObj));
    EXPECT_EQ(TimeText(), "0:00");
    // Used as a marker: if the callback is still null half a second later, nothing has opened the
    // panel and set it again.
    tip.closeFailBtnClick = nullptr;
    Frames(30);
    EXPECT_EQ(tip.closeFailBtnClick, nullptr) << "an open time-out panel is not opened again";
    EXPECT_TRUE(Shown(tip.m_EmojiObj_Cry.Get()));

    Press(tip.continueBtn);
    TakeVideoCallback()(false);
    EXPECT_TRUE(Logged(Report("挑战关卡增加游戏时长_失败")));
    EXPECT_TRUE(Shown(&tip)) << "a video closed early leaves the panel open";

    Press(tip.continueBtn);
    TakeVideoCallback()(true);
    EXPECT_TRUE(Logged(Report("挑战关卡增加游戏时长_成功")));
    EXPECT_FALSE(Shown(&tip));
    EXPECT_FALSE(tip.isShowFailPanel);
    // Ends the frame in which the overdue second is taken from the added 30, hence 0:29 and not
    // 0:30.
    Frames(1);
    EXPECT_EQ(TimeText(), "0:29") << "the second that was due while the panel stood open is counted at once";
    // Fifty frames stay short of the next second, so the bar is settling towards 29/30 and has to
    // be above 28/30.
    Frames(50);
    EXPECT_GT(View()._specialLevelProgressSlider->Value(), 28.0f / 30.0f) << "the added time is the full bar";
    // 29.5 s on top of those fifty frames is enough to use up the 29 seconds left.
    RunSeconds(29);
    EXPECT_TRUE(Shown(&tip)) << "the next time-out opens the panel again";
}

TEST_F(ChallengeTest, GivingUpOrAbandoningUsesNoChallenge)
{
    for (const bool timedOut : {true, false}) {
        SCOPED_TRACE(timedOut ? "give up after the time-out" : "abandon");
        Game::Domain::GameModel model = ModelAt(5);
        model.SpecialLevelIndex = 1;
        model.ChallengeTotalCount = 7;
        // The model stands at index 1, so that entry's time is the one to shorten; the 65 seconds
        // set in Play belong to entry 0.
        StartChallenge(model, [](Game::Config::GameConfig& config) { config.SpecialLevels[1].challengeTime = 2; });
        if (timedOut) {
            RunSeconds(2);
            Press(Tip().closeFailBtn);
        } else {
            // The leave question is opened well before the two seconds are up, so this path never
            // meets the time-out.
            Press(View()._backModelBtn);
            Press(Tip().abandonBtn);
        }
        Frames(20);
        EXPECT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::Level);
        EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
        EXPECT_EQ(Model().SpecialLevelIndex, 1);
        EXPECT_EQ(Model().ChallengeTotalCount, 7);
        EXPECT_EQ(Model().Cash, 40);
        // Zero means that no remaining time is kept, so a later attempt does not resume this one.
        EXPECT_EQ(GameDataManager::Instance().CurSpecialLevelTime, 0);
        // Stays set after a lost or abandoned challenge; winning is what clears it.
        EXPECT_TRUE(GameDataManager::Instance().IsStartSpecialLevelModel);
        EXPECT_FALSE(Shown(&Tip()));
        EXPECT_TRUE(Shown(View()._specialModelBtn));
        EXPECT_FALSE(Shown(View()._backModelBtn));
        EXPECT_TRUE(Shown(View()._lvlText));
        runtime.reset();
    }
}

TEST_F(ChallengeTest, LeaveQuestionPausesTheCountdownAndCancelOrCloseResumesIt)
{
    StartChallenge(ModelAt(5));
    RunSeconds(5);
    EXPECT_EQ(TimeText(), "1:00");
    // Both rounds run in the same challenge, so `before` has to be read afresh each time.
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "cancel");
        const std::string before = TimeText();
        Press(View()._backModelBtn);
        SpecialLevelTipWidget& tip = Tip();
        ASSERT_TRUE(Shown(&tip));
        EXPECT_TRUE(Shown(tip.abandonObj));
        EXPECT_FALSE(Shown(tip.failObj));
        // More than three seconds, so a countdown that was not paused would certainly have changed
        // the text.
        RunSeconds(3);
        EXPECT_EQ(TimeText(), before) << "paused while the question is open";
        EXPECT_TRUE(Shown(tip.m_EmojiObj_Beg.Get()));
        EXPECT_FALSE(Shown(tip.m_EmojiObj_Cry.Get()));
        Press(byClose ? tip.closeBtn : tip.cancelBtn);
        EXPECT_FALSE(Shown(&tip));
        RunSeconds(1);
        // Only a difference is asked for: 1.5 s may take off one or two seconds, depending on the
        // fraction already gathered before the pause.
        EXPECT_NE(TimeText(), before) << "running again";
    }
    EXPECT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::SpecialLevel);
}

TEST_F(ChallengeTest, WinningPaysTheEntryAtThePreWinIndexOnceAndLeavesNoSavedTime)
{
    struct Case {
        bool triple;
        int paid;
    };
    // Entry 2 of the shipped list pays 200 coins.
    for (const Case c : {Case{false, 200}, Case{true, 600}}) {
        SCOPED_TRACE(c.triple ? "triple" : "normal");
        Game::Domain::GameModel model = ModelAt(5);
        model.SpecialLevelIndex = 2;
        model.ChallengeTotalCount = 7;
        StartChallenge(model);
        RunSeconds(2);
        // Plants a leftover time like the one the menu button stores. Winning has to clear it, or
        // the next challenge would start at 1:03.
        GameDataManager::Instance().CurSpecialLevelTime = 63;
        Win();
        Frames(1);
        SpecialLevelTipWidget& tip = Tip();
        ASSERT_TRUE(Shown(&tip));
        EXPECT_TRUE(Shown(tip.leaveObj));
        // The panel shows the single reward in both cases; tripling appears only in what is paid.
        EXPECT_EQ(tip.rewardCount->GetText(), "200");
        const std::string stopped = TimeText();
        RunSeconds(2);
        EXPECT_EQ(TimeText(), stopped) << "a won challenge stops the countdown";

        // Every tap after the first, on either button, is ignored: each would pay again.
        Press(c.triple ? tip.adGetRewardBtn : tip.normalGetRewardBtn);
        Press(tip.adGetRewardBtn);
        Press(tip.normalGetRewardBtn);
        // Soon after the tap the cash must be unchanged. The 200 frames further down, over three
        // seconds, leave the coins time to land.
        Frames(5);
        EXPECT_EQ(Model().Cash, 40) << "paid when the last coin lands";
        Frames(200);
        EXPECT_EQ(Model().Cash, 40 + c.paid);
        EXPECT_EQ(SavedModel().Cash, 40 + c.paid);
        // The index moves from 2 to 3 although the payment came from entry 2: an entry looked up
        // after the step would pay the wrong amount.
        EXPECT_EQ(SavedModel().SpecialLevelIndex, 3);
        EXPECT_EQ(SavedModel().ChallengeTotalCount, 8);
        EXPECT_EQ(Logged(Report("广告获取三倍金币奖励_成功")), c.triple);
        EXPECT_FALSE(GameDataManager::Instance().IsStartSpecialLevelModel);
        EXPECT_EQ(GameDataManager::Instance().CurSpecialLevelTime, 0);
        EXPECT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::Level);
        EXPECT_EQ(View()._cashText->GetText(), std::to_string(40 + c.paid));
        EXPECT_TRUE(Shown(View()._specialModelBtn));
        EXPECT_FALSE(Shown(View()._backModelBtn));
        EXPECT_FALSE(Shown(&tip));

        Press(View()._specialModelBtn);
        Press(View()._specialLevelOpenTipWidget->SpecialOpenBtn);
        Frames(10);
        // 135 seconds, the configured time of entry 3, which this test leaves unchanged.
        EXPECT_EQ(TimeText(), "2:15") << "the next challenge starts from its own full time";
        runtime.reset();
        // Otherwise this case's reward report would still be found by Logged in the next one.
        log.Clear();
    }
}

TEST_F(ChallengeTest, MenuAndResetKeepTheTimeLeft)
{
    StartChallenge(ModelAt(5));
    RunSeconds(28);
    EXPECT_EQ(TimeText(), "0:37");
    Press(View()._menuButton);
    // 28.5 s have run, so 28 counted seconds off 65 leave 37, and the menu button stores that
    // number.
    EXPECT_EQ(GameDataManager::Instance().CurSpecialLevelTime, 37);
    Frames(5);
    // Shows the gameplay HUD again without going through the start button, so the time shown has
    // to come from the stored value.
    Root()->Get<Game::Managers::HudManager>()->ShowAdditional<Game::UI::Hud::GamePlayHudMediator>();
    Frames(1);
    EXPECT_EQ(TimeText(), "0:37") << "a new showing resumes";

    RunSeconds(2);
    Press(View()._resetButton);
    Frames(10);
    // Two more counted seconds, 37 - 2. Reset reloads the board, but the time carries on and does
    // not go back to 65.
    EXPECT_EQ(GameDataManager::Instance().CurSpecialLevelTime, 35);
    EXPECT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::SpecialLevel);
    EXPECT_EQ(TimeText(), "0:35") << "the reloaded challenge continues";
}

} // namespace

class ChallengeWithoutTipTest : public ChallengeTest {
protected:
    // The catalogue is rewritten in the constructor, which GoogleTest runs before SetUp and the
    // test body, so it is in place before Boot.
    ChallengeWithoutTipTest()
    {
        // The content as shipped, less the challenge tip's template.
        nlohmann::json catalog = nlohmann::json::parse(ReadShipped("catalog.json"));
        // These level addresses are all served from the Level2 file.
        for (int level : {20, 21, 25, 26, 30, 31, 35, 36, 40, 41}) {
            catalog["assets"].push_back(
                {{"address", "Level" + std::to_string(level)}, {"file", "levels/Level2.json"}, {"kind", "template"}});
        }
        auto& assets = catalog["assets"];
        for (auto it = assets.begin(); it != assets.end(); ++it) {
            if ((*it)["address"] == "SpecialLevelTip") {
                assets.erase(it);
                // Erasing invalidates the iterator, so the loop has to end here and must not go on
                // to ++it.
                break;
            }
        }
        folder.Write("catalog.json", catalog.dump());
    }
};

TEST_F(ChallengeWithoutTipTest, AMissingTipTemplateIsLoggedOnceAndOpensNoPanel)
{
    StartChallenge(ModelAt(5), [](Game::Config::GameConfig& config) { config.SpecialLevels[0].challengeTime = 1; });
    // Drops whatever was logged while starting, so that only lines from the time-out are counted.
    log.Clear();
    // The one-second challenge ends early in these 3.5 s. More than a hundred frames follow, in
    // which a request repeated every frame would show up as many log lines.
    RunSeconds(3);
    EXPECT_EQ(View()._specialLevelTipWidget, nullptr);
    EXPECT_EQ(TimeText(), "0:00");
    int errors = 0;
    for (const auto& line : log.Lines()) {
        errors += line.text.find("SpecialLevelTip") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(errors, 1) << "the time-out asks for the tip once, not every frame";
    Win();
    Frames(5);
    EXPECT_EQ(Model().SpecialLevelIndex, 0) << "no panel, no reward";
}

namespace {

constexpr const char* Invitation = "参加收集挑战，可以获得大量金币哦！";

// Judges by what is drawn rather than by active flags. Invited has to run first, or the test has
// to load the font into the atlas itself, because Drawn looks for glyphs.
class InvitationTest : public ChallengeTest {
protected:
    // Whether the text is on screen: its glyphs are in this frame's draw list.
    bool Drawn(const engine::Text* text)
    {
        if (text == nullptr || text->GetText().empty()) {
            return false;
        }
        const gs::test::DrawnQuads drawn = gs::test::DrawnQuads::Of(_batch, _atlas);
        // InkedIn is given only a rectangle, so ink from something else in the same place could
        // satisfy it. Asking for an active node as well rules out a hidden label.
        return text->GetNode().ActiveInHierarchy() &&
               drawn.InkedIn(text->GetNode().GetComponent<engine::RectTransform>()->WorldRect());
    }
    // Plays level 5 until the invitation is drawn.
    void Invited()
    {
        Play(ModelAt(5));
        ASSERT_TRUE(_atlas.Load(folder.Root() / "fonts/NotoSansSC-Subset.otf"));
        // Waits at most five seconds and stops at the first frame that draws the text, so the
        // times in the tests count from its appearance.
        for (int frame = 0; frame < 300 && !Drawn(View()._specialTipText); ++frame) {
            Frames(1);
        }
        ASSERT_TRUE(Drawn(View()._specialTipText));
        ASSERT_EQ(View()._specialTipText->GetText(), Invitation);
    }
    // The bubble is gone within `frames` frames and stays away for ten seconds more.
    void ExpectGoneWithin(int frames)
    {
        // With `frames` at 0 the loop is skipped and the bubble has to be gone already.
        for (int frame = 0; frame < frames && Drawn(View()._specialTipText); ++frame) {
            Frames(1);
        }
        EXPECT_FALSE(Drawn(View()._specialTipText)) << "still shown";
        // Looks at every tenth frame for 600 frames.
        for (int frame = 0; frame < 600; frame += 10) {
            Frames(10);
            ASSERT_FALSE(Drawn(View()._specialTipText)) << "back " << frame << " frames later";
        }
    }
    void Move()
    {
        auto* play = dynamic_cast<Game::States::GamePlayState*>(States().Current());
        ASSERT_NE(play, nullptr);
        const auto& columns = Root()->Get<Game::Level::LevelView>()->Columns();
        const auto from =
            std::find_if(columns.begin(), columns.end(), [](const auto* c) { return c->GetPlayerViewCount() > 0; });
        // An empty column in the normal state can take any figure, so the second tap is a legal
        // move whatever colour is lifted.
        const auto to = std::find_if(columns.begin(), columns.end(), [](const auto* c) {
            return c->GetPlayerViewCount() == 0 && c->columnState == Game::Level::EColumnState::Normal;
        });
        ASSERT_TRUE(from != columns.end() && to != columns.end());
        play->TapColumn(*from);
        // The first tap picks the figures up; a few frames pass before the second tap names their
        // target.
        Frames(5);
        play->TapColumn(*to);
    }

    engine::GlyphAtlas _atlas;
    // Built from _atlas, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    engine::InterfaceBatch _batch{_atlas};
};

TEST_F(InvitationTest, LeavesOnItsOwnAfterAFewSeconds)
{
    Invited();
    Frames(60);
    EXPECT_TRUE(Drawn(View()._specialTipText)) << "long enough to be read";
    ExpectGoneWithin(5 * 60);
}

TEST_F(InvitationTest, LeavesOnTheNextMove)
{
    Invited();
    Move();
    ExpectGoneWithin(60);
}

TEST_F(InvitationTest, LeavesUnderAPanel)
{
    Invited();
    Press(View()._shopButton);
    // Two frames are far less than the second the bubble stays by itself, so it is the panel that
    // removes it.
    ExpectGoneWithin(2);
}

// Gone with the start panel, and never drawn inside the challenge.
TEST_F(InvitationTest, LeavesWhenTheChallengeOpensAndNeverShowsInsideIt)
{
    Invited();
    Press(View()._specialModelBtn);
    ExpectGoneWithin(2);
    Press(View()._specialLevelOpenTipWidget->SpecialOpenBtn);
    Frames(10);
    ASSERT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::SpecialLevel);
    ExpectGoneWithin(0);
}

// Level 6's tutorial line is about level 6's board: it stays off the challenge's.
TEST_F(InvitationTest, TheLevelsTutorialLineStaysOutOfTheChallenge)
{
    StartChallenge(ModelAt(6));
    // Invited is not used in this test, so the font has to be loaded here.
    ASSERT_TRUE(_atlas.Load(folder.Root() / "fonts/NotoSansSC-Subset.otf"));
    // Ten seconds fit well inside the 65-second challenge, so no time-out panel interferes.
    for (int frame = 0; frame < 600; frame += 10) {
        Frames(10);
        ASSERT_FALSE(Drawn(View()._bottomTipText)) << frame << ": " << View()._bottomTipText->GetText();
    }
    Press(View()._backModelBtn);
    Press(Tip().abandonBtn);
    Frames(30);
    ASSERT_EQ(GameDataManager::Instance().GameModelType(), GameModelType::Level);
    // Also shows that Drawn can find this label, so the negative checks above did not pass merely
    // for want of a font or a position.
    EXPECT_TRUE(Drawn(View()._bottomTipText)) << "back on level 6, its line again";
}

} // namespace
