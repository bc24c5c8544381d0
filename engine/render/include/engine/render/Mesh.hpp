// Triangle geometry in local space: positions, normals, uvs and indices, with its local bounds.
#pragma once

#include <engine/core/Object.hpp>
#include <engine/render/Bounds.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// For each triangle (a, b, c), cross(b - a, c - a) points against its normals (the winding cameras expect).
class Mesh final : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    // Tells the current render system to free the back end's copy.
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Refreshes the bounds from the positions and bumps the revision so a back end uploads anew.
    void Apply();
    const Bounds& LocalBounds() const { return _bounds; }
    std::uint32_t Revision() const { return _revision; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Zero until a back end has uploaded the mesh; the back end owns what the id names.
    std::uint32_t BackendId() const { return _backendId; }
    void SetBackendId(std::uint32_t id) const { _backendId = id; }

private:
    std::string _name;
    Bounds _bounds;
    std::uint32_t _revision = 0;
    mutable std::uint32_t _backendId = 0;
};

} // namespace engine
