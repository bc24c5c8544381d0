// Scales a canvas to the screen: a constant factor, or from a reference resolution matched by width or height.
#pragma once

#include <engine/core/Component.hpp>

#include <glm/glm.hpp>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a reference resolution meets a screen of another shape: blend width and height matching, or expand the
// canvas so the whole reference rectangle fits on the screen (the longer side grows instead of anything shrinking).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler final : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    // 0 matches the width, 1 the height, between blends them on a logarithmic scale; clamped to 0..1.
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // The reference rectangle turns with the screen: on a screen wider than tall its longer side lies across, so a
    // phone turned sideways keeps the size a unit has when it is held upright.
    bool turnWithScreen = false;

    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The reference resolution as it meets the current screen (turned when `turnWithScreen` says so).
    glm::vec2 Reference() const;
};

} // namespace engine
