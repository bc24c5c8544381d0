// Makes the tutorial's component nameable in level templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// "Guide" with its template fields.
void RegisterGuideComponents(engine::ComponentRegistry& registry);

} // namespace Game
