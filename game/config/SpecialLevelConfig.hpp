// One daily special challenge level: how it unlocks, its layouts, time and coin reward.
#pragma once

#include "game/config/SpecialLevelInfo.hpp"
#include "game/config/UnlockType.hpp"

#include <vector>

namespace Game::Config {

struct SpecialLevelConfig {
    Config::UnlockType UnlockType = Config::UnlockType::Normal;
    std::vector<SpecialLevelInfo> specialLevelInfos;
    // Seconds.
    int challengeTime = 0;
    int CurrentChallengeMoney = 0;
};

} // namespace Game::Config
