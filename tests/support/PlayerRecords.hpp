// Saved players' records for tests that boot the game at a chosen level.
#pragma once

#include "game/domain/GameModel.hpp"

namespace gs::test {

// A player at `level` (reached and true level) with `cash`, everything else as a default record.
inline Game::Domain::GameModel ModelAt(int level, int cash = 0)
{
    Game::Domain::GameModel model;
    model.Level = level;
    model.TrulyLevel = level;
    model.Cash = cash;
    return model;
}

// As ModelAt, holding the aids a new player gets (five undos, three extra columns) and first playing today.
inline Game::Domain::GameModel PlayingModelAt(int level, int cash)
{
    Game::Domain::GameModel model = ModelAt(level, cash);
    model.stepBackCount = 5;
    model.addPillarCount = 3;
    model.firstGameDate = Game::Domain::GameModel::Today();
    return model;
}

} // namespace gs::test
