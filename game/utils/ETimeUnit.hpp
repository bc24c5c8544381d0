// Units TimeUtil can count the time since the Unix epoch in.
#pragma once

#include <cstdint>

enum class ETimeUnit : std::int32_t { MILLISECONDS = 0, SECONDS = 1, MINUTES = 2, HOURS = 3, DAYS = 4 };
