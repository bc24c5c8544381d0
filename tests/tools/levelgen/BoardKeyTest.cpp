/*
 * Checks that BoardKey::Of gives equal keys exactly when two boards differ only in column order
 * and kind names. Hand-written pairs pin the single cases; a seeded random run then compares the
 * keys with a brute-force spelling. Boards, renamings and column orders all come from one
 * generator, so an added or moved draw changes the boards that follow.
 */
#include "BoardText.hpp"

#include <levelgen/BoardKey.hpp>
#include <levelgen/Rng.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using levelgen::BoardKey;
using solver::test::ParseBoard;

namespace {

// Isomorphism by brute force: the smallest spelling over every renaming of the kinds.
std::string BruteKey(const solver::Board& board, int kinds)
{
    std::vector<int> names(static_cast<std::size_t>(kinds));
    // next_permutation visits each order only when it starts from the sorted one.
    std::iota(names.begin(), names.end(), 0);
    std::string best;
    do {
        std::vector<std::string> columns;
        for (const solver::Column& column : board.columns) {
            std::string text = column.spare ? "S" : "";
            for (const solver::Figure& f : column.figures) {
                // Upper and lower case keep hidden figures apart from open ones: under names {1,
                // 0} kind 1 becomes 'A', or 'a' when hidden.
                text += static_cast<char>((f.hidden ? 'a' : 'A') + names[f.kind]);
            }
            columns.push_back(text);
        }
        // Sorting drops the column order: "AB", "B" and "B", "AB" both end as "AB|B|".
        std::sort(columns.begin(), columns.end());
        std::string key;
        for (const std::string& c : columns) {
            key += c + "|";
        }
        if (best.empty() || key < best) {
            best = key;
        }
    } while (std::next_permutation(names.begin(), names.end()));
    return best;
}

solver::Board RandomBoard(levelgen::Rng& rng, int kinds, int perKind = 3)
{
    std::vector<solver::Figure> figures;
    for (int k = 0; k < kinds; ++k) {
        for (int i = 0; i < perKind; ++i) {
            figures.push_back({static_cast<std::uint8_t>(k), rng.Below(5) == 0});
        }
    }
    rng.Shuffle(figures);
    solver::Board board;
    // One column more than there are kinds keeps a column open for each figure, as long as perKind
    // is no more than MaxFigures.
    board.columns.resize(static_cast<std::size_t>(kinds + 1));
    for (const solver::Figure& f : figures) {
        // Collected anew for each figure, since the last one may have filled a column. The
        // pointers hold because the columns are not resized in this loop.
        std::vector<solver::Column*> open;
        for (solver::Column& c : board.columns) {
            if (c.Count() < solver::Column::MaxFigures) {
                open.push_back(&c);
            }
        }
        open[static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())))]->figures.push_back(f);
    }
    return board;
}

} // namespace

TEST(BoardKey, SameBoardUpToColumnOrderAndKindNames)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // In the second pair, swapping A and B turns the first board into the other. In the fifth no
    // renaming helps: it acts on both columns alike, so two opposite columns stay opposite.
    const Case cases[] = {
        {"A B C | C B | -", "C B | - | A B C", true},
        {"A B C | C B | -", "B A C | C A | -", true},
        {"A B | B A | B A", "B A | A B | A B", true},
        {"A B C | B C A | C A B", "C A B | A B C | B C A", true},
        {"A B | B A", "A B | A B", false},
        {"A ?B | B A", "A B | B A", false},         // which figures are hidden counts
        {"A B | B A | -", "A B | B A | #0", false}, // a spare column is not an empty one
        {"A B | B A | -", "A B | B | A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(BoardKey::Of(ParseBoard(c.a)) == BoardKey::Of(ParseBoard(c.b)), c.same);
    }
}

TEST(BoardKey, AgreesWithBruteForceOnRandomBoards)
{
    levelgen::Rng rng(7);
    int isomorphic = 0;
    for (int round = 0; round < 400; ++round) {
        // Every other round the boards are tiny, so unrelated ones often turn out the same.
        const bool tiny = round % 2 == 1;
        // At most 5 kinds, so BruteKey tries no more than 5! = 120 renamings for a board.
        const int kinds = tiny ? 2 : 2 + rng.Below(4);
        const solver::Board a = RandomBoard(rng, kinds, tiny ? 2 : 3);
        // A renamed and reordered copy must match; an unrelated board matches exactly when brute force says so.
        std::vector<int> names(static_cast<std::size_t>(kinds));
        std::iota(names.begin(), names.end(), 0);
        rng.Shuffle(names);
        solver::Board renamed = a;
        for (solver::Column& column : renamed.columns) {
            for (solver::Figure& f : column.figures) {
                // The names are a permutation, so two kinds never merge into one.
                f.kind = static_cast<std::uint8_t>(names[f.kind]);
            }
        }
        rng.Shuffle(renamed.columns);
        ASSERT_EQ(BoardKey::Of(a), BoardKey::Of(renamed)) << a.Describe() << " / " << renamed.Describe();
        const solver::Board b = RandomBoard(rng, kinds, tiny ? 2 : 3);
        const bool same = BruteKey(a, kinds) == BruteKey(b, kinds);
        isomorphic += same ? 1 : 0;
        ASSERT_EQ(BoardKey::Of(a) == BoardKey::Of(b), same) << a.Describe() << " / " << b.Describe();
    }
    // Guards the test itself: without matching pairs the comparison above would only show that
    // different boards get different keys.
    EXPECT_GT(isomorphic, 2) << "the small boards should meet some of their own shapes again";
}
