// The state machine of the game flow.
#pragma once

#include "core/state/StateManager.hpp"
#include "states/GameState.hpp"

namespace Game::States {

class GameStateManager : public Core::StateManager<GameState> {};

} // namespace Game::States
