#include <engine/render/Bounds.hpp>

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max)
{
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const
{
    const glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
    // Each world extent is the sum of the absolute contributions of the local axes.
    glm::vec3 newExtents(0.0f);
    for (int column = 0; column < 3; ++column) {
        newExtents += glm::abs(glm::vec3(matrix[column])) * extents[column];
    }
    return Bounds{newCenter, newExtents};
}

} // namespace engine
