// The state machine of the game flow.
#pragma once

#include "game/core/state/StateManager.hpp"
#include "game/states/GameState.hpp"

namespace Game::States {

class GameStateManager : public Core::StateManager<GameState> {};

} // namespace Game::States
