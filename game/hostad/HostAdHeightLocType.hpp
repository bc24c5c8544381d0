// Vertical anchoring of a host-platform ad.
#pragma once

namespace Game {

enum class HostAdHeightLocType { Top = 0, Bottom = 1, Mid = 2 };

} // namespace Game
