// Waits once for the start button after a level is in place; later levels pass straight through into play.
#pragma once

#include "game/states/GameState.hpp"

namespace Game::States {

class GameWaitPlayState final : public GameState {
public:
    // No launch component is a wiring error.
    void Initialize() override;
    void Dispose() override {}
};

} // namespace Game::States
