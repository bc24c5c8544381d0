// Indices of the host-platform ad slots.
#pragma once

namespace Game {

struct HostAdIds {
    static inline int InsertAd = 0;
    static inline int Reward6_15 = 1;
    static inline int Reward6_30 = 2;
    static inline int Reward6_60 = 3;
};

} // namespace Game
