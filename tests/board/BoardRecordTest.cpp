#include "BoardText.hpp"

#include <board/BoardRecord.hpp>

#include <gtest/gtest.h>

using solver::Board;
using solver::BoardRecord;
using solver::test::ParseBoard;

namespace {

void ExpectSame(const Board& a, const Board& b)
{
    ASSERT_EQ(a.columns.size(), b.columns.size());
    for (std::size_t c = 0; c < a.columns.size(); ++c) {
        EXPECT_EQ(a.columns[c].capacity, b.columns[c].capacity) << "column " << c;
        EXPECT_EQ(a.columns[c].spare, b.columns[c].spare) << "column " << c;
        EXPECT_EQ(a.columns[c].figures, b.columns[c].figures) << "column " << c;
    }
    EXPECT_EQ(a.history, b.history);
}

TEST(BoardRecord, RoundTripsAPlayedBoardAndItsStepBack)
{
    // Hidden figures, an empty column, a spare column grown by one segment, and a history of three steps.
    Board board = ParseBoard("A ?B ?C B | C C | - | L | #0");
    board.columns[4].spare = true;
    ASSERT_EQ(board.AddSegment(4), 1);
    for (const solver::Move move : {solver::Move{0, 2}, solver::Move{3, 4}, solver::Move{1, 0}}) {
        const int carried = board.Apply(move);
        ASSERT_GT(carried, 0);
        board.Record({move, carried});
    }
    const std::string text = BoardRecord::Write(board);
    EXPECT_EQ(text, "4:AbCC,4:C,4:B,4:,1s:L/0-2x1,3-4x1,1-0x1");

    std::string why;
    const auto read = BoardRecord::Read(text, &why);
    ASSERT_TRUE(read.has_value()) << why;
    ExpectSame(*read, board);

    // The history read back still steps back, and lands where the board itself does.
    Board restored = *read;
    ASSERT_TRUE(restored.StepBack());
    ASSERT_TRUE(board.StepBack());
    ExpectSame(restored, board);
    EXPECT_EQ(BoardRecord::Write(Board{}), "/");
    EXPECT_TRUE(BoardRecord::Read("/").has_value());
}

TEST(BoardRecord, RefusesDamagedTexts)
{
    const char* damaged[] = {
        "",                        // no history part
        "4:AB",                    // no history part
        "5:A/",                    // capacity above four
        "4:AM/",                   // kind beyond the twelve
        "4:A;4:B/",                // wrong separator
        "4:AAAAA/",                // more than four figures
        "2:AAA/",                  // a normal column over its segments
        "4A/",                     // no ':'
        "4:A,4:B/0-2x1",           // a step to a column that does not exist
        "4:A,4:B/0-0x1",           // a step onto itself
        "4:A,4:B/0-1x4",           // more than one move carries
        "4:A,4:B/0-1",             // a step without its count
        "4:A,4:B/0-1x1,",          // a trailing comma
        "4:A,4:B/0-1x1 ",          // trailing space
        "-1:A/",                   // negative capacity
        "4:A,4:B/99999999999-1x1", // a number out of range
    };
    for (const char* text : damaged) {
        std::string why;
        EXPECT_FALSE(BoardRecord::Read(text, &why).has_value()) << '"' << text << '"';
        EXPECT_FALSE(why.empty()) << '"' << text << '"';
    }
    // A spare column with no segments may still hold figures (they stay until the segments come).
    EXPECT_TRUE(BoardRecord::Read("4:A,0s:B/").has_value());
}

} // namespace
