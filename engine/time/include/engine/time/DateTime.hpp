// A local calendar date and time of day, as the wall clock reads it.
#pragma once

#include <chrono>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4; // 0 = Sunday

    bool operator==(const DateTime&) const = default;

    // Local time zone of the process (TZ), like the device's clock.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point point);
    // dayOfWeek is ignored; out-of-range fields roll over (month 13 is January of the next year).
    std::chrono::system_clock::time_point ToTimePoint() const;

    // A day of the Gregorian calendar (no 31 February) that the wall clock can hold in any time zone: the clock's
    // time point counts nanoseconds in 64 bits: 1677-09-24 to 2262-04-09.
    static bool IsHoldableDate(int year, int month, int day);
};

} // namespace engine
