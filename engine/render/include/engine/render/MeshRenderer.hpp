// Draws a mesh with a material (and an optional colour override) at its node's transform.
#pragma once

#include <engine/base/LiveList.hpp>
#include <engine/core/Component.hpp>
#include <engine/render/Bounds.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/Mesh.hpp>

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer final : public Component {
public:
    // Serialised fields.
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    bool hasColorOverride = false;
    glm::vec4 colorOverride{1.0f};

    // Enabled renderers of active nodes in the current engine context, in enable order.
    static const std::vector<MeshRenderer*>& AllRenderers();

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }
    // Shared with every renderer that holds it: changing its colour changes them all.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

    // The override when set, else the material's colour, else white.
    glm::vec4 Color() const;
    void SetColor(const glm::vec4& color);
    void ClearColor() { hasColorOverride = false; }

    // World-space box around the mesh's local bounds; an empty box at the node without a mesh.
    engine::Bounds Bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LiveList<MeshRenderer>::Entry _listed;
};

} // namespace engine
