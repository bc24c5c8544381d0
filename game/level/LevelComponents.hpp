// Makes the board's components nameable in level and figure templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Level {

// "PlayerView", "ColumnController" and "LevelView" with their template fields. Kinds may be
// written "A".."L" or "None", roles "Normal"/"Question", column states "Normal"/"Spare", or their numbers.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

} // namespace Game::Level
