// Whether a column is built full height or grows segment by segment.
#pragma once

namespace Game::Level {

enum class EColumnState : int { Normal = 0, Spare = 1 };

} // namespace Game::Level
