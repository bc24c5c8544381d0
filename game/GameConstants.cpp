#include "game/GameConstants.hpp"

namespace Game {

bool GameConstants::IsDeveloperDevice()
{
    return true;
}

} // namespace Game
