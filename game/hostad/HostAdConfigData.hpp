// One host-platform ad slot as configured in data; no code reads it.
#pragma once

#include "game/hostad/HostConfigType.hpp"

#include <string>

namespace Game {

struct HostAdConfigData {
    int AdID = 0;
    std::string AdUID;
    HostConfigType AdType = HostConfigType::Banner;
    int AdBackUp = 0;
    std::string AdEName;
    std::string AdDesc;
};

} // namespace Game
