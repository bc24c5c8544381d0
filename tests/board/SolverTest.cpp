#include "BoardText.hpp"

#include <board/BreadthFirstSolver.hpp>
#include <board/Solver.hpp>

#include "AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

using solver::Board;
using solver::BreadthFirstSolver;
using solver::Column;
using solver::Figure;
using solver::SolveResult;
using solver::SolveStatus;
using solver::test::ParseBoard;

namespace {

// Replays the answer on the board model: every move must be accepted and the last one must solve.
void ExpectReplaySolves(Board board, const SolveResult& result)
{
    for (const auto& move : result.moves) {
        ASSERT_GT(board.Apply(move), 0) << "refused " << move.from << ">" << move.to << " on " << board.Describe();
    }
    EXPECT_TRUE(board.IsSolved()) << board.Describe();
}

// Shuffled kinds, some hidden, over `columns` normal columns plus optional short ones.
Board RandomBoard(std::mt19937& rng, int kinds, int columns, int perKind)
{
    std::vector<Figure> figures;
    for (int k = 0; k < kinds; ++k) {
        for (int i = 0; i < perKind; ++i) {
            figures.push_back({static_cast<std::uint8_t>(k), std::uniform_int_distribution<int>(0, 3)(rng) == 0});
        }
    }
    std::shuffle(figures.begin(), figures.end(), rng);
    Board board;
    board.columns.resize(columns);
    std::size_t next = 0;
    for (Column& column : board.columns) {
        while (next < figures.size() && column.Count() < column.capacity) {
            column.figures.push_back(figures[next++]);
        }
    }
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
        Column spare;
        spare.spare = true;
        spare.capacity = std::uniform_int_distribution<int>(0, 2)(rng);
        board.columns.push_back(spare);
    }
    // Hidden tops would freeze columns for good; keep the top of each column visible like real levels.
    for (Column& column : board.columns) {
        if (!column.figures.empty()) {
            column.figures.back().hidden = false;
        }
    }
    return board;
}

} // namespace

TEST(Solver, ShortestLengthsMatchBreadthFirstOnRandomSmallBoards)
{
    std::mt19937 rng(20240611);
    int solvable = 0;
    int unsolvable = 0;
    int skipped = 0;
    for (int round = 0; round < 120; ++round) {
        const int kinds = std::uniform_int_distribution<int>(2, 4)(rng);
        const int perKind = std::uniform_int_distribution<int>(2, 4)(rng);
        const int columns = (kinds * perKind + 3) / 4 + std::uniform_int_distribution<int>(1, 2)(rng);
        const Board board = RandomBoard(rng, kinds, columns, perKind);
        const SolveResult fast = solver::Solve(board, 2'000'000);
        const SolveResult plain = BreadthFirstSolver().Solve(board, 20'000);
        if (plain.status == SolveStatus::Unknown) {
            ++skipped; // too big for the plain search in a unit test
            continue;
        }
        ASSERT_EQ(fast.status, plain.status) << board.Describe();
        if (fast.status == SolveStatus::Solvable) {
            ++solvable;
            EXPECT_EQ(fast.Length(), plain.Length()) << board.Describe();
            ExpectReplaySolves(board, fast);
            ExpectReplaySolves(board, plain);
        } else {
            ++unsolvable;
        }
    }
    // The mix must exercise both answers, or the comparison proves little.
    EXPECT_GT(solvable, 30);
    EXPECT_GT(unsolvable, 5);
    EXPECT_LT(skipped, 30);
}

// Columns of three capacities, two of each short kind: moves within a capacity group and across groups, and twins
// that the canonical order must merge, checked against the plain search.
TEST(Solver, ShortestLengthsMatchBreadthFirstWithShortColumnGroups)
{
    std::mt19937 rng(20270103);
    int solvable = 0;
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const int kinds = std::uniform_int_distribution<int>(2, 3)(rng);
        const int perKind = std::uniform_int_distribution<int>(2, 3)(rng);
        Board board = RandomBoard(rng, kinds, (kinds * perKind + 3) / 4, perKind);
        const int shortCapacity = std::uniform_int_distribution<int>(2, 3)(rng);
        for (int twin = 0; twin < 2; ++twin) {
            Column column;
            column.capacity = shortCapacity;
            board.columns.insert(board.columns.begin() + twin * 2, column);
        }
        // Some figures move onto the short columns, so that they start filled and in no particular order.
        for (int step = 0; step < 6; ++step) {
            const std::vector<solver::Move> moves = board.LegalMoves();
            if (moves.empty()) {
                break;
            }
            board.Apply(moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)]);
        }
        const SolveResult plain = BreadthFirstSolver().Solve(board, 20'000);
        if (plain.status == SolveStatus::Unknown) {
            continue;
        }
        ++checked;
        const SolveResult fast = solver::Solve(board, 2'000'000);
        ASSERT_EQ(fast.status, plain.status) << board.Describe();
        if (fast.status == SolveStatus::Solvable) {
            ++solvable;
            EXPECT_EQ(fast.Length(), plain.Length()) << board.Describe();
            ExpectReplaySolves(board, fast);
        }
    }
    EXPECT_GT(checked, 40);
    EXPECT_GT(solvable, 20);
}

TEST(Solver, KnownAnswers)
{
    struct Case {
        const char* board;
        SolveStatus status;
        int length;
    };
    for (const Case c : {
             Case{"A A A A | B B B B | -", SolveStatus::Solvable, 0},
             Case{"A B | B A | -", SolveStatus::Solvable, 3},
             Case{"A A A B | B B B A | -", SolveStatus::Solvable, 3},
             // Locked: both full, no room anywhere.
             Case{"A A B B | B B A A", SolveStatus::Unsolvable, 0},
             // A hidden top never moves, so its column can never be sorted.
             Case{"A ?B | C | -", SolveStatus::Unsolvable, 0},
             // A same-kind figure dropped on a hidden top and taken off again reveals it.
             Case{"A ?B | B | -", SolveStatus::Solvable, 3},
             // Five of a kind cannot fit one column.
             Case{"A A A A | A | -", SolveStatus::Unsolvable, 0},
             // The spare column without segments can only give.
             Case{"A B | B A | - #0", SolveStatus::Unsolvable, 0},
             Case{"B | A A A | A #0", SolveStatus::Solvable, 1},
             // Revealed by the walk: the hidden A joins the run once C leaves.
             Case{"?A A C | A A | C C C | -", SolveStatus::Solvable, 2},
         }) {
        const Board board = ParseBoard(c.board);
        const SolveResult result = solver::Solve(board, 100'000);
        EXPECT_EQ(result.status, c.status) << c.board;
        if (c.status == SolveStatus::Solvable) {
            EXPECT_EQ(result.Length(), c.length) << c.board;
            ExpectReplaySolves(board, result);
        }
    }
}

TEST(Solver, TightBudgetAnswersUnknownNeverUnsolvable)
{
    const Board board = ParseBoard("A B C D | D C B A | B D A C | C A D B | - | -");
    const SolveResult full = solver::Solve(board, 1'000'000);
    ASSERT_EQ(full.status, SolveStatus::Solvable);
    ASSERT_GT(full.statesExplored, 20u);

    const SolveResult tight = solver::Solve(board, 20);
    EXPECT_EQ(tight.status, SolveStatus::Unknown);
    EXPECT_TRUE(tight.moves.empty());
    EXPECT_LE(tight.statesExplored, 20u);
}

TEST(Solver, ReusedSolverGivesTheSameAnswers)
{
    const Board big = ParseBoard("A B C D | D C B A | B D A C | C A D B | - | -");
    const Board small = ParseBoard("A B | B A | -");
    solver::Solver reused;
    const SolveResult first = reused.Solve(big);
    const SolveResult second = reused.Solve(small);
    const SolveResult third = reused.Solve(big);
    EXPECT_EQ(second.Length(), 3);
    EXPECT_EQ(first.Length(), third.Length());
    EXPECT_EQ(first.moves, third.moves);
    EXPECT_EQ(first.statesExplored, third.statesExplored);
}

TEST(Solver, RefusesBoardsOutsideItsEncoding)
{
    Board tooTall = ParseBoard("A A A A | -");
    tooTall.columns[0].figures.push_back({0, false});
    EXPECT_THROW(solver::Solve(tooTall), std::invalid_argument);
    Board badKind = ParseBoard("A | -");
    badKind.columns[0].figures[0].kind = 12;
    EXPECT_THROW(solver::Solve(badKind), std::invalid_argument);
}

TEST(Solver, SlicedRunsGiveTheOneCallAnswer)
{
    const Board board = ParseBoard("A B C D | D C B A | B D A C | C A D B | - | -");
    const SolveResult whole = solver::Solve(board);
    solver::Solver sliced;
    sliced.Start(board, solver::Solver::DefaultBudget);
    int slices = 1;
    while (!sliced.Run(3)) {
        ++slices;
    }
    EXPECT_GT(slices, 2);
    EXPECT_EQ(sliced.Result().status, whole.status);
    EXPECT_EQ(sliced.Result().moves, whole.moves);
    EXPECT_TRUE(sliced.Run(3)); // an ended search stays ended
}

TEST(Solver, APastDeadlineEndsTheSliceWithoutAnAnswer)
{
    const Board board = ParseBoard("A B C D | D C B A | B D A C | C A D B | - | -");
    solver::Solver search;
    search.Start(board, solver::Solver::DefaultBudget);
    const auto past = solver::Solver::Clock::now() - std::chrono::seconds(1);
    EXPECT_FALSE(search.Run(1'000'000, past));
    EXPECT_FALSE(search.Done());
    EXPECT_TRUE(search.Run(1'000'000));
    EXPECT_EQ(search.Result().status, SolveStatus::Solvable);
}

TEST(Solver, TheMoveCarriesAtMostThreeLikeThePlayState)
{
    Board board = ParseBoard("A A A A | - #4");
    EXPECT_EQ(board.Carry({0, 1}), 3);
    board.Apply({0, 1});
    EXPECT_EQ(board.Describe(), "A | A A A");
}

TEST(Solver, AReservedSolverAllocatesNothingInStartAndRun)
{
    const Board board = ParseBoard("A B C D | D C B A | B D A C | C A D B | - | -");
    solver::Solver search;
    search.Reserve(50'000, static_cast<int>(board.columns.size()));
    search.Start(board, 50'000); // warms the copies of the board
    while (!search.Run(1'000'000)) {
    }
    gs::test::AllocationCounter counter;
    for (int round = 0; round < 3; ++round) {
        search.Start(board, 50'000);
        while (!search.Run(7)) {
        }
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(search.Result().status, SolveStatus::Solvable);
}
