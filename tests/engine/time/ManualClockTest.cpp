/*
 * Moves a hand-driven clock and checks that its realtime, tick count, wall clock and local date
 * agree, including at the edges of their ranges.
 */
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

using engine::DateTime;
using engine::ManualClock;

TEST(ManualClock, AllThreeClocksMoveTogether)
{
    ManualClock clock;
    clock.SetTickCount(1000);
    const auto wallBefore = clock.WallClock();
    for (int i = 0; i < 10; ++i) {
        clock.Advance(0.016);
    }
    // A negative advance is ignored: ten times 16 ms stays 160 ms, and the ticks read 1000 + 160.
    clock.Advance(-5.0);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 0.16);
    EXPECT_EQ(clock.TickCount(), 1160);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(clock.WallClock() - wallBefore).count(), 160);
}

TEST(ManualClock, TickCountWrapsLikeASigned32BitCounter)
{
    ManualClock clock;
    clock.SetTickCount(std::numeric_limits<std::int32_t>::max());
    clock.Advance(0.001);
    EXPECT_EQ(clock.TickCount(), std::numeric_limits<std::int32_t>::min());
}

TEST(ManualClock, LocalTimeRoundTripsAndCrossesMidnight)
{
    ManualClock clock;
    EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 1, 1, 12, 0, 0, 0, 1}));
    clock.SetLocalTime(DateTime{2024, 2, 28, 23, 59, 59, 500});
    clock.Advance(1.0);
    // 2024 is a leap year, so one second after 23:59:59.500 on February 28 is still in February.
    EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 2, 29, 0, 0, 0, 500, 4}));
}
