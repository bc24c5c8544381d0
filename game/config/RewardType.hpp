// What a reward pays out.
#pragma once

#include <cstdint>

namespace Game::Config {

enum class RewardType : std::int32_t { Coin = 0, BackStep = 1, AddPillar = 2 };

} // namespace Game::Config
