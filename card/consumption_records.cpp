/*
 * Supplies what a member purchase needs before it is stored: ids, line amounts and the check of
 * each line's figures. An id comes from the clock through nextConsumptionId and is then moved past
 * those already held by freeConsumptionId, which steps with idAfter. Amounts are worked out from
 * quantity, price and rate, while paidLineAmount gives reports the SQL that spreads a head's paid
 * amount over its lines. The current purchase and the last id are process-wide statics.
 */
#include "card/consumption_records.h"

#include <algorithm>
#include <cstdio>

#include "card/card_account.h"
#include "corefun/figure_meanings.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"

namespace card {

ConsumptionGlobals& consumptionGlobals() {
    static ConsumptionGlobals g;
    return g;
}

std::string nextConsumptionId(const rt::DateTime& now) {
    // Hundredths since the epoch, so a bump past the last id carries into seconds, minutes and days.
    static long long last = 0;
    long long t = now.epochSeconds() * 100 + now.time.microsecond / 10000;
    // Also covers a clock set back: ids go on from the last one until the clock has passed it.
    if (t <= last) t = last + 1;
    last = t;
    const rt::DateTime at = rt::DateTime::fromEpochSeconds(t / 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d%02lld", at.date.year % 100, at.date.month, at.date.day,
                  at.time.hour, at.time.minute, at.time.second, t % 100);
    return buf;
}

// Carries from the right over digits only, with no regard to time: an id ending in 5999 is
// followed by one ending in 6000. All nines grow by a digit, "99" to "100".
std::string idAfter(std::string id) {
    for (std::size_t i = id.size(); i-- > 0;) {
        if (id[i] < '9') {
            ++id[i];
            return id;
        }
        id[i] = '0';
    }
    return "1" + id;
}

std::string freeConsumptionId(rt::sql::Transaction& tx, std::string id, const std::vector<std::string>& alsoTaken) {
    if (id.empty()) return id;
    for (;;) {
        rt::Value held = rt::Value::null(rt::Kind::Long);
        const rt::Value v(id);
        if (tx.selectInto("select (select count(*) from member_consumption where id = ?) + "
                          "(select count(*) from member_consumption_line where id = ? or id_2 = ?) + "
                          "(select count(*) from stock_out where \"出库编号\" = ?)",
                          {&held}, {v, v, v, v}) != 0)
            return {};
        // The query sees only stored ids, so those the caller passes are checked here. With …0199
        // stored and …0200 listed, the result is …0201.
        const bool listed = std::find(alsoTaken.begin(), alsoTaken.end(), id) != alsoTaken.end();
        if (!listed && (held.isNull() || held.toLong() == 0)) return id;
        id = idAfter(std::move(id));
    }
}

LineAmounts computeLine(const rt::Value& shu, const rt::Value& jia, const rt::Decimal& zk) {
    LineAmounts a{rt::Decimal(0), rt::Decimal(0)};
    if (jia.isNull()) return a;
    const rt::Decimal price = jia.toDecimal();
    const std::optional<rt::Decimal> unit = (price * zk).div(rt::Decimal(100));
    if (!unit) return a;
    a.zk_jine = cents(*unit);
    if (!shu.isNull()) {
        // Worked from the unrounded price: 4 at 1.15 and 95% give 4.37, where four times the
        // rounded 1.09 would give 4.36.
        const std::optional<rt::Decimal> line = (shu.toDecimal() * price * zk).div(rt::Decimal(100));
        if (line) a.jine = cents(*line);
    }
    return a;
}

void computeLineOf(rt::dw::Engine& lines, long row) {
    const rt::Value zk = lines.GetItem(row, "zk");
    const LineAmounts a =
        computeLine(lines.GetItem(row, "shu"), lines.GetItem(row, "jia"), zk.isNull() ? rt::Decimal(100) : zk.toDecimal());
    lines.SetItem(row, "jine", rt::Value(a.jine));
    lines.SetItem(row, "zk_jine", rt::Value(a.zk_jine));
}

std::string paidLineAmount() {
    const std::string amount = "coalesce(l.jine, 0)";
    // "rows" keeps lines of equal id apart; the default frame would give them one common total.
    const std::string running = "sum(" + amount + ") over (partition by l.id_2 order by l.id rows unbounded preceding)";
    const std::string whole = "sum(" + amount + ") over (partition by l.id_2)";
    // Each line gets the share up to and including itself less the share before it, so the
    // differences add up to the share of the whole. Without a head the result is null and the
    // line's own jine stands.
    return "coalesce(dshare(h.jine, " + running + ", " + whole + ") - dshare(h.jine, " + running + " - " + amount +
           ", " + whole + "), l.jine)";
}

namespace {
constexpr const char* kPrice = "单价";
constexpr const char* kQuantity = "数量";
constexpr const char* kRate = "折扣%";
}  // namespace

void givePurchaseLineMeanings(rt::dw::DataWindow& lines) {
    corefun::giveMeaning(lines, "jia", corefun::Figure::Money, kPrice);
    corefun::giveMeaning(lines, "shu", corefun::Figure::Quantity, kQuantity);
    corefun::giveMeaning(lines, "zk", corefun::Figure::Percent, kRate);
}

LineRefusal purchaseLineRefusal(const rt::Value& jia, const rt::Value& shu, const rt::Value& zk) {
    if (std::string t = corefun::figureRefusal(corefun::Figure::Money, jia, kPrice); !t.empty()) return {"jia", t};
    // A missing quantity is checked as 0, which is refused because a quantity must be above zero.
    const rt::Value sold = shu.isNull() ? rt::Value(rt::Decimal(0)) : shu;
    if (std::string t = corefun::figureRefusal(corefun::Figure::Quantity, sold, kQuantity); !t.empty()) return {"shu", t};
    if (std::string t = corefun::figureRefusal(corefun::Figure::Percent, zk, kRate); !t.empty()) return {"zk", t};
    return {};
}

}  // namespace card
