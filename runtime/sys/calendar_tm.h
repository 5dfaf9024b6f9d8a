#pragma once

// A DateTime as the C library's broken-down time, for the clock functions that take one.

#include <ctime>

#include "runtime/sys/datetime.h"

namespace rt {

// The fields only: tm_isdst is left 0 and the week and year days unset (mktime sets them).
inline std::tm calendarTm(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.date.year - 1900;
    tm.tm_mon = d.date.month - 1;
    tm.tm_mday = d.date.day;
    tm.tm_hour = d.time.hour;
    tm.tm_min = d.time.minute;
    tm.tm_sec = d.time.second;
    return tm;
}

}  // namespace rt
