// Data asset listing host-platform ad slots and load retry limits; no code reads it.
#pragma once

#include "game/hostad/HostAdConfigData.hpp"

#include <engine/core/Object.hpp>

#include <vector>

namespace Game {

class HostAdConfig : public engine::Object {
public:
    std::vector<HostAdConfigData> Datas;
    int MaxLoadTryCount = 3;
    int MaxLoadTryResetTimer = 60;
};

} // namespace Game
