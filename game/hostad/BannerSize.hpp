// Size of a host-platform banner.
#pragma once

namespace Game {

struct BannerSize {
    int pixel = 0;
    float ratio = 0.0f;
};

} // namespace Game
