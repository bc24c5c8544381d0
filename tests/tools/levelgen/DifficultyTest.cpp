/*
 * Checks the difficulty measure on boards small enough to count by hand. The solver supplies the
 * moves, and board and moves go into the measure together, so the first test leans on the solver
 * too. The last test needs no board: it hands plain score lists to the check over ten levels.
 */
#include "BoardText.hpp"

#include <levelgen/Difficulty.hpp>

#include <board/Solver.hpp>

#include <gtest/gtest.h>

#include <cmath>

using levelgen::Difficulty;
using solver::test::ParseBoard;

TEST(Difficulty, CountsMovesChoicesOnTheWayAndHiddenFigures)
{
    // Two moves, two legal moves before each (B onto B either way, then A onto A either way).
    struct Case {
        const char* board;
        int hidden;
    };
    for (const Case& c : {Case{"A B | B | A", 0}, Case{"?A B | B | A", 1}}) {
        SCOPED_TRACE(c.board);
        const solver::Board board = ParseBoard(c.board);
        const solver::SolveResult result = solver::Solve(board);
        ASSERT_EQ(result.status, solver::SolveStatus::Solvable);
        const Difficulty d = Difficulty::Measure(board, result.moves);
        EXPECT_EQ(d.moves, 2);
        EXPECT_DOUBLE_EQ(d.branching, 2.0);
        EXPECT_EQ(d.hidden, c.hidden);
        // 2 * log2(3) is about 3.1699, so the scores are 3.17 with nothing hidden and 5.17 with
        // one hidden figure.
        EXPECT_DOUBLE_EQ(d.score, std::round((2.0 * std::log2(3.0) + 2.0 * c.hidden) * 100.0) / 100.0);
    }
}

TEST(Difficulty, ASolvedBoardScoresZero)
{
    const solver::Board board = ParseBoard("A A | B B | -");
    const Difficulty d = Difficulty::Measure(board, {});
    EXPECT_EQ(d.moves, 0);
    EXPECT_EQ(d.branching, 0.0);
    EXPECT_EQ(d.score, 0.0);
}

TEST(Difficulty, FirstFallComparesEachLevelWithTheOneTenBefore)
{
    std::vector<double> rising(25);
    for (std::size_t i = 0; i < rising.size(); ++i) {
        rising[i] = static_cast<double>(i);
    }
    // A rest inside a block is fine as long as every level beats the level ten before.
    std::vector<double> sawtooth;
    for (int block = 0; block < 3; ++block) {
        for (int i = 0; i < 10; ++i) {
            // Position 5 of each block drops to the block's base, giving 0, 5 and 10 at indices 5,
            // 15 and 25.
            sawtooth.push_back(block * 5.0 + (i == 5 ? 0.0 : i));
        }
    }
    std::vector<double> fallAt3 = rising;
    // Index 13 now holds 2.5 against 3 at index 3. The case name counts levels from one, the
    // result from zero.
    fallAt3[13] = 2.5;
    std::vector<double> equal(15, 4.0);
    struct Case {
        const char* name;
        std::vector<double> scores;
        int fall;
    };
    const Case cases[] = {
        {"empty", {}, -1},      {"shorter than a window", {5, 1, 3}, -1},
        {"rising", rising, -1}, {"sawtooth", sawtooth, -1},
        {"flat", equal, -1},    {"level 14 below level 4", fallAt3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Difficulty::FirstFall(c.scores), c.fall);
    }
}
