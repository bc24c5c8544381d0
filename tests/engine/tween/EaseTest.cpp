/*
 * Samples the easing curves at their ends, at a few points worked out by hand and, for the
 * overshooting one, along its whole length.
 */
#include <engine/tween/Ease.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Ease;
using engine::EvaluateEase;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << static_cast<int>(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << "progress past the end is clamped";
    }
}

TEST(Ease, MidpointsOfTheQuadCurves)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. InOutQuad joins two half-size
    // curves: 2 * 0.25^2 = 0.125 on the way in and 1 - 0.125 = 0.875 on the way out.
    for (const Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                         Case{Ease::OutQuad, 0.25f, 0.4375f}, Case{Ease::InQuad, 0.5f, 0.25f},
                         Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutQuad, 0.75f, 0.875f}}) {
        EXPECT_FLOAT_EQ(EvaluateEase(c.ease, c.t), c.expected) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, OutBackOvershootsMoreWithALargerOvershoot)
{
    float peakDefault = 0.0f;
    float peakLarge = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        peakDefault = std::max(peakDefault, EvaluateEase(Ease::OutBack, t));
        peakLarge = std::max(peakLarge, EvaluateEase(Ease::OutBack, t, 4.0f));
    }
    // The default overshoot peaks about a tenth past the target.
    EXPECT_NEAR(peakDefault, 1.1f, 0.01f);
    EXPECT_GT(peakLarge, peakDefault);
    // With no overshoot the back term vanishes and the plain cubic is left, 1 - 0.5^3 = 0.875.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), EvaluateEase(Ease::OutCubic, 0.5f));
}

} // namespace
