// The in-level tip text of one level.
#pragma once

#include <string>

namespace Game::Config {

struct LevelInfo {
    int LevelID = 0;
    std::string LevelText;
};

} // namespace Game::Config
