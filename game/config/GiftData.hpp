// One item of a gift.
#pragma once

#include "game/config/E_PropType.hpp"

namespace Game::Config {

struct GiftData {
    E_PropType propTypes = E_PropType::AddPillar;
    int propNum = 0;
};

} // namespace Game::Config
