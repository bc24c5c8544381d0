// Makes the sound manager nameable in scene and template files (it sits on the start-up node).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Managers {

// "AudioManager", with no serialised fields.
void RegisterAudioManagerComponents(engine::ComponentRegistry& registry);

} // namespace Game::Managers
