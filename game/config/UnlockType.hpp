// How a special challenge level is entered.
#pragma once

#include <cstdint>

namespace Game::Config {

enum class UnlockType : std::int32_t { Normal = 0, Ads = 1 };

} // namespace Game::Config
