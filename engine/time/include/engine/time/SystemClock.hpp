// The real clocks of the machine.
#pragma once

#include "engine/time/Clock.hpp"

namespace engine {

class SystemClock final : public Clock {
public:
    // Seconds since the first SystemClock of the process was made.
    double RealtimeSinceStartup() const override;
    std::int32_t TickCount() const override;
    std::chrono::system_clock::time_point WallClock() const override;
};

} // namespace engine
