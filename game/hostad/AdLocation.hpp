// Placement of a host-platform ad on the screen.
#pragma once

#include "game/hostad/HostAdHeightLocType.hpp"
#include "game/hostad/HostAdWidthLocType.hpp"

namespace Game {

struct AdLocation {
    int left = 0;
    float leftRatio = 0.0f;
    bool leftWidthResize = false;
    int adWidth = 0;
    HostAdWidthLocType LocWidthType = HostAdWidthLocType::Left;
    int top = 0;
    float topRatio = 0.0f;
    bool topHeightResize = false;
    int adHeight = 0;
    HostAdHeightLocType LocHeightType = HostAdHeightLocType::Top;
};

} // namespace Game
