/*
 * Works out a renderer's colour and world bounds, and keeps it in the current run's live list
 * between OnEnable and OnDisable.
 */
#include <engine/render/MeshRenderer.hpp>

#include <engine/core/Node.hpp>

#include <algorithm>

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::AllRenderers()
{
    return LiveList<MeshRenderer>::OfCurrent();
}

glm::vec4 MeshRenderer::Color() const
{
    // The override wins over the material; with neither, the mesh is white.
    if (hasColorOverride) {
        return colorOverride;
    }
    return material ? material->color : glm::vec4(1.0f);
}

void MeshRenderer::SetColor(const glm::vec4& color)
{
    colorOverride = color;
    hasColorOverride = true;
}

Bounds MeshRenderer::Bounds() const
{
    const glm::mat4 toWorld = GetNode().LocalToWorld();
    // Without a mesh the bounds are a point at the node's world position, the matrix's translation
    // column.
    if (!mesh) {
        return engine::Bounds{glm::vec3(toWorld[3]), glm::vec3(0.0f)};
    }
    return mesh->LocalBounds().Transformed(toWorld);
}

void MeshRenderer::OnEnable()
{
    _listed.Join(*this);
}

void MeshRenderer::OnDisable()
{
    _listed.Leave();
}

} // namespace engine
