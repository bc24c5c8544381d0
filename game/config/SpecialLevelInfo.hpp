// One candidate layout of a special challenge level.
#pragma once

namespace Game::Config {

struct SpecialLevelInfo {
    int LevelId = 0;
};

} // namespace Game::Config
