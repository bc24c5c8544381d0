// How many levels are designed, and their tip texts.
#pragma once

#include "game/config/LevelInfo.hpp"

#include <vector>

namespace Game::Config {

struct LevelsConfig {
    // Level numbers above it loop.
    int LevelMax = 0;
    std::vector<LevelInfo> LevelInfos;
};

} // namespace Game::Config
