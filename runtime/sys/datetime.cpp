/*
 * Implements the date, time and date-time values: validity checks, conversion to and from day and
 * second counts, strict text parsing, formatting and the current time. Arithmetic goes through
 * linear counts: dayNumber and fromDayNumber are inverses that count days from 1970-01-01, and
 * epochSeconds and fromEpochSeconds build on them. These counts use the fields as they stand, with
 * no time zone applied. The three functions that read the clock share localNow, which asks the
 * source set by setClockSource, if there is one, and otherwise takes the system's local time.
 */
#include "runtime/sys/datetime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "runtime/sys/calendar_tm.h"

namespace rt {
namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Has no range check of its own: m must be 1..12, or d[m - 1] reads outside the table.
int daysInMonth(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : d[m - 1];
}

// Reads an unsigned number of 1..maxDigits digits at pos.
bool readNum(std::string_view s, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    int v = 0;
    while (pos < s.size() && pos - start < static_cast<size_t>(maxDigits) && s[pos] >= '0' && s[pos] <= '9')
        v = v * 10 + (s[pos++] - '0');
    if (pos == start) return false;
    out = v;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Holds the one replaceable clock of the process. The static is built on first use, so it exists
// even if a source is set while other globals are still being initialised. An empty function means
// the system clock.
std::function<DateTime()>& clockSource() {
    static std::function<DateTime()> source;
    return source;
}

std::tm localNow(long long& micro) {
    if (const auto& source = clockSource()) {
        const DateTime d = source();
        micro = d.time.microsecond;
        // Goes through std::tm so that both branches return the same shape; the callers add the
        // 1900 and the 1 that calendarTm subtracts.
        return calendarTm(d);
    }
    auto now = std::chrono::system_clock::now();
    // Seconds and microseconds come from a single reading, so the fraction belongs to the second
    // it is returned with.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(us / 1000000);
    micro = us % 1000000;
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

void setClockSource(std::function<DateTime()> source) { clockSource() = std::move(source); }

bool Date::valid() const {
    // The order of the tests matters: the month is checked before daysInMonth uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

long long Date::dayNumber() const {
    // Howard Hinnant's days_from_civil
    int y = year - (month <= 2);
    // Rounds down for negative years too, which keeps yoe within 0..399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months are counted from March = 0, with January and February as 10 and 11 of the year
    // before, so the leap day falls at the end of the counted year. For 1970-01-01, y is 1969, era
    // 4, yoe 369, mp 10, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    unsigned mp = static_cast<unsigned>(month + (month > 2 ? -3 : 9));
    unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(day) - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

Date Date::fromDayNumber(long long z) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days back out before dividing by 365. For z = 0, doe is 135080 and yoe 369,
    // then doy 306 and mp 10, which leads back to January 1.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so the year goes up by one for them.
    return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int Date::dayOfWeek() const {
    long long n = dayNumber();  // 1970-01-01 was a Thursday (5)
    long long w = (n + 4) % 7;  // 0 = Sunday
    // The remainder of a negative number is zero or negative in C++, so days before 1970 need this
    // step: 1969-12-27 is n = -5, w goes from -1 to 6, and the result is 7, Saturday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

std::string Date::toString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::optional<Date> Date::parse(std::string_view text) {
    std::string_view s = trim(text);
    size_t pos = 0;
    Date d;
    if (s.size() == 8 && s.find_first_not_of("0123456789") == std::string_view::npos) {
        d.year = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
        d.month = (s[4] - '0') * 10 + (s[5] - '0');
        d.day = (s[6] - '0') * 10 + (s[7] - '0');
        return d.valid() ? std::optional<Date>(d) : std::nullopt;
    }
    // Since pos starts at 0, this demands exactly four year digits; the shorter years that
    // parseDateText takes are refused here.
    if (!readNum(s, pos, 4, d.year) || pos != 4) return std::nullopt;
    if (pos >= s.size() || (s[pos] != '-' && s[pos] != '/' && s[pos] != '.')) return std::nullopt;
    char sep = s[pos++];
    if (!readNum(s, pos, 2, d.month)) return std::nullopt;
    if (pos >= s.size() || s[pos] != sep) return std::nullopt;
    ++pos;
    if (!readNum(s, pos, 2, d.day)) return std::nullopt;
    if (pos != s.size() || !d.valid()) return std::nullopt;
    return d;
}

Date Date::today() {
    long long us;
    std::tm tm = localNow(us);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

bool Time::valid() const {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           microsecond >= 0 && microsecond <= 999999;
}

long long Time::totalMicroseconds() const {
    return ((hour * 60LL + minute) * 60LL + second) * 1000000LL + microsecond;
}

Time Time::fromSeconds(long long s, int micro) {
    s %= 86400;
    // Wraps around midnight in both directions: -1 becomes 86399, which is 23:59:59. micro is
    // passed on unchecked.
    if (s < 0) s += 86400;
    return Time{static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60), micro};
}

std::string Time::toString() const {
    char buf[32];
    // The fraction is written only when it is not zero, and then with all six digits, so parse
    // reads back the same value.
    if (microsecond)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", hour, minute, second, microsecond);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

std::optional<Time> Time::parse(std::string_view text) {
    std::string_view s = trim(text);
    size_t pos = 0;
    Time t;
    if (!readNum(s, pos, 2, t.hour)) return std::nullopt;
    if (pos >= s.size() || s[pos] != ':') return std::nullopt;
    ++pos;
    // One minute digit is enough here, so "9:5" is 09:05, whereas parseTimeText insists on two.
    if (!readNum(s, pos, 2, t.minute)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!readNum(s, pos, 2, t.second)) return std::nullopt;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            size_t start = pos;
            int frac = 0;
            if (!readNum(s, pos, 6, frac)) return std::nullopt;
            // Pads the fraction to six digits: ".5" is read as 5 and multiplied up to 500000. A
            // seventh digit stays unread and fails the end check below.
            for (size_t n = pos - start; n < 6; ++n) frac *= 10;
            t.microsecond = frac;
        }
    }
    if (pos != s.size() || !t.valid()) return std::nullopt;
    return t;
}

Time Time::now() {
    long long us;
    std::tm tm = localNow(us);
    return Time{tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(us)};
}

long long DateTime::epochSeconds() const {
    // The microseconds are dropped by the division, so a caller that needs them must carry them
    // separately, as addSeconds does.
    return date.dayNumber() * 86400LL + time.totalMicroseconds() / 1000000;
}

DateTime DateTime::fromEpochSeconds(long long s, int micro) {
    // Rounds down to the day, so rest is within 0..86399 before 1970 too: s = -1 gives days -1 and
    // rest 86399, which is 1969-12-31 23:59:59.
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    long long rest = s - days * 86400;
    return DateTime{Date::fromDayNumber(days), Time::fromSeconds(rest, micro)};
}

DateTime DateTime::addSeconds(long long s) const {
    return fromEpochSeconds(epochSeconds() + s, time.microsecond);
}

std::string DateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, time.hour,
                  time.minute, time.second);
    return buf;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    std::string_view s = trim(text);
    size_t split = s.find_first_of(" T");
    // Without a separator split is npos and substr takes the whole text. With one, the rest must
    // be a valid time, so a date followed by a lone T is refused.
    auto d = Date::parse(s.substr(0, split));
    if (!d) return std::nullopt;
    if (split == std::string_view::npos) return DateTime{*d, Time{}};
    auto t = Time::parse(s.substr(split + 1));
    if (!t) return std::nullopt;
    return DateTime{*d, *t};
}

DateTime DateTime::now() {
    long long us;
    std::tm tm = localNow(us);
    return DateTime{Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday},
                    Time{tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(us)}};
}

Time relativeTime(const Time& t, long long seconds) {
    long long s = t.totalMicroseconds() / 1000000 + seconds;
    // Stops at the ends of the day where fromSeconds alone would wrap: 23:59:50 plus 20 seconds
    // gives 23:59:59. The microseconds of t are kept even then.
    if (s < 0) s = 0;
    if (s > 86399) s = 86399;
    return Time::fromSeconds(s, t.microsecond);
}

}  // namespace rt
