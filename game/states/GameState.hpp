// Base of the game-flow states.
#pragma once

#include "game/core/state/State.hpp"

namespace Game::States {

class GameState : public Core::State {};

} // namespace Game::States
