// The bookkeeping check itself: a broken board or history fails loudly and names the column.
#include "PlayFixture.hpp"

#include "game/level/BoardValidation.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class BoardCheckTest : public ::testing::Test, protected gs::test::PlayFixture {
protected:
    // Whether the check reports a failure containing `text`.
    bool Reports(const std::string& where, const std::string& text)
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            Check(where);
        }
        for (int i = 0; i < results.size(); ++i) {
            if (std::string(results.GetTestPartResult(i).message()).find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(BoardCheckTest, BrokenBoardsAndHistoriesAreNamedByColumn)
{
    Board({{{'A'}, {'B'}}, {}, {{'C'}, {'D'}}});
    Play();
    TapAndSettle(0, "lift");
    TapAndSettle(1, "move");
    EXPECT_FALSE(Reports("sound", ""));

    // A figure in two columns.
    Col(2).PlayerViews.push_back(Col(1).PlayerViews[0]);
    EXPECT_TRUE(Reports("duplicate", "is in column 1 and in column 2"));
    Col(2).PlayerViews.pop_back();

    // A figure lost.
    Game::Level::PlayerView* lost = Col(0).PlayerViews[0];
    Col(0).PlayerViews.clear();
    EXPECT_TRUE(Reports("lost", "started in column 0 is in no column"));
    Col(0).PlayerViews.push_back(lost);

    // More figures than a column has segments.
    const std::vector<Game::Level::PlayerView*> first = Col(0).PlayerViews;
    const std::vector<Game::Level::PlayerView*> second = Col(1).PlayerViews;
    Col(2).PlayerViews.insert(Col(2).PlayerViews.begin(), {first[0], second[0], first[0]});
    Col(2).PlayerViews.erase(Col(2).PlayerViews.begin() + 2);
    Col(0).PlayerViews.clear();
    Col(1).PlayerViews.clear();
    EXPECT_FALSE(Reports("full, not over", "over its capacity"));
    Col(2).PlayerViews.push_back(Col(2).PlayerViews.back());
    EXPECT_TRUE(Reports("over capacity", "column 2 holds 5 figures (ABCDD) over its capacity 4"));
    Col(2).PlayerViews.erase(Col(2).PlayerViews.begin(), Col(2).PlayerViews.begin() + 2);
    Col(2).PlayerViews.pop_back();
    Col(0).PlayerViews = first;
    Col(1).PlayerViews = second;
    EXPECT_FALSE(Reports("restored", ""));

    // A move that was never recorded.
    check->Moved();
    EXPECT_TRUE(Reports("unrecorded", "the history holds 1 steps after 2 moves"));
}

std::vector<std::string> g_failures;

void Record(std::string_view message)
{
    g_failures.emplace_back(message);
}

// In debug and sanitizer builds the game checks its own board after every lift, put-back, move and step back.
TEST_F(BoardCheckTest, TheGameChecksItsBoardAfterEachChange)
{
    if (!Game::Level::LevelView::BoardChecks) {
        GTEST_SKIP() << "optimised builds leave the board check out";
    }
    g_failures.clear();
    Game::Level::BoardValidation::SetFailHandler(&Record);
    Board({{{'A'}, {'B'}}, {}, {{'C'}, {'D'}}});
    Play();
    struct Step {
        const char* where;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"lift", [this] { Tap(0); }},
        {"put back", [this] { Tap(0); }},
        {"move",
         [this] {
             Tap(0);
             Settle();
             Tap(1);
         }},
        {"step back", [this] { board->DoStepBack(); }},
    };
    for (const Step& step : steps) {
        step.act();
        Settle();
    }
    EXPECT_TRUE(g_failures.empty()) << g_failures.front();

    // A figure copied into a second list is named at the next change.
    Col(2).PlayerViews.push_back(Col(0).PlayerViews.back());
    Tap(0);
    Settle();
    ASSERT_FALSE(g_failures.empty());
    EXPECT_NE(g_failures.front().find("lift on "), std::string::npos) << g_failures.front();
    EXPECT_NE(g_failures.front().find("is in column 0 and in column 2"), std::string::npos) << g_failures.front();
    Game::Level::BoardValidation::SetFailHandler(nullptr);
}

} // namespace
