/*
 * Maps linear progress to eased progress with one closed formula per curve. It keeps no state, and
 * the ends are settled before a curve is chosen.
 */
#include "engine/tween/Ease.hpp"

namespace engine {

float EvaluateEase(Ease ease, float t, float overshoot)
{
    // Returns exactly 0 or 1 at and beyond the ends, so rounding in a formula cannot leave a
    // finished tween short.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad: {
        if (t < 0.5f) {
            return 2.0f * t * t;
        }
        // The second half mirrors the first: t = 0.75 gives u = 0.5 and a result of 0.875.
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u / 2.0f;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InBack:
        // Dips below 0 first: with the default overshoot, t = 0.5 gives about -0.088.
        return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // Both halves reach 0.5 at the middle whatever the overshoot.
        const float s2 = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
    }
    }
    return t;
}

} // namespace engine
