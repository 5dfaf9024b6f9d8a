// Exact decimal numbers for money, rates, quantities and points.
//
// A Decimal is a 128-bit integer mantissa and a scale (digits after the point, 0..18). Arithmetic never
// goes through binary floating point; rounding is half away from zero, as the runtime's Round does.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Decimal {
public:
    static constexpr int kMaxScale = 18;
    // Scale of every decimal column stored in the database: value * 10^4 held as an integer.
    static constexpr int kStoreScale = 4;

    constexpr Decimal() = default;
    Decimal(long long v) : m_(v), scale_(0) {}  // NOLINT: implicit from whole numbers on purpose
    Decimal(int v) : m_(v), scale_(0) {}        // NOLINT

    // "12.50", "-0.5", "+3", ".5", "1e3" style exponents are refused; blanks around are allowed.
    static std::optional<Decimal> parse(std::string_view text);
    // Like parse, but a text that is not a number gives 0 (the runtime's Dec() rule).
    static Decimal fromText(std::string_view text);
    // The shortest decimal that reads back as the same double (15 significant digits), for values that
    // arrive as binary floating point from outside (spreadsheets, Double parameters).
    static Decimal fromDouble(double v);
    static Decimal fromScaled(long long units, int scale);

    // The value in units of 10^-scale, rounded half away from zero (used for database storage).
    long long toScaled(int scale) const;
    double toDouble() const;
    long long toLong() const;  // truncates toward zero
    // Plain text with the stored scale ("12.50"); normalized() first to drop trailing zeros.
    std::string toString() const;

    int scale() const { return scale_; }
    bool isZero() const { return m_ == 0; }
    bool isNegative() const { return m_ < 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }

    Decimal normalized() const;               // trailing zeros after the point removed
    Decimal rescaled(int scale) const;        // rounds half away from zero when the scale shrinks
    Decimal round(int places) const;          // Round(x, n); n may be negative (tens, hundreds)
    Decimal truncate(int places) const;       // Truncate(x, n)
    Decimal ceiling() const;
    Decimal floor() const;                    // Int(x): the largest whole number not above x
    Decimal abs() const;
    Decimal operator-() const;

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division keeps up to kMaxScale digits; division by zero returns nullopt from div().
    std::optional<Decimal> div(const Decimal& o) const;
    std::optional<Decimal> mod(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == std::strong_ordering::equal; }

private:
    // The two operands' mantissas at their common (finest) scale, in x and y; where one would pass 128 bits
    // the finer operand gives up decimals first.
    static void align(Decimal& a, Decimal& b, __int128& x, __int128& y);

    __int128 m_ = 0;
    int scale_ = 0;
};

}  // namespace rt
