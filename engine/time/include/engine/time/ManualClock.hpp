// A clock that moves only when told, so tests and the headless driver get reproducible timings.
#pragma once

#include "engine/time/Clock.hpp"

namespace engine {

class ManualClock : public Clock {
public:
    // Starts at 0 s, tick count 0 and a fixed wall clock (2024-01-01 12:00 local).
    ManualClock();

    double RealtimeSinceStartup() const override { return _elapsed; }
    std::int32_t TickCount() const override;
    std::chrono::system_clock::time_point WallClock() const override;

    // Moves all three clocks together; negative steps are ignored.
    void Advance(double seconds);
    void SetTickCount(std::int32_t milliseconds);
    void SetWallClock(std::chrono::system_clock::time_point now);
    void SetLocalTime(const DateTime& local) { SetWallClock(local.ToTimePoint()); }

private:
    double _elapsed = 0.0;
    std::int64_t _tickBase = 0;
    std::chrono::system_clock::time_point _wallBase;
};

} // namespace engine
