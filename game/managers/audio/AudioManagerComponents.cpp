/*
 * Registers the sound manager's component type under the name by which scene and template files
 * refer to it.
 */
#include "game/managers/audio/AudioManagerComponents.hpp"

#include "game/managers/audio/AudioManager.hpp"

#include <engine/reflect/ComponentRegistry.hpp>

namespace Game::Managers {

void RegisterAudioManagerComponents(engine::ComponentRegistry& registry)
{
    registry.Register<AudioManager>("AudioManager");
}

} // namespace Game::Managers
