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

    // The clock set last in the current engine context (a FrameLoop sets its own); a process-wide SystemClock
    // when none is set.
    static Clock& Current();
    // nullptr goes back to the process-wide SystemClock. A destroyed clock unsets itself in every context.
    static void SetCurrent(Clock* clock);
};

} // namespace engine
