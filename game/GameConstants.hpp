// Build-wide switches of the game.
#pragma once

#include <string_view>

namespace Game {

class GameConstants {
public:
    // The setting that turns the developer tools on or off ("on" / "off").
    static constexpr std::string_view DeveloperSetting = "game.developer";

    // Developer mode: the settings panel's coins, reset and storefront, and the four-finger HUD toggle in play.
    // The setting decides; without it debug builds are developer builds and optimised ones (what players get)
    // are not.
    static bool IsDeveloperDevice();
};

} // namespace Game
