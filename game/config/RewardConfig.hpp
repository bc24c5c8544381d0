// A reward amount of one kind; carried by the configuration file only.
#pragma once

#include "game/config/RewardType.hpp"

namespace Game::Config {

struct RewardConfig {
    Config::RewardType RewardType = Config::RewardType::Coin;
    int RewardCount = 0;
};

} // namespace Game::Config
