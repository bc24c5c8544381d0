// Horizontal anchoring of a host-platform ad.
#pragma once

namespace Game {

enum class HostAdWidthLocType { Left = 0, Right = 1, Mid = 2 };

} // namespace Game
