// Pass count per level number, kept in insertion order (the order its text form and reports walk).
#pragma once

#include <utility>
#include <vector>

namespace Game::Domain {

using LevelPassNumMap = std::vector<std::pair<int, int>>;

} // namespace Game::Domain
