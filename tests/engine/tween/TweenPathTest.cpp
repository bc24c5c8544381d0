/*
 * Builds paths from a start position and a list of points, then evaluates them by the fraction of
 * their length. Covered are even speed, passing through the given points, repeated points and
 * paths of no length.
 */
#include <engine/tween/TweenPath.hpp>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

using engine::PathType;
using engine::TweenPath;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPath, LinearPathMovesAtEvenSpeedThroughItsPoints)
{
    TweenPath path;
    const std::vector<glm::vec3> points{{3, 0, 0}, {3, 1, 0}};
    path.Build({0, 0, 0}, points, PathType::Linear, 1);
    // The start counts as a waypoint, so the length is 3 + 1 = 4. Fraction 0.5 is 2 units along,
    // 0.75 is the corner, and 1.25 runs on one unit past the end in the last direction.
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    ExpectNear(path.Evaluate(0.0f), {0, 0, 0});
    ExpectNear(path.Evaluate(0.5f), {2, 0, 0});
    ExpectNear(path.Evaluate(0.75f), {3, 0, 0});
    ExpectNear(path.Evaluate(1.0f), {3, 1, 0});
    ExpectNear(path.Evaluate(1.25f), {3, 2, 0});
}

TEST(TweenPath, CatmullRomPassesThroughEveryPointInFull3D)
{
    // The move arc of a figure: source hover, apex, target hover, target slot.
    const std::vector<glm::vec3> points{{0, 2, 0}, {1, 3.25f, 0.5f}, {2, 2, 1}, {2, 0.15f, 1}};
    // The points must be met however coarsely the curve is sampled.
    for (int resolution : {1, 10}) {
        TweenPath path;
        path.Build({0, 0.87f, 0}, points, PathType::CatmullRom, resolution);
        ExpectNear(path.Evaluate(0.0f), {0, 0.87f, 0});
        ExpectNear(path.Evaluate(1.0f), {2, 0.15f, 1});
        bool reachedApex = false;
        // The points lie about 6.3 apart in total, so a thousandth of the path is roughly 0.006
        // and the samples cannot step over a radius of 0.01.
        for (int i = 0; i <= 1000; ++i) {
            reachedApex |= glm::distance(path.Evaluate(static_cast<float>(i) / 1000.0f), points[1]) < 0.01f;
        }
        EXPECT_TRUE(reachedApex) << "resolution " << resolution;
    }
}

TEST(TweenPath, RepeatedPointsAddNoBackwardMotion)
{
    // The lifted figure starts where its first point already is.
    const std::vector<glm::vec3> points{{0, 2, 0}, {0, 2, 0}, {4, 2, 0}};
    TweenPath path;
    path.Build({0, 2, 0}, points, PathType::CatmullRom, 1);
    // The start and both copies of the first point merge into one waypoint, which leaves that one
    // and the end.
    ASSERT_EQ(path.Waypoints().size(), 2u);
    float previousX = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float x = path.Evaluate(static_cast<float>(i) / 100.0f).x;
        // The small slack allows for float rounding.
        EXPECT_GE(x, previousX - 1e-5f);
        previousX = x;
    }
}

TEST(TweenPath, PathWithoutLengthStaysAtItsEnd)
{
    TweenPath path;
    // With no points the start is the whole path. Its length is zero, so a plain division by it
    // would give NaN instead of the position.
    path.Build({1, 2, 3}, {}, PathType::Linear, 1);
    ExpectNear(path.Evaluate(0.5f), {1, 2, 3});
    // The only point equals the start, which is the same case reached through the curved path.
    const std::vector<glm::vec3> same{{1, 2, 3}};
    path.Build({1, 2, 3}, same, PathType::CatmullRom, 5);
    ExpectNear(path.Evaluate(1.0f), {1, 2, 3});
}

} // namespace
