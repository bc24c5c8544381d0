/*
 * Works out how many screen pixels one interface unit takes, from a fixed factor or by comparing
 * the screen with a reference size that can be turned to match the screen's orientation.
 */
#include <engine/ui/CanvasScaler.hpp>

#include <engine/core/Screen.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec2 CanvasScaler::Reference() const
{
    const bool wide = Screen::Width() > Screen::Height();
    const bool referenceWide = referenceResolution.x > referenceResolution.y;
    return turnWithScreen && wide != referenceWide ? glm::vec2(referenceResolution.y, referenceResolution.x)
                                                   : referenceResolution;
}

float CanvasScaler::ScaleFactor() const
{
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    const glm::vec2 referenceResolution = Reference();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::min(static_cast<float>(Screen::Width()) / referenceResolution.x,
                        static_cast<float>(Screen::Height()) / referenceResolution.y);
    }
    // Blends the two ratios in log space, so a doubled side and a halved side cancel out at match
    // 0.5. A 1600x300 screen on an 800x600 reference gives logs 1 and -1, hence 2^0 = 1.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace engine
