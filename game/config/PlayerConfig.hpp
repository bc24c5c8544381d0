// One figure skin: its shop data and one model per figure kind.
#pragma once

#include "game/config/PrefabInfo.hpp"

#include <string>
#include <vector>

namespace Game::Config {

struct PlayerConfig {
    // Set by GameConfig::Init from the skin's position, whatever the file holds.
    int Index = 0;
    bool AvailableByDefault = false;
    std::string Label;
    std::string Icon;
    // Set by GameConfig::Init from the price formula.
    int Price = 0;
    // In the order of the figure kinds.
    std::vector<PrefabInfo> PrefabInfos;
    int PrefabsPresentationIndex = 0;
};

} // namespace Game::Config
