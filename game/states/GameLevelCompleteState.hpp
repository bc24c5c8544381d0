// The state after a solved level; its panel and reward flow are still to be built.
#pragma once

#include "states/GameState.hpp"

namespace Game::States {

class GameLevelCompleteState final : public GameState {
public:
    void Initialize() override {}
    void Dispose() override {}
    std::string TypeName() const override { return "Game.States.GameLevelCompleteState"; }
};

} // namespace Game::States
