// One ground style of the skin shop.
#pragma once

#include <string>

namespace Game::Config {

struct GroundConfig {
    // Set by GameConfig::Init from the style's position.
    int Index = 0;
    bool AvailableByDefault = false;
    std::string Label;
    std::string Icon;
    std::string MaterialName;
};

} // namespace Game::Config
