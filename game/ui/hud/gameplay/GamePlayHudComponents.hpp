// Registers the in-level panel's view, its widgets, the reward card and the flying coin with their fields.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::UI::Hud {

void RegisterGamePlayHudComponents(engine::ComponentRegistry& registry);

} // namespace Game::UI::Hud
