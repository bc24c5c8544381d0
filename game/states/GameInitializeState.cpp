#include "states/GameInitializeState.hpp"

#include "states/GameLoadLevelState.hpp"

namespace Game::States {

void GameInitializeState::Initialize()
{
    _gameStateManager->SwitchToState<GameLoadLevelState>();
}

} // namespace Game::States
