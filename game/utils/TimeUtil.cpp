/*
 * Reads the engine's wall clock in a chosen unit and writes a seconds count as minutes and
 * seconds.
 */
#include "game/utils/TimeUtil.hpp"

#include <engine/time/Clock.hpp>

#include <chrono>

namespace {

// At least two digits of the magnitude, after the sign.
std::string TwoDigits(std::int64_t value)
{
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // One zero is enough, since to_string gives at least one digit: 7 becomes "07" and 125 stays
    // "125".
    if (digits.size() < 2) {
        digits.insert(0, "0");
    }
    return negative ? "-" + digits : digits;
}

} // namespace

std::int64_t TimeUtil::GetCurrentTime(ETimeUnit timeUnit)
{
    using namespace std::chrono;
    const auto sinceEpoch = engine::Clock::Current().WallClock().time_since_epoch();
    switch (timeUnit) {
    case ETimeUnit::MILLISECONDS:
        return duration_cast<milliseconds>(sinceEpoch).count();
    case ETimeUnit::SECONDS:
        return duration_cast<seconds>(sinceEpoch).count();
    case ETimeUnit::MINUTES:
        return duration_cast<minutes>(sinceEpoch).count();
    case ETimeUnit::HOURS:
        return duration_cast<hours>(sinceEpoch).count();
    case ETimeUnit::DAYS:
        return duration_cast<duration<std::int64_t, std::ratio<86400>>>(sinceEpoch).count();
    }
    // Reached only by a value outside the five enumerators, such as one cast from an integer.
    return -1;
}

std::string TimeUtil::SecondsToMinutes(std::int64_t seconds)
{
    // Minutes are not carried into hours: 3725 splits into 62 and 5 and gives "62:05".
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}
