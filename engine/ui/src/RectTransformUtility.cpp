/*
 * Maps a screen point onto a rectangle's plane and tests whether it lies inside. World x and y are
 * taken as screen pixels and the ray runs along world z, so rotated and scaled rectangles work
 * too.
 */
#include <engine/ui/RectTransformUtility.hpp>

#include <engine/core/Node.hpp>
#include <engine/ui/RectTransform.hpp>

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, const glm::vec2& screenPoint,
                                                              glm::vec2& localPoint)
{
    rect.Refresh();
    const glm::mat4 toLocal = glm::inverse(rect.GetNode().LocalToWorld());
    // A ray straight into the screen, met with the rectangle's plane.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // A rectangle seen edge-on never properly meets the ray, and a matrix without an inverse can
    // give non-finite values; localPoint is then left unchanged.
    if (std::abs(direction.z) < 1e-6f || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return false;
    }
    const float t = -origin.z / direction.z;
    localPoint = glm::vec2(origin + direction * t);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, const glm::vec2& screenPoint)
{
    glm::vec2 local{0.0f};
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) {
        return false;
    }
    const Rect bounds = rect.LocalRect();
    // All four edges count as inside.
    return local.x >= bounds.x && local.x <= bounds.XMax() && local.y >= bounds.y && local.y <= bounds.YMax();
}

} // namespace engine
