// Time since the Unix epoch in a chosen unit, and a seconds count as a minutes:seconds text.
#pragma once

#include "game/utils/ETimeUnit.hpp"

#include <cstdint>
#include <string>

class TimeUtil {
public:
    // Read from the engine clock's wall clock, truncated toward zero; an undefined unit gives -1.
    static std::int64_t GetCurrentTime(ETimeUnit timeUnit);
    // 75 gives "01:15", 3600 gives "60:00".
    static std::string SecondsToMinutes(std::int64_t seconds);
};
