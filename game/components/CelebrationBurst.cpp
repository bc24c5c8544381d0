/*
 * Starts the particle effect of each direct child; children without one are skipped and deeper
 * descendants are not searched.
 */
#include "game/components/CelebrationBurst.hpp"

#include <engine/core/Node.hpp>
#include <engine/render/ParticleEffect.hpp>

namespace Game::Components {

void CelebrationBurst::Play()
{
    for (engine::Node* child : GetNode().Children()) {
        if (auto* effect = child->GetComponent<engine::ParticleEffect>()) {
            effect->Play();
        }
    }
}

} // namespace Game::Components
