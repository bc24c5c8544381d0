// Mode of the board being played: a normal level or a special challenge level.
#pragma once

#include <cstdint>

enum class GameModelType : std::int32_t { Level = 0, SpecialLevel = 1 };
