// How a tap on a column was taken: the clickType of a tap report.
#pragma once

namespace Game::Level {

enum TapKind : int { Select = 0, SameColumn = 1, FullColumn = 2, Refused = 3, Moved = 4 };

} // namespace Game::Level
