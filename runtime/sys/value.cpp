/*
 * Converts a Value between its kinds and compares two of them. The conversions test for null
 * first, then switch on the kind tag to choose which alternative of the variant to read. as()
 * dispatches to them and wraps the result again, so a failed conversion comes out as a non-null
 * zero, empty text or default date. compareValues() picks a common type for both sides and
 * converts through the same functions, which is how text and numbers meet. Tag and variant must
 * agree, because std::get throws on a mismatch.
 */
#include "runtime/sys/value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Any: return "any";
        case Kind::String: return "string";
        case Kind::Boolean: return "boolean";
        case Kind::Long: return "long";
        case Kind::Number: return "number";
        case Kind::Decimal: return "decimal";
        case Kind::Date: return "date";
        case Kind::Time: return "time";
        case Kind::DateTime: return "datetime";
        case Kind::Blob: return "blob";
    }
    return "any";
}

namespace {

// Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3", not
// "0.30000000000000004". NaN and infinity have no plain-number text and become "0", in line with
// toLong().
std::string doubleText(double d) {
    if (std::isnan(d) || std::isinf(d)) return "0";
    // to_chars, unlike printf, ignores the C locale (a front end may set one with a decimal comma)
    char buf[400];
    // Whole values below 1e15 print as digits only, so 1200000.0 gives "1200000". From 1e15 on the
    // general format takes over and may write an exponent: 1e15 gives "1e+15".
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0);
        return std::string(buf, r.ptr);
    }
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string Value::toString() const {
    if (null_) return {};
    switch (kind_) {
        case Kind::String:
        case Kind::Blob: return std::get<std::string>(v_);
        case Kind::Boolean: return std::get<bool>(v_) ? "true" : "false";
        case Kind::Long: return std::to_string(std::get<long long>(v_));
        case Kind::Number: return doubleText(std::get<double>(v_));
        case Kind::Decimal: return std::get<Decimal>(v_).toString();
        case Kind::Date: return std::get<Date>(v_).toString();
        case Kind::Time: return std::get<Time>(v_).toString();
        case Kind::DateTime: return std::get<DateTime>(v_).toString();
        case Kind::Any: return {};
    }
    return {};
}

Decimal Value::toDecimal() const {
    if (null_) return Decimal();
    switch (kind_) {
        case Kind::Long: return Decimal(std::get<long long>(v_));
        case Kind::Number: return Decimal::fromDouble(std::get<double>(v_));
        case Kind::Decimal: return std::get<Decimal>(v_);
        case Kind::Boolean: return Decimal(std::get<bool>(v_) ? 1 : 0);
        case Kind::String: return Decimal::fromText(std::get<std::string>(v_));
        default: return Decimal();
    }
}

long long Value::toLong() const {
    if (null_) return 0;
    switch (kind_) {
        case Kind::Long: return std::get<long long>(v_);
        // Casting NaN or infinity to an integer is undefined behaviour, so both give 0 here. The
        // cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
        case Kind::Number: {
            double d = std::get<double>(v_);
            return std::isfinite(d) ? static_cast<long long>(d) : 0;
        }
        case Kind::Decimal: return std::get<Decimal>(v_).toLong();
        case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
        case Kind::String: return Decimal::fromText(std::get<std::string>(v_)).toLong();
        default: return 0;
    }
}

double Value::toDouble() const {
    if (null_) return 0;
    switch (kind_) {
        case Kind::Long: return static_cast<double>(std::get<long long>(v_));
        case Kind::Number: return std::get<double>(v_);
        case Kind::Decimal: return std::get<Decimal>(v_).toDouble();
        case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
        case Kind::String: {
            // Decimal gets the first try. Text it rejects is read again as a binary double, whose
            // syntax includes exponents.
            auto d = Decimal::parse(std::get<std::string>(v_));
            if (d) return d->toDouble();
            std::string_view s = std::get<std::string>(v_);
            while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
            while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
            // from_chars skips no blanks and refuses a leading plus sign, so both are stripped
            // before the call.
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            double v = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), v);  // locale-independent, unlike strtod
            // The whole text must be consumed: "12abc" stops at the "a" and gives 0, not 12.
            return (r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty()) ? v : 0;
        }
        default: return 0;
    }
}

bool Value::toBool() const {
    if (null_) return false;
    switch (kind_) {
        case Kind::Boolean: return std::get<bool>(v_);
        case Kind::String: {
            const std::string& s = std::get<std::string>(v_);
            // Exactly these four spellings are true. Other text is false, "2" and " true"
            // included, even though the number 2 is true.
            return s == "true" || s == "TRUE" || s == "True" || s == "1";
        }
        // The isNumeric() test makes dates, times and blobs false without converting them.
        default: return isNumeric() && toDouble() != 0;
    }
}

Date Value::toDate() const {
    if (null_) return Date{};
    switch (kind_) {
        case Kind::Date: return std::get<Date>(v_);
        case Kind::DateTime: return std::get<DateTime>(v_).date;
        case Kind::String: {
            // Text is parsed as a date-time and its time part is dropped.
            auto dt = DateTime::parse(std::get<std::string>(v_));
            return dt ? dt->date : Date{};
        }
        default: return Date{};
    }
}

Time Value::toTime() const {
    if (null_) return Time{};
    switch (kind_) {
        case Kind::Time: return std::get<Time>(v_);
        case Kind::DateTime: return std::get<DateTime>(v_).time;
        case Kind::String: {
            const std::string& s = std::get<std::string>(v_);
            // A bare time is tried before a full date-time, so text in either form can supply the
            // time.
            if (auto t = Time::parse(s)) return *t;
            auto dt = DateTime::parse(s);
            return dt ? dt->time : Time{};
        }
        default: return Time{};
    }
}

DateTime Value::toDateTime() const {
    if (null_) return DateTime{};
    switch (kind_) {
        case Kind::DateTime: return std::get<DateTime>(v_);
        case Kind::Date: return DateTime{std::get<Date>(v_), Time{}};
        case Kind::String: {
            auto dt = DateTime::parse(std::get<std::string>(v_));
            return dt ? *dt : DateTime{};
        }
        default: return DateTime{};
    }
}

Value Value::as(Kind k) const {
    // This must come before the conversions, which would turn a null into a non-null 0 or "". A
    // null converted to Any also gives up its former kind.
    if (null_) return Value::null(k);
    // Asking for Any converts nothing: the value keeps its own kind.
    if (k == kind_ || k == Kind::Any) return *this;
    switch (k) {
        case Kind::String: return Value(toString());
        case Kind::Blob: return Value::blob(toString());
        case Kind::Boolean: return Value(toBool());
        case Kind::Long: return Value(toLong());
        case Kind::Number: return Value(toDouble());
        case Kind::Decimal: return Value(toDecimal());
        case Kind::Date: return Value(toDate());
        case Kind::Time: return Value(toTime());
        case Kind::DateTime: return Value(toDateTime());
        case Kind::Any: return *this;
    }
    return *this;
}

bool Value::operator==(const Value& o) const {
    // Kinds must match exactly, so Long 1 and Decimal 1 are unequal here although compareValues()
    // gives 0 for them.
    if (kind_ != o.kind_ || null_ != o.null_) return false;
    if (null_) return true;
    return v_ == o.v_;
}

std::optional<int> compareValues(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return std::nullopt;
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Booleans count as numbers in a comparison, so true equals 1.
    bool an = a.isNumeric() || a.kind() == Kind::Boolean, bn = b.isNumeric() || b.kind() == Kind::Boolean;
    if (an || bn) {
        // A number meets only another number, a boolean or text; against a date, time or blob
        // there is no order.
        if (!an && a.kind() != Kind::String) return std::nullopt;
        if (!bn && b.kind() != Kind::String) return std::nullopt;
        // One binary double pulls both sides to double; otherwise both go through Decimal and stay
        // exact. Text that is no number counts as 0, so 5 against "abc" gives 1.
        if (a.kind() == Kind::Number || b.kind() == Kind::Number) return sign(a.toDouble(), b.toDouble());
        return sign(a.toDecimal(), b.toDecimal());
    }
    Kind ka = a.kind(), kb = b.kind();
    // Both kinds hold a std::string, which str() requires.
    if ((ka == Kind::String || ka == Kind::Blob) && (kb == Kind::String || kb == Kind::Blob))
        return sign(a.str(), b.str());
    if (ka == Kind::Time || kb == Kind::Time) {
        // A Time compares only with a Time; text beside it is not parsed.
        if (ka != kb) return std::nullopt;
        return sign(a.toTime(), b.toTime());
    }
    if (ka == Kind::Date && kb == Kind::Date) return sign(a.toDate(), b.toDate());
    auto isDateLike = [](Kind k) { return k == Kind::Date || k == Kind::DateTime || k == Kind::String; };
    // Two texts were settled above, so at least one side is a date or date-time. A plain date gets
    // the default time and unparseable text becomes the default date-time, so such text still
    // yields an order rather than nullopt.
    if (isDateLike(ka) && isDateLike(kb)) return sign(a.toDateTime(), b.toDateTime());
    return std::nullopt;
}

}  // namespace rt
