// The ground under the columns; its material is the ground style in use.
#pragma once

#include <engine/core/Component.hpp>

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
class Node;
} // namespace engine

namespace Game::Level {

class GroundController final : public engine::Component {
public:
    // Without a renderer it does nothing.
    void ChangeMaterial(std::shared_ptr<engine::Material> material);

    // Set in the scene.
    engine::Node* ground = nullptr;
    engine::MeshRenderer* mr = nullptr;
};

} // namespace Game::Level
