// The kind of a resource, which decides how its name becomes an address.
#pragma once

#include <cstdint>

namespace Game::Managers {

enum class ResType : std::int32_t { None = 0, Audio = 1, Img = 2, LevelPrefab = 3, Config = 4, Prefab = 5 };

} // namespace Game::Managers
