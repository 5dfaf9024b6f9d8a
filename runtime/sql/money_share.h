// A part of a stored amount to the cent, as SQL's dshare(amount, part, whole) takes it: for code that adds
// shares up itself rather than in a select.
#pragma once

#include <limits>
#include <optional>

namespace rt::sql {

// amount x part / whole in stored units (10^-4), rounded to a whole cent half away from zero, so that
// shares of an amount taken over running totals of its parts add up to the amount exactly. nullopt when
// the whole is 0 or the share does not fit.
inline std::optional<long long> shareUnits(long long amount, long long part, long long whole) {
    using i128 = __int128;
    constexpr long long kCent = 100;  // units in a cent
    if (whole == 0) return std::nullopt;
    const i128 n = static_cast<i128>(amount) * part, d = static_cast<i128>(whole) * kCent;
    i128 q = n / d;
    const i128 r = n % d, ar = r < 0 ? -r : r, ad = d < 0 ? -d : d;
    if (2 * ar >= ad) q += ((n < 0) != (d < 0)) ? -1 : 1;
    q *= kCent;
    if (q < std::numeric_limits<long long>::min() || q > std::numeric_limits<long long>::max()) return std::nullopt;
    return static_cast<long long>(q);
}

}  // namespace rt::sql
