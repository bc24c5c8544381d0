// Makes every game component nameable in scene and template files.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// The engine's own components are not included; the runtime registers those.
void RegisterGameComponents(engine::ComponentRegistry& registry);

} // namespace Game
