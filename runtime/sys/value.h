// A typed value that may be null: the currency of host variables, DataWindow cells, expression results and
// message parameters. A null keeps its type; a null is distinct from "" and 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"

namespace rt {

enum class Kind {
    Any,       // untyped null (SetNull on an Any, a missing value)
    String,
    Boolean,
    Long,      // whole numbers: Integer, Long, LongLong, UnsignedLong all live here
    Number,    // binary floating point (Real, Double): never for money
    Decimal,
    Date,
    Time,
    DateTime,
    Blob,      // bytes, kept in a std::string
};

const char* kindName(Kind k);

class Value {
public:
    Value() = default;  // untyped null
    Value(const char* s) : kind_(Kind::String), null_(false), v_(std::string(s)) {}  // NOLINT
    Value(std::string s) : kind_(Kind::String), null_(false), v_(std::move(s)) {}      // NOLINT
    Value(bool b) : kind_(Kind::Boolean), null_(false), v_(b) {}                      // NOLINT
    Value(int n) : kind_(Kind::Long), null_(false), v_(static_cast<long long>(n)) {}  // NOLINT
    Value(long n) : kind_(Kind::Long), null_(false), v_(static_cast<long long>(n)) {}  // NOLINT
    Value(long long n) : kind_(Kind::Long), null_(false), v_(n) {}                    // NOLINT
    Value(double d) : kind_(Kind::Number), null_(false), v_(d) {}                     // NOLINT
    Value(Decimal d) : kind_(Kind::Decimal), null_(false), v_(d) {}                   // NOLINT
    Value(Date d) : kind_(Kind::Date), null_(false), v_(d) {}                         // NOLINT
    Value(Time t) : kind_(Kind::Time), null_(false), v_(t) {}                         // NOLINT
    Value(DateTime t) : kind_(Kind::DateTime), null_(false), v_(t) {}                 // NOLINT

    static Value null(Kind k = Kind::Any) {
        Value v;
        v.kind_ = k;
        return v;
    }
    static Value blob(std::string bytes) {
        Value v(std::move(bytes));
        v.kind_ = Kind::Blob;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNull() const { return null_; }
    bool isNumeric() const { return kind_ == Kind::Long || kind_ == Kind::Number || kind_ == Kind::Decimal; }

    // Conversions with the runtime's rules: a text that is not a number gives 0, a text that is not a date
    // gives 1900-01-01; a null gives the empty value of the target (callers test isNull() first when a
    // null must be told apart).
    std::string toString() const;        // plain text: numbers without grouping, dates "yyyy-mm-dd",
                                         // date-times "yyyy-mm-dd hh:mm:ss", booleans "true"/"false"
    long long toLong() const;            // truncates toward zero
    double toDouble() const;
    Decimal toDecimal() const;
    bool toBool() const;
    Date toDate() const;
    Time toTime() const;
    DateTime toDateTime() const;

    // The same value converted to kind k; a null stays null of kind k; failed conversions as above.
    Value as(Kind k) const;

    // Direct access when the kind is known.
    const std::string& str() const { return std::get<std::string>(v_); }
    // toLong() of a Long without a call when it holds a whole number.
    long long whole() const {
        if (const long long* p = std::get_if<long long>(&v_)) return *p;
        return toLong();
    }

    // Equality of type and value (nulls of one kind are equal): for tests and containers, not for the
    // expression language, whose null rules live with the evaluator.
    bool operator==(const Value& o) const;

private:
    Kind kind_ = Kind::Any;
    bool null_ = true;
    std::variant<std::monostate, std::string, bool, long long, double, Decimal, Date, Time, DateTime> v_;
};

// Compares two non-null values: numbers numerically (exact when neither is a binary double), texts by
// bytes, dates and times in time order, mixed number/text by number. nullopt when either is null or
// the kinds cannot be compared.
std::optional<int> compareValues(const Value& a, const Value& b);

}  // namespace rt
