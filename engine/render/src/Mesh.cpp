/*
 * Recomputes a mesh's local bounds and raises its revision when Apply is called, so edits to
 * positions need an Apply afterwards.
 */
#include <engine/render/Mesh.hpp>

#include <engine/render/RenderSystem.hpp>

#include <algorithm>

namespace engine {

Mesh::~Mesh()
{
    // An id of zero has nothing to release, and without a current render system there is no back
    // end to ask.
    if (_backendId != 0 && RenderSystem::Current() != nullptr) {
        RenderSystem::Current()->Backend().ReleaseMesh(_backendId);
    }
}

void Mesh::Apply()
{
    if (positions.empty()) {
        _bounds = Bounds{};
    } else {
        glm::vec3 low = positions.front();
        glm::vec3 high = positions.front();
        for (const glm::vec3& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        _bounds = Bounds::FromMinMax(low, high);
    }
    ++_revision;
}

} // namespace engine
