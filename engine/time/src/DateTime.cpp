#include "engine/time/DateTime.hpp"

#include <ctime>

namespace engine {

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point point)
{
    using namespace std::chrono;
    const auto since = point.time_since_epoch();
    auto whole = duration_cast<seconds>(since);
    auto millis = duration_cast<milliseconds>(since - whole).count();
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

std::chrono::system_clock::time_point DateTime::ToTimePoint() const
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(millisecond);
}

} // namespace engine
