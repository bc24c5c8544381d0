/*
 * Sets the wall clock by hand and checks that TimeUtil reads it in whole units, answers -1 for an
 * unknown unit, and formats seconds as minutes and seconds.
 */
#include "game/utils/TimeUtil.hpp"

#include <engine/base/Installed.hpp>
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

class TimeUtilTest : public ::testing::Test {
protected:
    engine::Installed<engine::ManualClock, engine::Clock> clock;
};

TEST_F(TimeUtilTest, GetCurrentTimeCountsFromTheEpochInEachUnitTruncated)
{
    // 2 days, 3 hours, 4 minutes, 5.678 seconds after the epoch.
    const std::int64_t ms = ((((2 * 24 + 3) * 60 + 4) * 60) + 5) * 1000LL + 678;
    // The instant is 183845678 ms, so the rows expect 183845 seconds, 3064 minutes, 51 hours and 2
    // days, each rounded down.
    clock.SetWallClock(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
    const struct {
        ETimeUnit unit;
        std::int64_t expected;
    } cases[] = {
        {ETimeUnit::MILLISECONDS, ms},
        {ETimeUnit::SECONDS, ms / 1000},
        {ETimeUnit::MINUTES, (2 * 24 + 3) * 60 + 4},
        {ETimeUnit::HOURS, 2 * 24 + 3},
        {ETimeUnit::DAYS, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::GetCurrentTime(c.unit), c.expected) << static_cast<int>(c.unit);
    }
}

TEST_F(TimeUtilTest, GetCurrentTimeFollowsTheEngineClock)
{
    clock.SetWallClock(std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
    EXPECT_EQ(TimeUtil::GetCurrentTime(ETimeUnit::SECONDS), 1700000000);
    // The clock is now at 1700000002.5 s, and the half second is cut off, not rounded up.
    clock.Advance(2.5);
    EXPECT_EQ(TimeUtil::GetCurrentTime(ETimeUnit::SECONDS), 1700000002);
}

TEST_F(TimeUtilTest, AnUndefinedUnitGivesMinusOne)
{
    EXPECT_EQ(TimeUtil::GetCurrentTime(static_cast<ETimeUnit>(7)), -1);
    EXPECT_EQ(TimeUtil::GetCurrentTime(static_cast<ETimeUnit>(-1)), -1);
}

TEST(TimeUtil, SecondsToMinutesPadsBothPartsToTwoDigits)
{
    // Minutes do not roll over into hours: 3600 gives 60:00 and 6000 gives 100:00, so two digits
    // is a minimum width.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"}, {5, "00:05"}, {59, "00:59"}, {60, "01:00"}, {75, "01:15"}, {3600, "60:00"}, {6000, "100:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::SecondsToMinutes(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
