/*
 * Picks the next frame's time: with lastFrame 10.0, deadline 14.0 and an earlier frameDue, shown
 * gives 10.5 and held 14.0.
 */
#include "IdlePacing.hpp"

#include <algorithm>

namespace gs::app {

double IdlePacing::WakeTime(double frameDue, double deadline, double lastFrame, bool held)
{
    if (deadline <= frameDue) {
        return frameDue;
    }
    const double limit = lastFrame + (held ? HeldLimitSeconds : ShownLimitSeconds);
    return std::max(frameDue, std::min(deadline, limit));
}

} // namespace gs::app
