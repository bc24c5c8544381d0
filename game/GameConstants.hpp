// Build-wide switches of the game.
#pragma once

namespace Game {

class GameConstants {
public:
    // Every device counts as a developer device: the settings panel and the play state show their developer tools.
    static bool IsDeveloperDevice();
};

} // namespace Game
