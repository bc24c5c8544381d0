// The pictures shown for one gift prop type.
#pragma once

#include "game/config/E_PropType.hpp"

#include <string>

namespace Game::Config {

struct GiftInfo {
    std::string rewardIcon;
    std::string rewardBg;
    E_PropType propType = E_PropType::AddPillar;
};

} // namespace Game::Config
