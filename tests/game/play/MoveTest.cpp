// Lifting, putting back and carrying figures through the play state's taps, frame by frame.
#include "PlayFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Game::Level::PlayerView;
using gs::test::Figure;
using gs::test::Tick;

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

void Listen(gs::test::PlayFixture& play, Landings& landings)
{
    play.Player().ON_CHECK_IS_Col_COMPLETE().Add(engine::Delegate<void(int)>::Bind<&Landings::OnColumn>(&landings));
    play.Player().ON_CHECK_IS_LVL_COMPLETE().Add(engine::Delegate<void()>::Bind<&Landings::OnLevel>(&landings));
}

class MoveTest : public ::testing::Test, protected gs::test::PlayFixture {};

float SlotY(int index)
{
    return 0.36f * static_cast<float>(index) + 0.15f;
}

TEST_F(MoveTest, LiftRisesFromItsSlotOvershootsAndSettlesInAFifthOfASecond)
{
    Board({{{'B'}, {'A'}, {'A'}}, {}});
    Play();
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
        if (settledAt < 0.0 && std::abs(y - 2.0f) < 1e-5f && highest > 2.04f) {
            settledAt = frame * Tick;
        }
    }
    EXPECT_GT(highest, 2.04f);
    EXPECT_LE(highest, 2.05f + 1e-5f);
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
        int moved;
        bool landedEvents;
        const char* after;
    };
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
        ASSERT_EQ(play.board->LevelSteps().size(), 1u);
        EXPECT_EQ(play.board->LevelSteps().back().viewCount, c.moved);
        EXPECT_EQ(landings.column, c.landedEvents ? 1 : 0);
        EXPECT_EQ(landings.level, c.landedEvents ? 1 : 0);
        if (c.landedEvents) {
            EXPECT_EQ(landings.index, 1);
        }
        EXPECT_EQ(play.Sounds("item_down_1"), c.moved);
    }
}

} // namespace
