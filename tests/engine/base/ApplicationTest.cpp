/*
 * Exercises the static application state and the seeded random source. The application state
 * outlives a single test, so its test resets it first and last, and the second reset also shows
 * which defaults come back. The random tests that depend on their draws seed the generator
 * themselves; the empty-range test needs no seed because its result is fixed.
 */
#include <engine/base/Application.hpp>
#include <engine/base/Random.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using engine::Application;
using engine::NetworkReachability;
using engine::Random;

TEST(Application, QuitIsRecordedUntilReset)
{
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitRequestCount(), 2);

    Application::SetTargetFrameRate(60);
    // A negative count is accepted but reads back as 0 below.
    Application::SetVSyncCount(-3);
    Application::SetRunInBackground(true);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::VSyncCount(), 0);
    EXPECT_TRUE(Application::RunInBackground());
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);

    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    // After a reset the frame rate is -1, not the 60 set above.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::RunInBackground());
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Random, ASeedRepeatsTheSameDraws)
{
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(Random::Range(0, 9999999));
        }
        return values;
    };
    Random::Seed(1234);
    const auto first = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), first);
    // Even a neighbouring seed must give another sequence; fifty draws from almost ten million
    // values make a chance match negligible.
    Random::Seed(1235);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangeExcludesTheUpperBound)
{
    struct Case {
        int min;
        int max;
    };
    // The widths are 1, 3, 3 and 4, then one of 2^32 - 1, which does not fit an int.
    const Case cases[] = {
        {0, 1}, {0, 3}, {-5, -2}, {-2, 2}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    Random::Seed(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
            seen.insert(value);
        }
        // The subtraction is widened first because max - min overflows int for the last case. With
        // at most 4 values, 2000 draws practically cannot miss one.
        if (static_cast<long long>(c.max) - c.min <= 4) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min)
                << "every value of a small range turns up";
        }
    }
}

TEST(Random, EmptyOrReversedRangeGivesTheMinimum)
{
    // Neither call has a value to choose from, so the minimum comes back even when it is above the
    // maximum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds)
{
    Random::Seed(3);
    for (int i = 0; i < 1000; ++i) {
        const float value = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
    }
}
