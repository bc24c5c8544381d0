/*
 * Computes all three clocks from one elapsed time plus a base for ticks and one for wall time.
 * Advance moves that elapsed time, while the setters change just a base, so setting one clock
 * leaves the others alone.
 */
#include "engine/time/ManualClock.hpp"

#include <cmath>

namespace engine {

ManualClock::ManualClock() : _wallBase(DateTime{2024, 1, 1, 12, 0, 0, 0, 1}.ToTimePoint())
{
}

std::int32_t ManualClock::TickCount() const
{
    const auto total = _tickBase + static_cast<std::int64_t>(std::floor(_elapsed * 1000.0 + 1e-6));
    // Keeps the low 32 bits, so the count wraps: 2147483648 ms reads as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(total));
}

std::chrono::system_clock::time_point ManualClock::WallClock() const
{
    const auto offset =
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(_elapsed));
    return _wallBase + offset;
}

void ManualClock::Advance(double seconds)
{
    if (seconds > 0.0) {
        _elapsed += seconds;
    }
}

void ManualClock::SetTickCount(std::int32_t milliseconds)
{
    // At 2.5 s elapsed, setting 1000 stores a base of -1500.
    _tickBase = milliseconds - static_cast<std::int64_t>(std::floor(_elapsed * 1000.0 + 1e-6));
}

void ManualClock::SetWallClock(std::chrono::system_clock::time_point now)
{
    const auto offset =
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(_elapsed));
    _wallBase = now - offset;
}

} // namespace engine
