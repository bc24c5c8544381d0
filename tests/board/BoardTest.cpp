#include "BoardText.hpp"

#include <board/Board.hpp>

#include <gtest/gtest.h>

#include <ostream>

using solver::Board;
using solver::Move;
using solver::test::ParseBoard;

namespace {

struct MoveCase {
    const char* name;
    const char* before;
    Move move;
    int carried;
    const char* after; // the board after the move; the same as before when refused
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoveRule : public testing::TestWithParam<MoveCase> {};

} // namespace

TEST_P(MoveRule, CarriesRevealsOrRefuses)
{
    const MoveCase& c = GetParam();
    Board board = ParseBoard(c.before);
    EXPECT_EQ(board.Carry(c.move), c.carried);
    EXPECT_EQ(board.Apply(c.move), c.carried);
    EXPECT_EQ(board.Describe(), ParseBoard(c.after).Describe());
}

// Columns are "|"-separated, bottom to top; ?X is a hidden figure of kind X; "#n" sets the capacity (spare: #0).
INSTANTIATE_TEST_SUITE_P(
    Table, MoveRule,
    testing::Values(MoveCase{"WholeRunOntoEmpty", "A B B B | -", {0, 1}, 3, "A | B B B"},
                    MoveCase{"OntoSameKind", "A B | B", {0, 1}, 1, "A | B B"},
                    MoveCase{"OntoOtherKindRefused", "A B | A", {0, 1}, 0, "A B | A"},
                    MoveCase{"OntoFullRefused", "B | B B B B", {0, 1}, 0, "B | B B B B"},
                    MoveCase{"FromEmptyRefused", "- | A", {0, 1}, 0, "- | A"},
                    MoveCase{"OntoItselfRefused", "A A | -", {0, 0}, 0, "A A | -"},
                    MoveCase{"OutOfRangeRefused", "A | -", {0, 2}, 0, "A | -"},
                    MoveCase{"HiddenTopCannotMove", "A ?B | -", {0, 1}, 0, "A ?B | -"},
                    MoveCase{"HiddenSameKindTopAccepts", "C B | A ?B", {0, 1}, 1, "C | A ?B B"},
                    MoveCase{"PartialCarryLeavesTheRest", "A B B B | C C B", {0, 1}, 1, "A B B | C C B B"},
                    MoveCase{"RunStopsAtHiddenSameKind", "?B B B | -", {0, 1}, 2, "B | B B"},
                    MoveCase{"SpareWithoutSegmentsRefuses", "A | - #0", {0, 1}, 0, "A | - #0"},
                    MoveCase{"SpareWithOneSegmentTakesOne", "A A | - #1", {0, 1}, 1, "A | A #1"},
                    MoveCase{"SpareWithoutSegmentsStillGives", "A | A #0", {1, 0}, 1, "A A | - #0"},
                    MoveCase{"RevealWalkPassesVisibleOthers", "?A B A C | -", {0, 1}, 1, "A B A | C"},
                    MoveCase{"RevealStopsAtOtherHidden", "?A ?B A C | -", {0, 1}, 1, "?A ?B A | C"},
                    MoveCase{"RevealRunOfHiddenSameKind", "?A ?A C | -", {0, 1}, 1, "A A | C"},
                    MoveCase{"NewTopHiddenIsRevealed", "B ?A C | -", {0, 1}, 1, "B A | C"},
                    MoveCase{"PartialCarryRevealsNothingNew", "?A B B | B B B", {0, 1}, 1, "?A B | B B B B"}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(Board, SolvedNeedsEveryFigureOfAKindTogether)
{
    struct Case {
        const char* board;
        bool solved;
    };
    for (const Case c :
         {Case{"A A A A | B B B B | -", true}, Case{"A A A | B B | -", true}, Case{"A A | A A | -", false},
          Case{"A A A B | B B B A", false}, Case{"?A ?A A A | -", true}, Case{"- | -", true}}) {
        EXPECT_EQ(ParseBoard(c.board).IsSolved(), c.solved) << c.board;
    }
}

TEST(Board, LegalMovesListEveryAcceptedPair)
{
    const Board board = ParseBoard("A B | B | - | ?C");
    EXPECT_EQ(board.LegalMoves(), (std::vector<Move>{{0, 1}, {0, 2}, {1, 0}, {1, 2}}));
}

TEST(Board, LiftedFiguresCountAsGoneFromTheirColumn)
{
    // A full column whose top is lifted takes its own figure back; the column under it is asked, not the full one.
    const Board board = ParseBoard("A B B B | C");
    EXPECT_FALSE(board.columns[0].Accepts(1));
    EXPECT_TRUE(board.columns[0].Accepts(1, 1));
    EXPECT_FALSE(board.columns[0].Accepts(2, 1));
    // With the whole run lifted the rule reads the figure under it; with everything lifted the column is empty.
    EXPECT_TRUE(board.columns[0].Accepts(0, 3));
    EXPECT_TRUE(board.columns[1].Accepts(5, 1));
    EXPECT_TRUE(ParseBoard("A | - #0").columns[0].Accepts(2, 1));
    EXPECT_FALSE(ParseBoard("A | A #0").columns[1].Accepts(0, 1));
}

TEST(Board, StepBackUndoesTheLatestStepExactly)
{
    Board board = ParseBoard("?C ?A A A | A | - #0");
    const Board start = board;

    // Take moves without revealing; the reveal is its own step of play.
    ASSERT_EQ(board.Take({0, 1}), 2);
    EXPECT_EQ(board.Describe(), "?C ?A | A A A | -");
    board.Record({{0, 1}, 2});
    board.Reveal(0);
    EXPECT_EQ(board.Describe(), "?C A | A A A | -");
    EXPECT_EQ(board.AddSegment(2), 1);
    ASSERT_EQ(board.Take({1, 2}), 1);
    board.Record({{1, 2}, 1});

    ASSERT_TRUE(board.StepBack());
    EXPECT_EQ(board.Describe(), "?C A | A A A | -");
    ASSERT_TRUE(board.StepBack());
    // The figures stand where they stood; the revealed one stays revealed and the added segment stays.
    EXPECT_EQ(board.Describe(), "?C A A A | A | -");
    EXPECT_EQ(board.columns[2].capacity, 1);
    EXPECT_TRUE(board.history.empty());
    for (std::size_t c = 0; c < start.columns.size(); ++c) {
        ASSERT_EQ(board.columns[c].Count(), start.columns[c].Count()) << c;
        for (std::size_t i = 0; i < start.columns[c].figures.size(); ++i) {
            EXPECT_EQ(board.columns[c].figures[i].kind, start.columns[c].figures[i].kind) << c << "/" << i;
        }
    }
    EXPECT_FALSE(board.StepBack());
}

TEST(Board, StepBackRefusesAStepThatDoesNotFit)
{
    for (const Board::Step step :
         {Board::Step{{0, 1}, 3}, Board::Step{{0, 0}, 1}, Board::Step{{0, 5}, 1}, Board::Step{{1, 0}, -1}}) {
        Board board = ParseBoard("A | B B");
        board.Record(step);
        EXPECT_FALSE(board.StepBack()) << step.move.from << ">" << step.move.to << " x" << step.carried;
        EXPECT_EQ(board.Describe(), "A | B B");
        EXPECT_EQ(board.history.size(), 1u);
    }
    // An empty record (a move that carried nothing) leaves the history and changes nothing.
    Board board = ParseBoard("A | B B");
    board.Record({{1, 0}, 0});
    EXPECT_TRUE(board.StepBack());
    EXPECT_EQ(board.Describe(), "A | B B");
    EXPECT_TRUE(board.history.empty());
}

TEST(Board, AddSegmentStopsAtFourAndIgnoresOtherIndices)
{
    Board board = ParseBoard("A | - #3");
    EXPECT_EQ(board.AddSegment(1), 4);
    EXPECT_EQ(board.AddSegment(1), 4);
    EXPECT_EQ(board.AddSegment(7), 0);
    EXPECT_EQ(board.AddSegment(-1), 0);
}
