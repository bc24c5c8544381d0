/*
 * Deals boards from fixed seeds and checks each against the shape that asked for it. Deal may
 * return no board, so a refused round is skipped and the deals are counted to keep the test from
 * passing on refusals alone. The second test covers repeatability and a shape that cannot be
 * dealt.
 */
#include <levelgen/LevelShape.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using levelgen::LevelShape;

TEST(LevelShape, DealsFourOfEveryKindWithNoHiddenTopAndNoFinishedColumn)
{
    const LevelShape shapes[] = {
        {3, 2, false, 0, false},
        {7, 2, true, 6, false},
        {12, 2, true, 30, false},
        {8, 2, false, 10, true},
    };
    for (const LevelShape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.kinds) + " kinds, " + std::to_string(shape.hidden) + " hidden" +
                     (shape.spread ? ", spread" : ""));
        levelgen::Rng rng(11);
        int dealt = 0;
        for (int round = 0; round < 50; ++round) {
            const std::optional<solver::Board> board = shape.Deal(rng);
            if (!board) {
                continue;
            }
            ++dealt;
            // Must hold before the last column is read, because back() needs a column to exist.
            ASSERT_EQ(static_cast<int>(board->columns.size()), shape.Columns());
            EXPECT_EQ(board->columns.back().spare, shape.spare);
            std::array<int, solver::KindCount> totals = board->KindTotals();
            for (int k = 0; k < solver::KindCount; ++k) {
                // Kinds the shape does not use must be absent: for 3 kinds the totals are 4, 4, 4
                // and then zeros.
                EXPECT_EQ(totals[k], k < shape.kinds ? 4 : 0) << k;
            }
            int hidden = 0;
            int empty = 0;
            for (const solver::Column& column : board->columns) {
                if (column.figures.empty()) {
                    // An empty spare column is left out, as `empties` counts ordinary columns
                    // only. Skipping the rest also keeps front() and back() off an empty list.
                    empty += column.spare ? 0 : 1;
                    continue;
                }
                EXPECT_FALSE(column.figures.back().hidden) << board->Describe();
                hidden += static_cast<int>(std::count_if(column.figures.begin(), column.figures.end(),
                                                         [](const auto& f) { return f.hidden; }));
                const bool oneKind = std::all_of(column.figures.begin(), column.figures.end(),
                                                 [&](const auto& f) { return f.kind == column.figures.front().kind; });
                // A shorter column may hold a single kind, as one with a lone figure must; only
                // four alike make a finished column.
                EXPECT_FALSE(oneKind && column.Count() == 4) << board->Describe();
            }
            EXPECT_EQ(hidden, shape.hidden);
            // A spread shape is not held to a number of empty columns.
            if (!shape.spread) {
                EXPECT_EQ(empty, shape.empties);
            }
        }
        // More than half of the 50 rounds must give a board, or the checks above would have run on
        // too few.
        EXPECT_GT(dealt, 25);
    }
}

TEST(LevelShape, TheSameSeedDealsTheSameBoardAndTooManyHiddenDealNothing)
{
    const LevelShape shape{6, 2, false, 4, true};
    // Two generators with one seed run side by side. Ten rounds also show that both deals use up
    // the same number of draws, as a difference would shift the later boards.
    levelgen::Rng a(5);
    levelgen::Rng b(5);
    for (int i = 0; i < 10; ++i) {
        const auto first = shape.Deal(a);
        const auto second = shape.Deal(b);
        ASSERT_EQ(first.has_value(), second.has_value());
        if (first) {
            EXPECT_EQ(first->Describe(), second->Describe());
        }
    }
    // Six full columns have 18 places below their tops.
    levelgen::Rng rng(1);
    // Six kinds make 24 figures; with the six tops kept open 18 can be hidden, so 19 is one too
    // many.
    EXPECT_FALSE(LevelShape({6, 2, false, 19, false}).Deal(rng).has_value());
}
