// SQL functions of the connection: the server clock and exact arithmetic on stored money.
//
// Decimal columns hold integers of 10^-4 units, so sums and comparisons are native; these functions cover
// what integer SQL cannot: showing a unit count as decimal text, and products and quotients of two unit
// counts rounded back to units (half away from zero, as the runtime rounds), and a part of an amount to the cent.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "runtime/sql/internal.h"
#include "runtime/sql/money_share.h"
#include "runtime/sys/decimal.h"

namespace rt::sql::detail {

namespace {

using i128 = __int128;

constexpr long long kUnit = 10000;  // 10^Decimal::kStoreScale
static_assert(Decimal::kStoreScale == 4);

bool fitsInt64(i128 v) {
    return v >= std::numeric_limits<long long>::min() && v <= std::numeric_limits<long long>::max();
}

// n / d rounded half away from zero (d != 0).
i128 divRound(i128 n, i128 d) {
    i128 q = n / d, r = n % d;
    i128 ar = r < 0 ? -r : r, ad = d < 0 ? -d : d;
    if (2 * ar >= ad) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

// A unit count from an SQL argument: integers as they are, reals rounded to whole units, texts parsed
// exactly. nullopt for a text that is not a number.
std::optional<Decimal> unitsArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return Decimal(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: return Decimal::fromDouble(sqlite3_value_double(v));
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            if (!t) return std::nullopt;
            return Decimal::parse(std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(v))));
        }
    }
}

bool resultUnits(sqlite3_context* ctx, const Decimal& units) {
    static const Decimal lo(std::numeric_limits<long long>::min()), hi(std::numeric_limits<long long>::max());
    Decimal r = units.round(0);
    if (r < lo || r > hi) {
        sqlite3_result_error(ctx, "decimal overflow", -1);
        return false;
    }
    sqlite3_result_int64(ctx, r.toLong());
    return true;
}

void getdateFn(sqlite3_context* ctx, int, sqlite3_value**) {
    // The server's clock as records keep their times: to the second.
    DateTime now = DateTime::now();
    now.time.microsecond = 0;
    std::string text = storedText(now);
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void moneyFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    Decimal value;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        value = Decimal::fromScaled(sqlite3_value_int64(argv[0]), Decimal::kStoreScale);
    } else {
        auto units = unitsArg(argv[0]);
        if (!units) return sqlite3_result_error(ctx, "money(): argument is not a number", -1);
        auto shifted = units->round(0).div(Decimal(kUnit));
        if (!shifted) return sqlite3_result_error(ctx, "decimal overflow", -1);
        value = *shifted;
    }
    std::string text = value.normalized().toString();
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void dmulFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        i128 r = divRound(static_cast<i128>(sqlite3_value_int64(argv[0])) * sqlite3_value_int64(argv[1]), kUnit);
        if (!fitsInt64(r)) return sqlite3_result_error(ctx, "decimal overflow", -1);
        return sqlite3_result_int64(ctx, static_cast<long long>(r));
    }
    auto a = unitsArg(argv[0]), b = unitsArg(argv[1]);
    if (!a || !b) return sqlite3_result_error(ctx, "dmul(): argument is not a number", -1);
    auto q = (*a * *b).div(Decimal(kUnit));
    if (!q) return sqlite3_result_error(ctx, "decimal overflow", -1);
    resultUnits(ctx, *q);
}

void ddivFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        long long d = sqlite3_value_int64(argv[1]);
        if (d == 0) return sqlite3_result_null(ctx);  // as SQLite's own division by zero
        i128 r = divRound(static_cast<i128>(sqlite3_value_int64(argv[0])) * kUnit, d);
        if (!fitsInt64(r)) return sqlite3_result_error(ctx, "decimal overflow", -1);
        return sqlite3_result_int64(ctx, static_cast<long long>(r));
    }
    auto a = unitsArg(argv[0]), b = unitsArg(argv[1]);
    if (!a || !b) return sqlite3_result_error(ctx, "ddiv(): argument is not a number", -1);
    if (b->isZero()) return sqlite3_result_null(ctx);
    auto q = (*a * Decimal(kUnit)).div(*b);
    if (!q) return sqlite3_result_error(ctx, "decimal overflow", -1);
    resultUnits(ctx, *q);
}

// dshare(amount, part, whole): amount x part / whole to the cent (units in, a whole number of cents out,
// half away from zero), so that shares of a paid amount taken over running totals of its parts add up
// to the amount exactly. Null when an argument is null or the whole is 0.
void dshareFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    constexpr long long kCent = kUnit / 100;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER &&
        sqlite3_value_type(argv[2]) == SQLITE_INTEGER) {
        if (sqlite3_value_int64(argv[2]) == 0) return sqlite3_result_null(ctx);
        const auto r = rt::sql::shareUnits(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]),
                                           sqlite3_value_int64(argv[2]));
        if (!r) return sqlite3_result_error(ctx, "decimal overflow", -1);
        return sqlite3_result_int64(ctx, *r);
    }
    auto a = unitsArg(argv[0]), b = unitsArg(argv[1]), c = unitsArg(argv[2]);
    if (!a || !b || !c) return sqlite3_result_error(ctx, "dshare(): argument is not a number", -1);
    if (c->isZero()) return sqlite3_result_null(ctx);
    auto q = (*a * *b).div(*c * Decimal(kCent));
    if (!q) return sqlite3_result_error(ctx, "decimal overflow", -1);
    resultUnits(ctx, q->round(0) * Decimal(kCent));
}

}  // namespace

std::string storedText(const DateTime& dt) {
    char buf[40];
    const Date& d = dt.date;
    const Time& t = dt.time;
    if (t.microsecond)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%06d", d.year, d.month, d.day, t.hour, t.minute,
                      t.second, t.microsecond);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, t.hour, t.minute,
                      t.second);
    return buf;
}

int registerFunctions(sqlite3* db) {
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "getdate", 0, SQLITE_UTF8, nullptr, getdateFn, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_create_function_v2(db, "money", 1, pure, nullptr, moneyFn, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_create_function_v2(db, "dmul", 2, pure, nullptr, dmulFn, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_create_function_v2(db, "ddiv", 2, pure, nullptr, ddivFn, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "dshare", 3, pure, nullptr, dshareFn, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace rt::sql::detail
