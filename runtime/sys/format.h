// String(value, format) with the runtime's display formats, conversions from text, and number functions.
//
// Number formats: '#' an optional digit, '0' a digit always shown, ',' (in the whole part) groups by
// thousands, '.' the decimal point, '%' multiplies by 100; rounding is half away from zero. A whole part
// of '#' only shows nothing for zero ("#####.00": 0.5 -> ".50", 0 -> ".00"). Text in double or single
// quotes, and a character after '\', is literal; other characters ('￥', '-', '元') are literal too.
// Sections separated by ';' are positive;negative;zero;null. With a negative section the value is shown
// without its minus sign (the section carries whatever sign it wants); without one a '-' leads.
//
// Date and time formats (codes case-insensitive): yyyy yy, m mm mmm mmmm (month; after an hour code or
// before a seconds code m/mm are minutes), d dd ddd dddd, h hh, s ss, f.. (fractions: ff hundredths),
// am/pm and a/p (12-hour clock). Sections: value;null.
// Text formats: each '@' takes the next character. "[general]" (any case) is the plain text; so is "".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace rt {

// --- String(value, format) ----------------------------------------------------------------------------------

std::string formatValue(const Value& v, std::string_view format);
std::string formatDecimal(const Decimal& d, std::string_view format);
std::string formatDouble(double d, std::string_view format);
std::string formatLong(long long n, std::string_view format);
std::string formatDate(const Date& d, std::string_view format);
std::string formatTime(const Time& t, std::string_view format);
std::string formatDateTime(const DateTime& dt, std::string_view format);
std::string formatText(std::string_view s, std::string_view format);
// What a null shows under the format: its fourth (numbers) or second (dates, texts) section, else "".
std::string formatNull(Kind kind, std::string_view format);

// The text of a value without a format, the one default of the runtime: numbers without grouping and
// without trailing zeros after the point (120, 35.5, 94.9905), dates "yyyy-mm-dd", times "hh:mm:ss",
// date-times "yyyy-mm-dd hh:mm:ss", booleans "true"/"false", null "".
std::string plainText(const Value& v);
std::string decimalText(const Decimal& d);  // 35.50 -> "35.5", 120.00 -> "120"
std::string doubleText(double d);           // 15 significant digits, no trailing zeros, no exponent

// --- conversions from text (blanks around are allowed; a text that is no number gives 0) -------------------

bool isNumber(std::string_view s);             // "12", "-1.5", ".5", "1e3"
double toDouble(std::string_view s);           // Double(), Real()
inline double toNumber(std::string_view s) { return toDouble(s); }  // Number()
Decimal toDec(std::string_view s);             // Dec(): exact; "1e3" style exponents are read as well
long long toLong(std::string_view s);          // Long(): whole part (toward zero), wide: never wraps
int32_t toLong32(std::string_view s);          // the runtime's 32-bit Long, wrapping
// Integer() where the value is a count, points, stock or money: the wide whole number, never wrapping.
inline long long toInteger(std::string_view s) { return toLong(s); }
int16_t toInteger16(std::string_view s);       // the runtime's 16-bit Integer: 70000 -> 4464
int16_t toInteger16(long long n);              // wraps like the runtime's Integer assignment

bool isDate(std::string_view s);
bool isTime(std::string_view s);
// Date(text) and Time(text): 1900-01-01 and 00:00:00 for a text that is no date or time.
Date dateFromText(std::string_view s);
Time timeFromText(std::string_view s);
DateTime dateTimeFromText(std::string_view s);
inline DateTime makeDateTime(const Date& d, const Time& t = Time{}) { return DateTime{d, t}; }

// --- number functions ---------------------------------------------------------------------------------------

// Round half away from zero; n < 0 rounds to tens, hundreds. The double forms go through the shortest
// decimal of the double, so 2.675 rounds to 2.68 as the operator expects.
Decimal round(const Decimal& d, int places);
double round(double d, int places);
Decimal truncate(const Decimal& d, int places);
double truncate(double d, int places);
// Mod(a, b) keeps the sign of a; nullopt for b = 0 (the caller raises its division error).
std::optional<Decimal> mod(const Decimal& a, const Decimal& b);
std::optional<long long> mod(long long a, long long b);
std::optional<double> mod(double a, double b);
Decimal abs(const Decimal& d);
int sign(const Decimal& d);
int sign(double d);
// Int(x): the largest whole number not above x; Ceiling(x): the smallest not below.
Decimal intPart(const Decimal& d);
double intPart(double d);
Decimal ceiling(const Decimal& d);
double ceiling(double d);

}  // namespace rt
