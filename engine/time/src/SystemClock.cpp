#include "engine/time/SystemClock.hpp"

namespace engine {

namespace {

std::chrono::steady_clock::time_point StartupTime()
{
    // The process's start, the same for every run.
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// Taken at load so "since start-up" counts from the process start, not the first query.
const std::chrono::steady_clock::time_point g_startup = StartupTime();

} // namespace

double SystemClock::RealtimeSinceStartup() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - StartupTime()).count();
}

std::int32_t SystemClock::TickCount() const
{
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(millis.count()));
}

std::chrono::system_clock::time_point SystemClock::WallClock() const
{
    return std::chrono::system_clock::now();
}

} // namespace engine
