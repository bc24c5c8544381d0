// Lifting, putting back and carrying figures through the play state's taps, frame by frame.
#include "PlayFixture.hpp"

#include "game/domain/AccessibilitySettings.hpp"
#include "game/states/GameLevelCompleteState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Game::Level::PlayerView;
using gs::test::Figure;
using gs::test::Tick;

// Plays small hand-made boards through taps and checks what the player would see and hear: figure
// positions frame by frame, sounds, tap reports, step history, markers, caps and the end of the
// level. A test lays out a board, enters the play state and then taps; two taps make a move, the
// first lifting and the second choosing the target. Tests about timing use the bare tap and count
// frames themselves, while the others let each tap settle. Landings counts the two completion
// events the player controller raises after a move and keeps the last column index.
struct Landings {
    int column = 0;
    int level = 0;
    int index = -1;
    void OnColumn(int at)
    {
        ++column;
        index = at;
    }
    void OnLevel() { ++level; }
};

// Call this after Play and before the tap under test. The delegates hold the address of landings,
// so it has to stay in place while frames run.
void Listen(gs::test::PlayFixture& play, Landings& landings)
{
    play.Player().ON_CHECK_IS_Col_COMPLETE().Add(engine::Delegate<void(int)>::Bind<&Landings::OnColumn>(&landings));
    play.Player().ON_CHECK_IS_LVL_COMPLETE().Add(engine::Delegate<void()>::Bind<&Landings::OnLevel>(&landings));
}

// PlayFixture is not a gtest class itself, which lets other tests build a new one for each table
// row; here it is joined to Test for use with TEST_F.
class MoveTest : public ::testing::Test, protected gs::test::PlayFixture {};

// Height of a resting figure by its slot, counted from 0 at the bottom: slot 1 is at 0.36 + 0.15 =
// 0.51 and slot 2 at 0.87.
float SlotY(int index)
{
    return 0.36f * static_cast<float>(index) + 0.15f;
}

TEST_F(MoveTest, LiftRisesFromItsSlotOvershootsAndSettlesInAFifthOfASecond)
{
    Board({{{'B'}, {'A'}, {'A'}}, {}});
    Play();
    // Taken before the tap, because a lifted figure leaves PlayerViews.
    PlayerView* top = Col(0).PlayerViews[2];
    EXPECT_NEAR(top->GetNode().Position().y, 0.87f, 1e-5f);
    Tap(0);
    EXPECT_EQ(Player().View, top);
    EXPECT_EQ(Sounds("item_up"), 1);
    Check("lifted");

    float highest = 0.0f;
    double settledAt = -1.0;
    for (int frame = 1; frame <= 64; ++frame) {
        engine.Frame(Tick);
        const float y = top->GetNode().Position().y;
        highest = std::max(highest, y);
        // The figure passes 2.0 on its way up as well, so arrival counts only once the peak above
        // 2.04 has been seen.
        if (settledAt < 0.0 && std::abs(y - 2.0f) < 1e-5f && highest > 2.04f) {
            settledAt = frame * Tick;
        }
    }
    EXPECT_GT(highest, 2.04f);
    EXPECT_LE(highest, 2.05f + 1e-5f);
    // 0.2 s is 25.6 frames, so the end first shows in frame 26, at about 0.203 s. The tolerance of
    // one tick covers this rounding up.
    EXPECT_NEAR(settledAt, 0.2, Tick + 1e-9);
    EXPECT_NEAR(top->GetNode().Position().x, Col(0).GetNode().Position().x, 1e-5f);
    EXPECT_EQ(Sounds("item_down_1"), 0);
}

TEST_F(MoveTest, PutBackEndsAtItsSlotWithADipAndTheLandingSound)
{
    Board({{{'A'}, {'A'}}, {}});
    Play();
    PlayerView* top = Col(0).PlayerViews[1];
    Tap(0);
    Settle(0.5);
    Tap(0);
    float lowest = 10.0f;
    for (int frame = 0; frame < 64; ++frame) {
        engine.Frame(Tick);
        lowest = std::min(lowest, top->GetNode().Position().y);
    }
    EXPECT_NEAR(top->GetNode().Position().y, SlotY(1), 1e-5f);
    // The dip goes 0.05 below the slot at 0.51, so the lowest sampled height must lie between 0.46
    // and 0.47.
    EXPECT_LT(lowest, SlotY(1) - 0.04f);
    EXPECT_GE(lowest, SlotY(1) - 0.05f - 1e-5f);
    EXPECT_EQ(Sounds("item_down_1"), 1);
    EXPECT_EQ(Player().View, nullptr);
    EXPECT_EQ(Col(0).PlayerViews.back(), top);
    Check("put back");
}

TEST(MoveRunTest, RunIsCarriedAsFarAsTheTargetHasRoom)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Figure>> columns;
        // Figures that change column. The same number is expected from the move counter, the
        // recorded step and the landing sounds.
        int moved;
        // Whether the column and level checks are raised, once each. They come only when the whole
        // run was carried; a figure left behind suppresses both.
        bool landedEvents;
        const char* after;
    };
    // In the first row the target holds three figures and has one slot free, so one B of the two
    // moves and the other returns to rest on A.
    const Case cases[] = {
        {"two onto one free slot", {{{'A'}, {'B'}, {'B'}}, {{'C'}, {'C'}, {'B'}}}, 1, false, "AB|CCBB"},
        {"two onto an empty column", {{{'A'}, {'B'}, {'B'}}, {}}, 2, true, "A|BB"},
        {"three onto an empty column", {{{'A'}, {'B'}, {'B'}, {'B'}}, {}}, 3, true, "A|BBB"},
        {"one onto its kind", {{{'A'}, {'B'}}, {{'B'}}}, 1, true, "A|BB"},
        // A move carries three: the fourth stays and no completion check follows.
        {"run of four", {{{'B'}, {'B'}, {'B'}, {'B'}}, {}}, 3, false, "B|BBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs::test::PlayFixture play;
        play.Board(c.columns);
        play.Play();
        Landings landings;
        Listen(play, landings);
        play.TapAndSettle(0, std::string(c.name) + ": lift");
        play.TapAndSettle(1, std::string(c.name) + ": move");
        EXPECT_EQ(play.Kinds(), c.after);
        EXPECT_EQ(play.Player().realyMoveCount, c.moved);
        // A move is one step in the history however many figures it carries; viewCount tells a
        // step back how many to return.
        ASSERT_EQ(play.board->LevelSteps().size(), 1u);
        EXPECT_EQ(play.board->LevelSteps().back().viewCount, c.moved);
        EXPECT_EQ(landings.column, c.landedEvents ? 1 : 0);
        EXPECT_EQ(landings.level, c.landedEvents ? 1 : 0);
        if (c.landedEvents) {
            // The event names the target column, not the source.
            EXPECT_EQ(landings.index, 1);
        }
        EXPECT_EQ(play.Sounds("item_down_1"), c.moved);
    }
}

} // namespace

namespace {

TEST_F(MoveTest, ThreeFiguresSetOffOneFrameApartAndLandAfterTheirOwnDurations)
{
    Board({{{'A'}, {'B'}, {'B'}, {'B'}}, {}});
    Play();
    Landings landings;
    Listen(*this, landings);
    Tap(0);
    Settle(0.5);
    // The lifted figure is no longer in PlayerViews, so the last two entries, read from the top
    // down, are the second and third to travel.
    const std::vector<PlayerView*> run(Col(0).PlayerViews.rbegin(), Col(0).PlayerViews.rbegin() + 2);
    // In travel order, which is also the slot order in the target: the lifted figure lands at the
    // bottom, in slot 0.
    std::vector<PlayerView*> figures{Player().View, run[0], run[1]};
    Tap(1);
    std::vector<double> landed(3, -1.0);
    int eventsAtFrame = -1;
    for (int frame = 1; frame <= 128; ++frame) {
        engine.Frame(Tick);
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 slot = Col(1).GetPlayerAllVacantPositionByIndex(i);
            // Keeps only the first frame in which the figure is at its slot.
            if (landed[static_cast<std::size_t>(i)] < 0.0 &&
                glm::length(figures[static_cast<std::size_t>(i)]->GetNode().Position() - slot) < 1e-5f) {
                landed[static_cast<std::size_t>(i)] = frame * Tick;
            }
        }
        if (eventsAtFrame < 0 && landings.level > 0) {
            eventsAtFrame = frame;
        }
    }
    // Figure i starts i frames after the tap and runs 0.5 + 0.1 i seconds.
    for (int i = 0; i < 3; ++i) {
        // The expected times are 0.5 s, about 0.608 s and about 0.716 s. The last one is first
        // seen in frame 92, at 0.719 s.
        EXPECT_NEAR(landed[static_cast<std::size_t>(i)], 0.5 + 0.1 * i + Tick * i, Tick + 1e-9) << "figure " << i;
    }
    EXPECT_EQ(landings.column, 1);
    EXPECT_EQ(landings.level, 1);
    // The completion events belong to the last landing: they must come in the very frame in which
    // the third figure arrives.
    EXPECT_NEAR(eventsAtFrame * Tick, landed[2], 1e-9);
    // TapAndSettle tells the board check about a move; after a bare Tap the test has to do so
    // before it calls Check.
    check->Moved();
    Check("three carried");
}

// The motion setting scales how long lifts and moves take; reduced motion sets the whole run down in the frame of
// the tap, where the board already has it, with the landing events in that same frame.
struct MotionCase {
    Game::Domain::MotionSpeed speed;
    // Seconds from the lifting tap to the hover position, and from the second tap until the first
    // carried figure is in its slot.
    double lift, firstLanding;
};

class MotionSpeedTest : public ::testing::TestWithParam<MotionCase>, protected gs::test::PlayFixture {};

TEST_P(MotionSpeedTest, MovesFollowTheSpeedAndReducedPlacesFiguresAtOnce)
{
    const MotionCase c = GetParam();
    const bool reduced = c.speed == Game::Domain::MotionSpeed::Reduced;
    Board({{{'A'}, {'B'}, {'B'}, {'B'}}, {}});
    // Set before the first tap, so that both the lift and the move run at this speed.
    Game::Domain::AccessibilitySettings::SetMotion(c.speed);
    Play();
    Landings landings;
    Listen(*this, landings);
    PlayerView* top = Col(0).PlayerViews[3];
    const glm::vec3 above = Col(0).GetPlayerAboveColumnPosition();
    Tap(0);
    double lifted = -1.0;
    // Stops at the first frame of arrival. The limit of 128 frames is one second, well beyond the
    // slowest lift of 0.4 s.
    for (int frame = 1; frame <= 128 && lifted < 0.0; ++frame) {
        engine.Frame(Tick);
        if (glm::length(top->GetNode().Position() - above) < 1e-5f) {
            lifted = frame * Tick;
        }
    }
    EXPECT_NEAR(lifted, c.lift, Tick + 1e-9);
    Settle(0.5);
    const std::vector<PlayerView*> run(Col(0).PlayerViews.rbegin(), Col(0).PlayerViews.rbegin() + 2);
    const std::vector<PlayerView*> figures{Player().View, run[0], run[1]};
    Tap(1);
    double landed = -1.0;
    for (int frame = 1; frame <= 256 && landed < 0.0; ++frame) {
        engine.Frame(Tick);
        bool allIn = true;
        for (int i = 0; i < 3; ++i) {
            allIn = allIn && glm::length(figures[static_cast<std::size_t>(i)]->GetNode().Position() -
                                         Col(1).GetPlayerAllVacantPositionByIndex(i)) < 1e-5f;
        }
        if (glm::length(figures[0]->GetNode().Position() - Col(1).GetPlayerAllVacantPositionByIndex(0)) < 1e-5f) {
            landed = frame * Tick;
            // At the other speeds the second and third figures are still on their way when the
            // first one lands.
            EXPECT_EQ(allIn, reduced) << "only reduced motion sets the whole run down at once";
        }
    }
    EXPECT_NEAR(landed, c.firstLanding, Tick + 1e-9);
    // Checked without settling further, since time to settle would hide events that came late.
    if (reduced) {
        EXPECT_EQ(landings.column, 1) << "the landing events come in the frame of the tap";
        EXPECT_EQ(landings.level, 1);
        check->Moved();
        Check("placed at once");
        return;
    }
    // At half speed the third figure needs about 1.4 s from its tap, and the loop ended at about
    // 1.0 s, so two more seconds let it land.
    Settle(2.0);
    check->Moved();
    Check("carried");
}

// Measured against the normal 0.2 s lift and 0.5 s first landing: half speed doubles both and
// double speed halves both. Reduced motion expects one tick, the first frame in which a position
// can be read after the tap.
INSTANTIATE_TEST_SUITE_P(Speeds, MotionSpeedTest,
                         ::testing::Values(MotionCase{Game::Domain::MotionSpeed::Half, 0.4, 1.0},
                                           MotionCase{Game::Domain::MotionSpeed::Double, 0.1, 0.25},
                                           MotionCase{Game::Domain::MotionSpeed::Reduced, Tick, Tick}));

// Every tap kind with its report; the board after each tap is checked.
TEST(TapKindTest, EachTapIsReportedWithItsKind)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Figure>> columns;
        bool spareLast;
        std::vector<int> taps;
        // The kind expected from the last tap of the row; earlier taps are only counted.
        int kind;
        // Columns are separated by bars, hidden figures are in lower case, and a lifted figure is
        // left out. Lifting the only A therefore gives an empty column on both sides of the bar.
        const char* after;
        bool lifted;
    };
    // Kind 0 covers a first tap, whether or not it lifts something. A second tap gives 1 for a
    // return onto the same kind, 2 for a full target, 3 for a return onto another kind or a
    // refused target, and 4 for a move.
    const Case cases[] = {
        {"lift", {{{'A'}}, {}}, false, {0}, 0, "|", true},
        {"empty column, nothing lifted", {{{'A'}}, {}}, false, {1}, 0, "A|", false},
        {"hidden top lifts nothing", {{{'A'}, {'A', true}}, {}}, false, {0}, 0, "Aa|", false},
        {"same column, same kind below", {{{'A'}, {'A'}}, {}}, false, {0, 0}, 1, "AA|", false},
        {"same column, other kind below", {{{'B'}, {'A'}}, {}}, false, {0, 0}, 3, "BA|", false},
        // Four before the lift: full again only once the figure is back, which must not make it a full column.
        {"same column of four, other kind below", {{{'B'}, {'B'}, {'B'}, {'A'}}, {}}, false, {0, 0}, 3, "BBBA|", false},
        {"full column", {{{'A'}}, {{'B'}, {'B'}, {'B'}, {'B'}}}, false, {0, 1}, 2, "A|BBBB", false},
        {"other kind on top", {{{'A'}}, {{'B'}}}, false, {0, 1}, 3, "A|B", false},
        {"spare column without segments", {{{'A'}}, {}}, true, {0, 1}, 3, "A|", false},
        {"moved", {{{'A'}}, {}}, false, {0, 1}, 4, "|A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs::test::PlayFixture play;
        play.Board(c.columns, c.spareLast);
        play.Play();
        for (std::size_t t = 0; t < c.taps.size(); ++t) {
            play.TapAndSettle(c.taps[t], std::string(c.name) + ": tap " + std::to_string(t));
        }
        const auto reports = play.Reports();
        ASSERT_EQ(reports.size(), c.taps.size());
        // The comma closes the number, so kind 1 could not match a longer number that starts with
        // 1.
        EXPECT_NE(reports.back().find("\"clicktype\":" + std::to_string(c.kind) + ","), std::string::npos)
            << reports.back();
        EXPECT_EQ(play.Kinds(), c.after);
        EXPECT_EQ(play.Player().View != nullptr, c.lifted);
    }
}

TEST_F(MoveTest, ReportCarriesLevelCountersColumnAndTimes)
{
    model->Level = 7;
    Board({{{'A'}}, {}});
    Play();
    engine.clock.Advance(3.5);
    Tap(0);
    // No frame runs between the taps, so the second one is accepted although the lift tween has
    // not advanced.
    engine.clock.Advance(3.75);
    Tap(1);
    Settle();
    const std::string firstDay = model->IsFirstDayUser() ? "True" : "False";
    // Times are cut to whole seconds: 3.5 gives 3, and 3.5 + 3.75 = 7.25 gives 7. The gap is taken
    // between the cut values, so it reads 7 - 3 = 4 although 3.75 s passed.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{
                  R"({"_level":7,"clickindex":1,"columnid":0,"clicktime":3,"lastclicktimer":3,"clicktype":0,)"
                  R"("is_firstday_user":")" +
                      firstDay + R"("})",
                  R"({"_level":7,"clickindex":2,"columnid":1,"clicktime":7,"lastclicktimer":4,"clicktype":4,)"
                  R"("is_firstday_user":")" +
                      firstDay + R"("})"}));
    // A tap that hits no column is not counted.
    EXPECT_EQ(GameDataManager::Instance().ClickIndex, 2);
}

TEST_F(MoveTest, TapsWhileAMoveSendsItsFiguresOffAreIgnored)
{
    Board({{{'A'}, {'B'}, {'B'}, {'B'}}, {}, {{'C'}, {'D'}}});
    Play();
    Tap(0);
    Settle(0.5);
    Tap(1);
    // Still sending off the second and third figure.
    for (int frame = 0; frame < 2; ++frame) {
        Tap(2);
        Tap(1);
        board->DoStepBack();
        // The menu and shop buttons put a lifted figure back: the carried ones already stand in the target.
        state->ResetPlayerView();
        engine.Frame(Tick);
    }
    Settle();
    check->Moved();
    Check("after the move");
    EXPECT_EQ(Kinds(), "A|BBB|CD");
    // Only the lift and the move are reported; ignored taps leave no report at all.
    EXPECT_EQ(Reports().size(), 2u);
    // The step is still there, so the step backs asked for during the move were dropped and did
    // not undo it afterwards.
    EXPECT_EQ(board->LevelSteps().size(), 1u);
    EXPECT_EQ(Player().View, nullptr);
}

// Once A has left, the reveal runs down from the new top for as long as the kind stays B. It
// uncovers the hidden B at index 1 and stops at C, which keeps its Question state.
TEST_F(MoveTest, MoveRevealsHiddenFiguresOfTheNewTopKind)
{
    // Bottom to top: hidden C, hidden B, visible B, hidden B, then the A that leaves.
    Board({{{'C', true}, {'B', true}, {'B'}, {'A'}}, {}, {{'B', true}}});
    Play();
    TapAndSettle(0, "lift A");
    TapAndSettle(1, "move A");
    const auto& views = Col(0).PlayerViews;
    EXPECT_EQ(views[2]->Enum(), Game::Level::PlayerEnum::Normal);
    EXPECT_EQ(views[1]->Enum(), Game::Level::PlayerEnum::Normal);
    EXPECT_EQ(views[0]->Enum(), Game::Level::PlayerEnum::Question);
    // Only the source column is revealed.
    EXPECT_EQ(Col(2).PlayerViews[0]->Enum(), Game::Level::PlayerEnum::Question);
}

TEST(MoveMarkerTest, MarkersShowOnLiftAndHideOnTheNextTapOnlyInLevelTwo)
{
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        gs::test::PlayFixture play;
        play.model->Level = level;
        // With A lifted from column 0, column 1 is a valid target, column 2 has another kind on
        // top, and column 3 is full as well as of another kind.
        play.Board({{{'A'}}, {{'A'}}, {{'B'}}, {{'B'}, {'B'}, {'B'}, {'B'}}});
        play.Play();
        play.TapAndSettle(0, "lift");
        auto yes = [&](int c) { return play.Col(c)._yesTran.Get()->ActiveSelf(); };
        auto wrong = [&](int c) { return play.Col(c)._wrongTran.Get()->ActiveSelf(); };
        const bool shown = level == 2;
        // The column the figure came from gets neither marker.
        EXPECT_FALSE(yes(0) || wrong(0));
        EXPECT_EQ(yes(1), shown);
        EXPECT_FALSE(wrong(1));
        EXPECT_EQ(wrong(2), shown);
        EXPECT_EQ(wrong(3), shown);
        // Even a refused tap has to clear the markers of all four columns.
        play.TapAndSettle(2, "refused");
        for (int c = 0; c < 4; ++c) {
            EXPECT_FALSE(yes(c) || wrong(c)) << c;
        }
    }
}

} // namespace

namespace {

class StepBackTest : public ::testing::Test, protected gs::test::PlayFixture {
protected:
    // One whole move with a board check after each tap, so a failure names the half that broke.
    void Move(int from, int to, const std::string& where)
    {
        TapAndSettle(from, where + ": lift");
        TapAndSettle(to, where + ": move");
    }
};

TEST_F(StepBackTest, UndoingThreeFiguresRestoresTheirOrderAndSlots)
{
    Board({{{'A'}, {'B'}, {'B'}, {'B'}}, {}});
    Play();
    // Holds pointers, so the later comparison demands the same figure objects in the same order,
    // not just equal kinds.
    const std::vector<PlayerView*> before = Col(0).PlayerViews;
    Move(0, 1, "move three");
    StepBack("step back");
    EXPECT_EQ(Col(0).PlayerViews, before);
    EXPECT_TRUE(Col(1).PlayerViews.empty());
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 slot = Col(0).GetPlayerAllVacantPositionByIndex(i);
        EXPECT_LT(glm::length(before[static_cast<std::size_t>(i)]->GetNode().Position() - slot), 1e-4f) << i;
    }
    // The replay lands with the landing sound, once per figure.
    EXPECT_EQ(Sounds("item_down_1"), 6);
    EXPECT_FALSE(board->HasLastStep());
}

// The one step back does two things: B returns to its own column, and then the recorded move of A
// is undone.
TEST_F(StepBackTest, StepBackPutsALiftedFigureBackFirst)
{
    Board({{{'A'}}, {}, {{'B'}}});
    Play();
    Move(0, 1, "move");
    TapAndSettle(2, "lift B");
    StepBack("step back while B hovers");
    EXPECT_EQ(Kinds(), "A||B");
    EXPECT_EQ(Player().View, nullptr);
}

TEST_F(StepBackTest, StepBacksWithinAFifthOfASecondAreIgnored)
{
    // The mixed column keeps the level from being solved.
    Board({{{'A'}, {'B'}}, {}, {}, {{'C'}}, {{'D'}, {'E'}}});
    Play();
    Move(0, 1, "move B");
    Move(3, 2, "move C");
    // Called directly because the StepBack helper settles for a second, which would let the next
    // call through.
    board->DoStepBack();
    // 0.1 s later.
    engine.Frames(13, Tick);
    board->DoStepBack();
    Settle();
    // Told once only: the second call, 13 frames or about 0.102 s after the first, must not have
    // changed the board.
    check->SteppedBack();
    Check("second ignored");
    EXPECT_EQ(board->LevelSteps().size(), 1u);
    EXPECT_EQ(Kinds(), "A|B||C|DE");
    StepBack("a second later");
    EXPECT_TRUE(board->LevelSteps().empty());
    EXPECT_EQ(Kinds(), "AB|||C|DE");
}

TEST_F(StepBackTest, UndoingACompletingMoveHidesTheCapOnlyForAFullColumnOfFour)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Figure>> columns;
        // Whether the cap is still shown after the undo, when the column is no longer complete.
        bool capAfterStepBack;
    };
    const Case cases[] = {
        {"four of a kind", {{{'A'}, {'A'}, {'A'}}, {{'A'}}, {{'B'}, {'C'}}}, false},
        // Complete with three, but the step records completion only for four.
        {"a kind of three", {{{'A'}, {'A'}}, {{'A'}}, {{'B'}, {'C'}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs::test::PlayFixture play;
        play.Board(c.columns);
        play.Play();
        play.TapAndSettle(1, "lift");
        play.TapAndSettle(0, "complete");
        engine::Node* cap = play.Col(0).pillarCapModel.Get();
        EXPECT_TRUE(cap->ActiveSelf());
        EXPECT_EQ(play.Sounds("Bottle_Complete"), 1);
        play.StepBack("step back");
        EXPECT_EQ(cap->ActiveSelf(), c.capAfterStepBack);
    }
}

// Normal and special play keep separate step lists, and the current mode decides which one a move
// adds to and a step back takes from.
TEST_F(StepBackTest, HistoryFollowsTheGameMode)
{
    // The mixed column keeps the level from being solved.
    Board({{{'A'}, {'B'}}, {}, {}, {{'C'}}, {{'D'}, {'E'}}});
    Play();
    Move(0, 1, "normal move");
    GameDataManager::Instance().SetGameModelType(GameModelType::SpecialLevel);
    check->Rebase();
    EXPECT_FALSE(board->HasLastStep());
    // The B move is still in the normal history, but the special one is empty, so the board must
    // stay as it is.
    StepBack("nothing to step back in the special history");
    EXPECT_EQ(Kinds(), "A|B||C|DE");
    Move(3, 2, "special move");
    EXPECT_EQ(board->SpecialLevelSteps().size(), 1u);
    EXPECT_EQ(board->LevelSteps().size(), 1u);
    StepBack("special step back");
    EXPECT_EQ(Kinds(), "A|B||C|DE");
    EXPECT_TRUE(board->SpecialLevelSteps().empty());
    GameDataManager::Instance().SetGameModelType(GameModelType::Level);
    EXPECT_TRUE(board->HasLastStep());
}

// A step back during the send-off is dropped, not queued: after a full second the three figures
// are still in the target.
TEST_F(StepBackTest, StepBackWhileAMoveSendsItsFiguresOffWaits)
{
    Board({{{'B'}, {'B'}, {'B'}}, {}});
    Play();
    TapAndSettle(0, "lift");
    Tap(1);
    board->DoStepBack();
    Settle();
    check->Moved();
    Check("step back ignored");
    EXPECT_EQ(Kinds(), "|BBB");
}

} // namespace

namespace {

struct GameOver {
    int count = 0;
    void On() { ++count; }
};

// Normal levels finish by switching to the complete state and reporting the finish time. A special
// challenge raises the game-over event instead, with neither the switch nor the report.
TEST(LevelCompleteTest, CompletingTheLastColumnEndsTheLevel)
{
    struct Case {
        const char* name;
        bool special;
    };
    for (const Case& c : {Case{"normal level", false}, Case{"special challenge", true}}) {
        SCOPED_TRACE(c.name);
        gs::test::PlayFixture play;
        GameOver over;
        // EventCenter is global. The fixture resets it on construction and destruction, so this
        // listener does not reach the next case.
        EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver,
                                 engine::Delegate<void()>::Bind<&GameOver::On>(&over));
        GameDataManager::Instance().SetGameModelType(c.special ? GameModelType::SpecialLevel : GameModelType::Level);
        // B has three figures in this level, so three of them complete a column.
        play.Board({{{'A'}, {'A'}, {'A'}}, {{'B'}, {'B'}, {'B'}, {'A'}}, {}});
        play.Play();
        play.TapAndSettle(1, "lift A");
        // Three of a kind are not enough here, because the level holds four A's and the last one
        // is still in the air.
        EXPECT_FALSE(play.Col(0).pillarCapModel.Get()->ActiveSelf());
        play.TapAndSettle(0, "last A");
        EXPECT_TRUE(play.Col(0).pillarCapModel.Get()->ActiveSelf());
        // Only the target column takes part in the column check.
        EXPECT_FALSE(play.Col(1).pillarCapModel.Get()->ActiveSelf());
        EXPECT_EQ(play.Sounds("Bottle_Complete"), 1);
        const bool switched = dynamic_cast<Game::States::GameLevelCompleteState*>(play.stateManager->Current());
        EXPECT_EQ(switched, !c.special);
        EXPECT_EQ(over.count, c.special ? 1 : 0);
        EXPECT_EQ(play.Reports("levelfinishtime").size(), c.special ? 0u : 1u);
    }
}

TEST(LevelCompleteTest, AnIncompleteColumnKeepsTheLevelGoing)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Figure>> columns;
    };
    // In the first row the move gathers three A's while a fourth sits in the last column. In the
    // second, both A's meet and fill their column, but C and D still share another.
    const Case cases[] = {
        {"a kind split over two columns", {{{'A'}, {'A'}}, {{'B'}, {'A'}}, {{'A'}}}},
        {"a mixed column elsewhere", {{{'A'}}, {{'B'}, {'A'}}, {{'C'}, {'D'}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs::test::PlayFixture play;
        play.Board(c.columns);
        play.Play();
        play.TapAndSettle(1, "lift");
        play.TapAndSettle(0, "move");
        EXPECT_NE(dynamic_cast<Game::States::GamePlayState*>(play.stateManager->Current()), nullptr);
        EXPECT_EQ(play.Reports("levelfinishtime").size(), 0u);
    }
}

TEST_F(MoveTest, ColumnCheckWithABadIndexWritesTheWrongIndexLine)
{
    Board({{{'A'}}, {{'B'}}, {}});
    Play();
    // With three columns the valid indices are 0 to 2, so these are the nearest wrong values on
    // either side.
    for (int index : {3, -1}) {
        // Clearing leaves only the line of this call, so the exact comparison also shows that
        // nothing else was logged as an error.
        log.Clear();
        state->CheckisColumnComplete(index);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                  std::vector<std::string>{"Wrrong Index :" + std::to_string(index) + ",_levelView.Columns.Length:3"});
    }
    EXPECT_EQ(state->GetItemsCountByIDInAllItems(1), 1);
    // An ID that no figure on the board has counts as zero.
    EXPECT_EQ(state->GetItemsCountByIDInAllItems(7), 0);
}

} // namespace
