// Easing curves: map a tween's linear progress in [0, 1] to the eased one (Back curves leave [0, 1]).
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is used by the Back curves only.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace engine
