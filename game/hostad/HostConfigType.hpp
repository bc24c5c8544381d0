// Kinds of host-platform ad slots.
#pragma once

namespace Game {

enum class HostConfigType { Banner = 0, Reward = 1, Custom = 2, Insert = 3 };

} // namespace Game
