/*
 * Passes a new material on to the ground's renderer, which has to be set beforehand.
 */
#include "game/level/GroundController.hpp"

#include <engine/render/MeshRenderer.hpp>

#include <utility>

namespace Game::Level {

void GroundController::ChangeMaterial(std::shared_ptr<engine::Material> material)
{
    if (mr != nullptr) {
        mr->SetMaterial(std::move(material));
    }
}

} // namespace Game::Level
