// Source of real time: seconds since start-up, the system millisecond counter and the wall clock.
#pragma once

#include "engine/time/DateTime.hpp"

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock();

    virtual double RealtimeSinceStartup() const = 0;
    // Milliseconds since the system started, wrapping like a signed 32-bit counter.
    virtual std::int32_t TickCount() const = 0;
    virtual std::chrono::system_clock::time_point WallClock() const = 0;
    DateTime LocalNow() const { return DateTime::FromTimePoint(WallClock()); }

    // The clock installed last in the current engine context (the run installs its loop's clock); a process-wide
    // SystemClock when none is installed. A destroyed clock withdraws itself.
    static Clock& Current();
};

} // namespace engine
