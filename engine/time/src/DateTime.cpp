/*
 * Converts between system_clock time points and local calendar fields, and tells whether a date
 * exists and fits the clock's range. FromTimePoint and ToTimePoint go opposite ways through the C
 * library, so both depend on the time zone set for the process. IsHoldableDate works on plain
 * integers without the time zone, so it can judge a date before it is converted.
 */
#include "engine/time/DateTime.hpp"

#include <cstdint>
#include <ctime>
#include <limits>

namespace engine {

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point point)
{
    using namespace std::chrono;
    const auto since = point.time_since_epoch();
    auto whole = duration_cast<seconds>(since);
    auto millis = duration_cast<milliseconds>(since - whole).count();
    // duration_cast truncates toward zero, so a time before 1970 leaves a negative remainder. At
    // -0.25 s the split is 0 s and -250 ms; borrowing a second makes it -1 s and 750 ms.
    if (millis < 0) {
        millis += 1000;
        whole -= seconds(1);
    }
    const std::time_t seconds = static_cast<std::time_t>(whole.count());
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.millisecond = static_cast<int>(millis);
    result.dayOfWeek = local.tm_wday;
    return result;
}

bool DateTime::IsHoldableDate(int year, int month, int day)
{
    // The month must be checked first because it indexes the table of lengths below.
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > length) {
        return false;
    }
    // Days since 1970-01-01 of the proleptic Gregorian calendar (H. Hinnant's days_from_civil).
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Integer division truncates, so negative years are shifted to round down: y = -1 gives era -1
    // and year 399 of that era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Counting months from March puts the leap day at the end of the year: 1 March is day 0 and 1
    // January is day 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    // A day's margin either side leaves room for the time zone and the time of day.
    using Duration = std::chrono::system_clock::duration;
    // With 64-bit nanosecond ticks the maximum is 2562047 whole hours, hence 106751 days and a
    // limit of 106750.
    constexpr std::int64_t limitDays =
        std::chrono::duration_cast<std::chrono::hours>(Duration(std::numeric_limits<Duration::rep>::max())).count() /
            24 -
        1;
    return days > -limitDays && days < limitDays;
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out itself whether daylight saving applies.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // std::tm has no field for milliseconds, so they are added after the conversion.
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(millisecond);
}

} // namespace engine
