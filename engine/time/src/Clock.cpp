#include "engine/time/Clock.hpp"

#include "engine/time/SystemClock.hpp"

namespace engine {

namespace {

Clock* g_current = nullptr;

} // namespace

Clock::~Clock()
{
    if (g_current == this) {
        g_current = nullptr;
    }
}

Clock& Clock::Current()
{
    if (g_current != nullptr) {
        return *g_current;
    }
    static SystemClock fallback;
    return fallback;
}

void Clock::SetCurrent(Clock* clock)
{
    g_current = clock;
}

} // namespace engine
