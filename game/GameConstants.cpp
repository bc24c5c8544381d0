/*
 * Decides whether developer mode is on; a setting that is present wins over the build type, and
 * any value but exactly "on" means off.
 */
#include "game/GameConstants.hpp"

#include <engine/base/Settings.hpp>

namespace Game {

bool GameConstants::IsDeveloperDevice()
{
    if (const auto value = engine::Settings::Find(DeveloperSetting)) {
        return *value == "on";
    }
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

} // namespace Game
