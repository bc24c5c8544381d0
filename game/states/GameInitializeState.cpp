/*
 * Requests the switch from inside its own Initialize, doing nothing else.
 */
#include "game/states/GameInitializeState.hpp"

#include "game/states/GameLoadLevelState.hpp"

namespace Game::States {

void GameInitializeState::Initialize()
{
    _gameStateManager->SwitchToState<GameLoadLevelState>();
}

} // namespace Game::States
