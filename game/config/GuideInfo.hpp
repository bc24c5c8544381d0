// One tutorial step.
#pragma once

#include <string>

namespace Game::Config {

struct GuideInfo {
    int GuideType = 0;
    int LevelID = 0;
    std::string GuideText;
    int GuideFlagID = 0;
    bool isActive = false;
};

} // namespace Game::Config
