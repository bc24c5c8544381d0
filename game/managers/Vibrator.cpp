/*
 * Passes a vibration on to the engine only while the player's model has vibration switched on.
 */
#include "game/managers/Vibrator.hpp"

#include "game/domain/GameModel.hpp"

#include <engine/base/Vibration.hpp>

namespace Game::Managers {

void Vibrator::Vibrate(const Domain::GameModel& model, int milliseconds)
{
    if (model.isVibration) {
        engine::Vibration::Vibrate(milliseconds);
    }
}

} // namespace Game::Managers
