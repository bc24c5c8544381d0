// Lays a ground style's picture in square tiles over its node's surface: the board's ground or the shop's plate.
#pragma once

#include <engine/core/Component.hpp>

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Mesh;
}

namespace Game::Level {

class GroundSurface final : public engine::Component {
public:
    // Set in the scene: the side of one tile in the node's parent units (0 keeps the renderer's mesh), and whether
    // the surface is the top of a round plate (the unit cylinder) rather than of a slab (the unit box).
    float tile = 0.0f;
    bool disc = false;

    // The top of the unit box or cylinder, cut into tiles of `tile` at `scale` (the node's scale), each tile showing
    // the whole picture; a plate also gets its rim. Texture coordinates stay within 0..1, so pictures need no wrap.
    static std::shared_ptr<engine::Mesh> Build(const glm::vec3& scale, float tile, bool disc);

protected:
    void Awake() override;
};

} // namespace Game::Level
