// The kind of a figure; also the index into a skin's model list.
#pragma once

namespace Game::Level {

enum class PlayerID : int { None = -1, A = 0, B, C, D, E, F, G, H, I, J, K, L };

} // namespace Game::Level
