// Conversions between screen points and interface rectangles (screen-space overlay, no camera).
#pragma once

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class RectTransformUtility final {
public:
    // The point in `rect`'s local space (relative to its pivot); false when the rectangle is edge-on.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, const glm::vec2& screenPoint,
                                                   glm::vec2& localPoint);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(RectTransform& rect, const glm::vec2& screenPoint);
};

} // namespace engine
