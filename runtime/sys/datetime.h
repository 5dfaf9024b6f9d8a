// Calendar dates, times of day and date-times with the runtime's arithmetic.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;

    bool valid() const;
    long long dayNumber() const;                 // days since 1970-01-01
    static Date fromDayNumber(long long days);
    Date addDays(long long n) const { return fromDayNumber(dayNumber() + n); }
    int dayOfWeek() const;                       // 1 = Sunday .. 7 = Saturday, as DayNumber() gives
    std::string toString() const;                // "yyyy-mm-dd"
    // "yyyy-mm-dd", "yyyy/mm/dd", "yyyy.mm.dd", "yyyymmdd", "yyyy-m-d"; nullopt for anything else
    static std::optional<Date> parse(std::string_view text);
    static Date today();                         // the workstation's date

    auto operator<=>(const Date&) const = default;
};

struct Time {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;

    bool valid() const;
    long long totalMicroseconds() const;
    static Time fromSeconds(long long secondsOfDay, int micro = 0);
    std::string toString() const;                // "hh:mm:ss", with ".ffffff" when there are microseconds
    // "hh:mm", "hh:mm:ss", "hh:mm:ss.ffffff"; nullopt for anything else
    static std::optional<Time> parse(std::string_view text);
    static Time now();

    auto operator<=>(const Time&) const = default;
};

struct DateTime {
    Date date;
    Time time;

    bool valid() const { return date.valid() && time.valid(); }
    long long epochSeconds() const;              // seconds since 1970-01-01 00:00:00 (local time, no zone)
    static DateTime fromEpochSeconds(long long s, int micro = 0);
    DateTime addSeconds(long long s) const;
    std::string toString() const;                // "yyyy-mm-dd hh:mm:ss"
    // a date, optionally followed by a blank or 'T' and a time
    static std::optional<DateTime> parse(std::string_view text);
    static DateTime now();                       // the workstation's clock

    auto operator<=>(const DateTime&) const = default;
};

// The workstation's clock that Date::today, Time::now, DateTime::now (and so the database's getdate()) read:
// the system's local time, or the source a test sets (a scenario's clock that its ticks move); an empty
// source gives the system's clock back.
void setClockSource(std::function<DateTime()> source);

// DaysAfter(a, b): days from a to b.
inline long long daysAfter(const Date& a, const Date& b) { return b.dayNumber() - a.dayNumber(); }
// SecondsAfter(a, b) for times of one day, and for date-times.
inline long long secondsAfter(const Time& a, const Time& b) {
    return (b.totalMicroseconds() - a.totalMicroseconds()) / 1000000;
}
inline long long secondsAfter(const DateTime& a, const DateTime& b) { return b.epochSeconds() - a.epochSeconds(); }
// RelativeTime: a time n seconds later, clamped to the day (00:00:00 .. 23:59:59) as the runtime does.
Time relativeTime(const Time& t, long long seconds);

}  // namespace rt
