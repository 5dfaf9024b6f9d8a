/*
 * Reads dates and times from typed text, does month and weekday arithmetic on Date values, and
 * makes identifiers from the clock. Apart from the plain eight-digit date, the parsers trim
 * blanks, walk the text with one position that readDigits moves forward, and accept it only when
 * that position reaches the end and the values pass valid(). Text holding both a date and a time
 * is split at the first blank or T. Clock reads go through the datetime types, so a source given
 * to setClockSource shows here too. The only value that changes between calls is the last
 * identifier in nextClockId.
 */
#include "runtime/sys/dates.h"

#include <cstdio>
#include <mutex>

namespace rt {
namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Leaves pos on the first character not taken. With no digit at pos it returns false and does not
// touch out or count. The callers' limits of 2, 4 or 6 digits keep v far below int overflow, and a
// surplus digit stays in the text, where the caller's next check refuses it.
bool readDigits(std::string_view s, size_t& pos, size_t maxDigits, int& out, size_t* count = nullptr) {
    size_t start = pos;
    int v = 0;
    while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') v = v * 10 + (s[pos++] - '0');
    if (pos == start) return false;
    if (count) *count = pos - start;
    out = v;
    return true;
}

bool startsWith(std::string_view s, size_t pos, std::string_view what) { return s.substr(pos, what.size()) == what; }

// The number of digits typed decides, not the value: "06" becomes 2006, while "0006" stays year 6.
int fullYear(int y, size_t digits) {
    if (digits > 2) return y;
    return y < 50 ? 2000 + y : 1900 + y;
}

}  // namespace

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : d[m - 1];
}

Date relativeDate(const Date& d, long long days) { return d.addDays(days); }

Date relativeMonth(const Date& d, long long months) {
    // Counting in whole months turns the year carry into a division: 2023-01-31 plus 1 month is
    // index 24277, which gives year 2023 and month 2, and day 31 is then cut to 28.
    long long idx = static_cast<long long>(d.year) * 12 + (d.month - 1) + months;
    // Rounds down instead of toward zero, so that m stays within 1..12 for a negative index: -1
    // gives year -1 and month 12.
    long long y = idx >= 0 ? idx / 12 : -((-idx + 11) / 12);
    int m = static_cast<int>(idx - y * 12) + 1;
    int dd = d.day;
    int last = daysInMonth(static_cast<int>(y), m);
    if (dd > last) dd = last;
    return Date{static_cast<int>(y), m, dd};
}

Date firstOfMonth(const Date& d) { return Date{d.year, d.month, 1}; }
Date firstOfYear(const Date& d) { return Date{d.year, 1, 1}; }

std::string dayName(const Date& d) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names[d.dayOfWeek() - 1];
}

int dayNumber(const Date& d) { return d.dayOfWeek(); }

Date today() { return Date::today(); }
DateTime now() { return DateTime::now(); }
Time timeNow() { return Time::now(); }

std::optional<Date> parseDateText(std::string_view text) {
    std::string_view s = trimBlanks(text);
    // a date-time text gives its date
    size_t blank = s.find_first_of(" T");
    if (blank != std::string_view::npos && blank > 0) {
        // The part before the first blank or T contains neither, so this call goes only one level
        // deep. The time must parse although its value is dropped: "2006-1-5 99:00" is refused as
        // a whole.
        auto d = parseDateText(s.substr(0, blank));
        if (!d) return std::nullopt;
        if (!parseTimeText(s.substr(blank + 1))) return std::nullopt;
        return d;
    }
    Date d;
    if (s.size() == 8 && s.find_first_not_of("0123456789") == std::string_view::npos) {
        d.year = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
        d.month = (s[4] - '0') * 10 + (s[5] - '0');
        d.day = (s[6] - '0') * 10 + (s[7] - '0');
        return d.valid() ? std::optional<Date>(d) : std::nullopt;
    }
    size_t pos = 0, yearDigits = 0;
    // A three-digit year such as "206" is refused; a single digit passes, and "6" becomes 2006.
    if (!readDigits(s, pos, 4, d.year, &yearDigits) || yearDigits == 3) return std::nullopt;
    d.year = fullYear(d.year, yearDigits);
    if (startsWith(s, pos, "年")) {
        pos += std::string_view("年").size();
        if (!readDigits(s, pos, 2, d.month) || !startsWith(s, pos, "月")) return std::nullopt;
        pos += std::string_view("月").size();
        if (!readDigits(s, pos, 2, d.day)) return std::nullopt;
        // The closing day sign may be left out, but the year and month signs are required in this
        // form.
        if (startsWith(s, pos, "日")) pos += std::string_view("日").size();
    } else {
        if (pos >= s.size() || (s[pos] != '-' && s[pos] != '/' && s[pos] != '.')) return std::nullopt;
        char sep = s[pos++];
        if (!readDigits(s, pos, 2, d.month)) return std::nullopt;
        // Both separators must be the same, so "2006-1/5" is refused.
        if (pos >= s.size() || s[pos] != sep) return std::nullopt;
        ++pos;
        if (!readDigits(s, pos, 2, d.day)) return std::nullopt;
    }
    if (pos != s.size() || !d.valid()) return std::nullopt;
    return d;
}

std::optional<Time> parseTimeText(std::string_view text) {
    std::string_view s = trimBlanks(text);
    int half = 0;  // 1 am, 2 pm
    auto endsWithNoCase = [&](std::string_view suffix) {
        if (s.size() < suffix.size()) return false;
        for (size_t i = 0; i < suffix.size(); ++i) {
            char c = s[s.size() - suffix.size() + i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != suffix[i]) return false;
        }
        return true;
    };
    if (endsWithNoCase("am")) half = 1;
    if (endsWithNoCase("pm")) half = 2;
    // The suffix comes off before any digits are read, and the second trim lets "9:05 pm" and
    // "9:05pm" both work.
    if (half) s = trimBlanks(s.substr(0, s.size() - 2));
    Time t;
    size_t pos = 0;
    if (!readDigits(s, pos, 2, t.hour) || pos >= s.size() || s[pos] != ':') return std::nullopt;
    ++pos;
    size_t n = 0;
    if (!readDigits(s, pos, 2, t.minute, &n) || n != 2) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!readDigits(s, pos, 2, t.second, &n) || n != 2) return std::nullopt;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            int frac = 0;
            if (!readDigits(s, pos, 6, frac, &n)) return std::nullopt;
            // Scales the fraction to microseconds by the digits typed: ".25" is read as 25 with n
            // = 2 and ends as 250000.
            for (; n < 6; ++n) frac *= 10;
            t.microsecond = frac;
        }
    }
    if (pos != s.size()) return std::nullopt;
    if (half) {
        if (t.hour < 1 || t.hour > 12) return std::nullopt;
        // Hour 12 counts as 0 before the afternoon offset: 12:30 am becomes 0:30 and 12:30 pm
        // stays 12:30.
        t.hour = t.hour % 12 + (half == 2 ? 12 : 0);
    }
    if (!t.valid()) return std::nullopt;
    return t;
}

std::optional<DateTime> parseDateTimeText(std::string_view text) {
    std::string_view s = trimBlanks(text);
    size_t split = s.find_first_of(" T");
    auto d = parseDateText(s.substr(0, split));
    if (!d) return std::nullopt;
    if (split == std::string_view::npos) return DateTime{*d, Time{}};
    auto t = parseTimeText(s.substr(split + 1));
    if (!t) return std::nullopt;
    return DateTime{*d, *t};
}

std::string nextClockId() {
    static std::mutex mu;
    static long long last = -1;  // hundredths of a second since 1970
    DateTime n = DateTime::now();
    long long units = n.epochSeconds() * 100 + n.time.microsecond / 10000;
    {
        std::lock_guard<std::mutex> lock(mu);
        // If the clock has not moved on, or was set back, the next free hundredth is taken: last
        // 500 and units 498 give 501. The test and the store share one lock, since otherwise two
        // threads could both take 501.
        if (units <= last) units = last + 1;
        last = units;
    }
    // The fields are rebuilt from units and not from n, so a raised value carries correctly into
    // the seconds, the minutes and the date.
    DateTime t = DateTime::fromEpochSeconds(units / 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d%02d", t.date.year % 100, t.date.month, t.date.day,
                  t.time.hour, t.time.minute, t.time.second, static_cast<int>(units % 100));
    return buf;
}

}  // namespace rt
