#include "runtime/sys/decimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

using i128 = __int128;

constexpr i128 pow10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The largest mantissa a parsed digit may still be appended to.
constexpr i128 kParseLimit = pow10(36);

// The largest mantissa; numbers past it are beyond any amount and are held at it rather than wrapped.
constexpr i128 kMaxMantissa = ~(static_cast<i128>(1) << 127);

i128 clampedLike(bool negative) { return negative ? -kMaxMantissa : kMaxMantissa; }

// m * 10^n into out; false where the product passes 128 bits.
bool scaleUp(i128 m, int n, i128& out) { return n <= 38 && !__builtin_mul_overflow(m, pow10(n), &out); }

// Divides rounding half away from zero.
i128 divRound(i128 a, i128 b) {
    i128 q = a / b;
    i128 r = a % b;
    if (r < 0) r = -r;
    i128 bb = b < 0 ? -b : b;
    if (r * 2 >= bb) q += ((a < 0) != (b < 0)) ? -1 : 1;
    return q;
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    bool neg = false;
    if (s.front() == '+' || s.front() == '-') {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    i128 m = 0;
    int scale = 0;
    bool seenPoint = false, digits = false;
    for (char c : s) {
        if (c == '.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (seenPoint) {
                if (scale >= kMaxScale) continue;  // digits beyond the precision are dropped
                ++scale;
            }
            if (m > kParseLimit) return std::nullopt;
            m = m * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    Decimal d;
    d.m_ = neg ? -m : m;
    d.scale_ = scale;
    return d;
}

Decimal Decimal::fromText(std::string_view text) {
    auto d = parse(text);
    return d ? *d : Decimal();
}

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) return Decimal();
    // to_chars, unlike printf, ignores the C locale (a front end may set one with a decimal comma)
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string t(buf, r.ptr);
    if (t.find_first_of("eE") != std::string::npos) {
        // large values need no decimals (and must stay within the mantissa), tiny ones all the scale
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::fabs(v) >= 1 ? 0 : kMaxScale);
        t.assign(buf, r.ptr);
    }
    auto d = parse(t);
    return d ? d->normalized() : Decimal();
}

Decimal Decimal::fromScaled(long long units, int scale) {
    Decimal d;
    d.m_ = units;
    d.scale_ = scale < 0 ? 0 : (scale > kMaxScale ? kMaxScale : scale);
    return d;
}

long long Decimal::toScaled(int scale) const {
    return static_cast<long long>(rescaled(scale).m_);
}

double Decimal::toDouble() const {
    std::string t = toString();
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);  // locale-independent, unlike strtod
    return v;
}

long long Decimal::toLong() const {
    return static_cast<long long>(m_ / pow10(scale_));
}

std::string Decimal::toString() const {
    i128 a = m_ < 0 ? -m_ : m_;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a != 0);
    while (static_cast<int>(digits.size()) <= scale_) digits.insert(digits.begin(), '0');
    if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
    if (m_ < 0) digits.insert(digits.begin(), '-');
    return digits;
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.m_ % 10 == 0) {
        d.m_ /= 10;
        --d.scale_;
    }
    return d;
}

Decimal Decimal::rescaled(int scale) const {
    if (scale > kMaxScale) scale = kMaxScale;
    if (scale < 0) scale = 0;
    Decimal d;
    d.scale_ = scale;
    if (scale >= scale_) {
        // Too many digits for the finer scale: the same value, at its own scale.
        if (!scaleUp(m_, scale - scale_, d.m_)) return *this;
    } else {
        d.m_ = divRound(m_, pow10(scale_ - scale));
    }
    return d;
}

void Decimal::align(Decimal& a, Decimal& b, i128& x, i128& y) {
    // The finer operand sheds its last decimals (rounding) until both fit at one scale, as a product does.
    while (!scaleUp(a.m_, b.scale_ > a.scale_ ? b.scale_ - a.scale_ : 0, x) ||
           !scaleUp(b.m_, a.scale_ > b.scale_ ? a.scale_ - b.scale_ : 0, y)) {
        Decimal& finer = a.scale_ >= b.scale_ ? a : b;
        finer.m_ = divRound(finer.m_, 10);
        --finer.scale_;
    }
}

Decimal Decimal::round(int places) const {
    if (places >= scale_) return *this;
    if (places >= 0) return rescaled(places);
    Decimal d;
    if (scale_ - places > 38) return d;  // a unit above every mantissa: rounds to zero
    const i128 q = divRound(m_, pow10(scale_ - places));
    if (!scaleUp(q, -places, d.m_)) d.m_ = clampedLike(q < 0);
    d.scale_ = 0;
    return d;
}

Decimal Decimal::truncate(int places) const {
    if (places >= scale_) return *this;
    Decimal d;
    if (places >= 0) {
        d.m_ = m_ / pow10(scale_ - places);
        d.scale_ = places;
    } else if (scale_ - places <= 38) {
        // A whole number of units of 10^-places fits in the mantissa it came from.
        d.m_ = (m_ / pow10(scale_ - places)) * pow10(-places);
        d.scale_ = 0;
    }
    return d;
}

Decimal Decimal::floor() const {
    Decimal t = truncate(0);
    if (m_ < 0 && !(t == *this)) t.m_ -= 1;
    return t;
}

Decimal Decimal::ceiling() const {
    Decimal t = truncate(0);
    if (m_ > 0 && !(t == *this)) t.m_ += 1;
    return t;
}

Decimal Decimal::abs() const {
    Decimal d = *this;
    if (d.m_ < 0) d.m_ = -d.m_;
    return d;
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.m_ = -d.m_;
    return d;
}

Decimal Decimal::operator+(const Decimal& o) const {
    Decimal a = *this, b = o, d;
    i128 x = 0, y = 0;
    for (;;) {
        align(a, b, x, y);
        d.scale_ = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
        if (!__builtin_add_overflow(x, y, &d.m_)) return d;
        if (d.scale_ == 0) break;
        // A sum one digit too long: both give up a decimal.
        for (Decimal* e : {&a, &b})
            if (e->scale_ == d.scale_) e->m_ = divRound(e->m_, 10), --e->scale_;
    }
    d.m_ = clampedLike(x < 0);
    return d;
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    Decimal a = *this, b = o;
    Decimal d;
    // Quotients carry 18 decimals, and the product of two of them can pass 128 bits: shed the operands'
    // last decimals (rounding) until it fits, rather than let the mantissa wrap into a wrong amount.
    while (__builtin_mul_overflow(a.m_, b.m_, &d.m_)) {
        Decimal& x = a.scale_ >= b.scale_ ? a : b;
        if (x.scale_ == 0) {
            d.m_ = clampedLike((a.m_ < 0) != (b.m_ < 0));
            break;
        }
        x.m_ = divRound(x.m_, 10);
        --x.scale_;
    }
    d.scale_ = a.scale_ + b.scale_;
    if (d.scale_ > kMaxScale) {
        d.m_ = divRound(d.m_, pow10(d.scale_ - kMaxScale));
        d.scale_ = kMaxScale;
    }
    return d;
}

std::optional<Decimal> Decimal::div(const Decimal& o) const {
    if (o.m_ == 0) return std::nullopt;
    // (m_/10^a) / (o/10^b) = m_ * 10^(b - a + K) / o  scaled by 10^-K
    int shift = o.scale_ - scale_ + kMaxScale;
    i128 num = m_;
    i128 den = o.m_;
    if (shift >= 0) {
        // keep within 128 bits: shrink the target scale if the numerator would grow too large
        int k = kMaxScale;
        while (shift > 0 && (num > pow10(37 - shift) || num < -pow10(37 - shift))) {
            --shift;
            --k;
        }
        Decimal d;
        d.m_ = divRound(num * pow10(shift), den);
        d.scale_ = k;
        return d.normalized();
    }
    Decimal d;
    d.m_ = divRound(num, den * pow10(-shift));
    d.scale_ = kMaxScale;
    return d.normalized();
}

std::optional<Decimal> Decimal::mod(const Decimal& o) const {
    if (o.m_ == 0) return std::nullopt;
    Decimal a = *this, b = o, d;
    i128 x = 0, y = 0;
    align(a, b, x, y);
    d.scale_ = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    d.m_ = y == 0 ? 0 : x % y;  // a divisor below the kept decimals leaves nothing over
    return d;
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    // Whole parts first, then the fractions at the finest scale: neither can pass 128 bits.
    const i128 a = m_ / pow10(scale_), b = o.m_ / pow10(o.scale_);
    if (a != b) return a < b ? std::strong_ordering::less : std::strong_ordering::greater;
    const i128 fa = (m_ % pow10(scale_)) * pow10(kMaxScale - scale_);
    const i128 fb = (o.m_ % pow10(o.scale_)) * pow10(kMaxScale - o.scale_);
    if (fa < fb) return std::strong_ordering::less;
    if (fa > fb) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace rt
