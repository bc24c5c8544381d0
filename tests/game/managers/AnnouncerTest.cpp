/*
 * Checks how lines raised through the static Raise reach a live Announcer, wait there in order,
 * and are handed over and cleared by Take. Empty lines are not kept, and past MaxWaiting the
 * oldest go first. EventCenter is shared between tests, so it is reset after each one.
 */
#include "game/managers/Announcer.hpp"
#include "game/event/EventCenter.hpp"

#include "LogCapture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::Managers::Announcer;

class AnnouncerTest : public ::testing::Test {
protected:
    void TearDown() override { EventCenter::Reset(); }
};

TEST_F(AnnouncerTest, KeepsRaisedLinesInOrderLogsThemAndDropsTheOldestPastItsLimit)
{
    gs::test::LogCapture log;
    auto announcer = std::make_unique<Announcer>();
    Announcer::Raise("第1关，共5列");
    Announcer::Raise("");
    Announcer::Raise("拿起第1列的1个棋子");
    EXPECT_EQ(announcer->Take(), (std::vector<std::string>{"第1关，共5列", "拿起第1列的1个棋子"}));
    EXPECT_TRUE(announcer->Take().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Announcement: 拿起第1列的1个棋子"));

    // Two lines too many push out "0" and "1", so the kept ones run from "2" to MaxWaiting + 1 and
    // the count stays at the limit.
    for (std::size_t i = 0; i < Announcer::MaxWaiting + 2; ++i) {
        Announcer::Raise(std::to_string(i));
    }
    const std::vector<std::string> kept = announcer->Take();
    ASSERT_EQ(kept.size(), Announcer::MaxWaiting);
    EXPECT_EQ(kept.front(), "2");
    EXPECT_EQ(kept.back(), std::to_string(Announcer::MaxWaiting + 1));
}

TEST_F(AnnouncerTest, AGoneAnnouncerHearsNothingAndANewOneOnlyWhatFollows)
{
    auto first = std::make_unique<Announcer>();
    first.reset();
    // A line raised with nobody listening, or after the listener went, is simply not said.
    Announcer::Raise("从第1列移到第2列");
    Announcer second;
    Announcer::Raise("第2列已集齐");
    EXPECT_EQ(second.Take(), std::vector<std::string>{"第2列已集齐"});
}

} // namespace
