// Keeps its rectangle at a width-to-height ratio, by one side or against the parent.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter final : public Component {
public:
    AspectMode aspectMode = AspectMode::None;
    // Width divided by height; values at or below zero leave the rectangle alone.
    float aspectRatio = 1.0f;

    // Runs every LateUpdate.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace engine
