#include "engine/time/Clock.hpp"

#include "engine/time/SystemClock.hpp"

#include <engine/base/EngineContext.hpp>

namespace engine {

Clock::~Clock()
{
    EngineContext::Withdraw(this);
}

Clock& Clock::Current()
{
    if (Clock* installed = EngineContext::Current().Service<Clock>()) {
        return *installed;
    }
    // Process-wide: it keeps no state of its own, only reads the system's clocks.
    static SystemClock fallback;
    return fallback;
}

} // namespace engine
