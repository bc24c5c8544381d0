// Scene registration of the small interface helpers.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Components {

void RegisterUiHelperComponents(engine::ComponentRegistry& registry);

} // namespace Game::Components
