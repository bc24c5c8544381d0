// The level's board under play: the columns act on it, show it, and the verdict reads it.
#include "PlayFixture.hpp"

#include "game/solver/BoardSolver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using gs::test::Figure;

class PlayBoardTest : public ::testing::Test, protected gs::test::PlayFixture {
protected:
    // Every column shows its board column (a lifted figure counted on the column it came from), and the board's
    // history has a step for each of the level's.
    void ExpectShown(const std::string& where)
    {
        const solver::Board& held = board->Board();
        ASSERT_EQ(held.columns.size(), board->Columns().size()) << where;
        for (std::size_t c = 0; c < held.columns.size(); ++c) {
            solver::Column shown = Col(static_cast<int>(c)).ShownColumn();
            if (Player().View != nullptr && gameManager->PreColumn.Get() == &Col(static_cast<int>(c))) {
                shown.figures.push_back({static_cast<std::uint8_t>(Player().View->ID()),
                                         Player().View->Enum() == Game::Level::PlayerEnum::Question});
            }
            EXPECT_EQ(shown.figures, held.columns[c].figures) << where << ", column " << c;
            EXPECT_EQ(shown.capacity, held.columns[c].capacity) << where << ", column " << c;
        }
        const std::vector<solver::Board::Step>& steps = board->BoardSteps();
        ASSERT_EQ(steps.size(), board->CurrentSteps().size()) << where;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const Game::Level::LevelStep& level = board->CurrentSteps()[s];
            EXPECT_EQ(steps[s], (solver::Board::Step{{level.startColumnIndex, level.endColumnIndex}, level.viewCount}))
                << where << ", step " << s;
        }
    }
};

TEST_F(PlayBoardTest, MovesStepBacksAndAddedSegmentsChangeTheBoardTheColumnsShow)
{
    Board({{{'A', true}, {'B'}, {'B'}}, {{'B'}}, {{'A'}}, {}}, true);
    Play();
    EXPECT_EQ(board->Board().Describe(), "?A B B | B | A | -");
    ExpectShown("laid out");

    // A lifted figure stays on its column in the board, and the verdict searches that board as it is.
    TapAndSettle(0, "lift");
    EXPECT_EQ(board->Board().Describe(), "?A B B | B | A | -");
    Game::Solving::BoardSolver::Frame frame;
    frame.board = &board->Board();
    Game::Solving::BoardSolver::Instance().Tick(frame);
    EXPECT_EQ(Game::Solving::BoardSolver::Instance().CurrentBoard().Describe(), board->Board().Describe());
    ExpectShown("lift");

    TapAndSettle(1, "move");
    EXPECT_EQ(board->Board().Describe(), "A | B B B | A | -");
    ExpectShown("move and reveal");

    // The spare column refuses until it has a segment.
    TapAndSettle(2, "lift A");
    TapAndSettle(3, "onto the bare spare");
    EXPECT_EQ(board->Board().Describe(), "A | B B B | A | -");
    EXPECT_EQ(board->AddColumnPillar(), 1);
    EXPECT_EQ(board->Board().columns[3].capacity, 1);
    ExpectShown("added segment");
    TapAndSettle(2, "lift A again");
    TapAndSettle(3, "onto the grown spare");
    EXPECT_EQ(board->Board().Describe(), "A | B B B | - | A");
    ExpectShown("move onto the spare");

    StepBack("first step back");
    EXPECT_EQ(board->Board().Describe(), "A | B B B | A | -");
    ExpectShown("first step back");
    StepBack("second step back");
    // The revealed figure stays revealed and the segment stays, as the columns show them.
    EXPECT_EQ(board->Board().Describe(), "A B B | B | A | -");
    EXPECT_EQ(board->Board().columns[3].capacity, 1);
    ExpectShown("second step back");
    EXPECT_TRUE(board->Board().history.empty());

    // Laid out again (a level reset loads the template anew), the board starts over from the columns.
    board->ProcessColumns(Models());
    EXPECT_TRUE(board->Board().history.empty());
    ExpectShown("laid out again");
}

TEST_F(PlayBoardTest, AColumnThatNoLongerShowsTheBoardIsNamed)
{
    struct Drift {
        const char* name;
        void (*apply)(const std::vector<Game::Level::ColumnController*>& columns);
        const char* problem;
    };
    const Drift drifts[] = {
        {"revealed in the scene only", [](const auto& c) { c[0]->PlayerViews[0]->ResetMaterial(); },
         "column 0 shows AB, the board holds aB"},
        {"figures swapped between columns",
         [](const auto& c) { std::swap(c[0]->PlayerViews.back(), c[1]->PlayerViews.back()); },
         "column 1 shows B, the board holds C"},
        {"segment grown in the scene only", [](const auto& c) { c[2]->pillars.push_back(c[2]->pillarHeadObj); },
         "column 2 shows 1 segments, the board holds 0"},
    };
    for (const Drift& drift : drifts) {
        SCOPED_TRACE(drift.name);
        Board({{{'A', true}, {'B'}}, {{'C'}}, {}}, true);
        EXPECT_TRUE(board->Validate().empty());
        drift.apply(board->Columns());
        bool named = false;
        std::string all;
        for (const std::string& problem : board->Validate()) {
            named = named || problem == drift.problem;
            all += problem + "; ";
        }
        EXPECT_TRUE(named) << all;
    }
}

} // namespace
