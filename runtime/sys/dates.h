// Date and time functions of the runtime: calendar arithmetic, parts of dates and times, the
// workstation clock, and the date and time texts operators type.
//
// DaysAfter, SecondsAfter and RelativeTime live with the types in datetime.h (rt::daysAfter,
// rt::secondsAfter, rt::relativeTime).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/sys/datetime.h"

namespace rt {

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12

// RelativeDate(d, n): the date n days later (earlier when n < 0), on the real calendar.
Date relativeDate(const Date& d, long long days);
// The same day n months later, held to the month's last day (Jan 31 + 1 month = Feb 28/29).
Date relativeMonth(const Date& d, long long months);
Date firstOfMonth(const Date& d);
Date firstOfYear(const Date& d);

// DayName: "Sunday" .. "Saturday"; DayNumber: 1 = Sunday .. 7 = Saturday.
std::string dayName(const Date& d);
int dayNumber(const Date& d);

inline int year(const Date& d) { return d.year; }
inline int month(const Date& d) { return d.month; }
inline int day(const Date& d) { return d.day; }
inline int hour(const Time& t) { return t.hour; }
inline int minute(const Time& t) { return t.minute; }
inline int second(const Time& t) { return t.second; }

// The workstation's clock.
Date today();
DateTime now();
Time timeNow();

// Dates as typed: "2006-1-5", "2006/01/05", "2006.1.5", "20060105", "2006年1月5日", two-digit years
// ("06-1-5": 00..49 are 20xx, 50..99 are 19xx); a date-time text gives its date. nullopt when the text is
// no valid date (February 30 included).
std::optional<Date> parseDateText(std::string_view text);
// Times as typed: "9:05", "09:05:30", "09:05:30.25", with an optional "am"/"pm" (12-hour clock).
std::optional<Time> parseTimeText(std::string_view text);
// A date text, optionally followed by a blank (or 'T') and a time text.
std::optional<DateTime> parseDateTimeText(std::string_view text);

// Identifiers from the clock in the form "yymmddhhmmssff" (hundredths of a second), strictly increasing
// within the process: two calls in the same hundredth get successive values, so they never collide.
std::string nextClockId();

}  // namespace rt
