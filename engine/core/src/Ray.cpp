/*
 * Divides only by a positive length, so a zero direction never turns into NaN.
 */
#include <engine/core/Ray.hpp>

namespace engine {

Ray::Ray(const glm::vec3& rayOrigin, const glm::vec3& rayDirection) : origin(rayOrigin)
{
    const float length = glm::length(rayDirection);
    direction = length > 0.0f ? rayDirection / length : glm::vec3(0.0f);
}

} // namespace engine
