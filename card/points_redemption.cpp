/*
 * Prices redemption lines in points and carries out a redemption on the caller's transaction. The
 * lines are grid rows with a goods name, a quantity in shu and points in jf. redeemLines prices
 * every row through lineGoodsRefusal, compares the total with the card's points, lowers them,
 * stores the rows, and then logs points and lowers stock row by row. It neither commits nor rolls
 * back, so after Failed the caller must undo what was already written.
 */
#include "card/points_redemption.h"

#include "card/card_account.h"
#include "corefun/figure_meanings.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"

namespace card {

// The inner join yields no row both for unknown goods and for goods without a points entry, so
// both end as 0.
rt::Decimal pointsPerUnit(rt::sql::Transaction& tx, const std::string& goodsName) {
    rt::Value per = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto("select p.\"兑换积分\" from goods_points p join redemption_goods g on g.\"id\" = p.\"id\" "
                  "where g.\"name\" = ?",
                  {&per}, {rt::Value(goodsName)});
    return per.isNull() ? rt::Decimal(0) : per.toDecimal();
}

std::string lineGoodsRefusal(rt::sql::Transaction& tx, const std::string& goodsName, rt::Decimal* perUnit,
                             bool* failed) {
    rt::Value per = rt::Value::null(rt::Kind::Decimal);
    // The left join tells two refusals apart: no row means the goods is unknown, a row with null
    // points means it has no price in points.
    const int rc = tx.selectInto("select p.\"兑换积分\" from redemption_goods g left join goods_points p on p.\"id\" = g.\"id\" "
                                 "where g.\"name\" = ?",
                                 {&per}, {rt::Value(goodsName)});
    *failed = rc == -1;
    if (rc == -1) return {};
    if (rc != 0) return "没有找到为" + goodsName + "的商品";
    if (per.isNull() || per.toDecimal().sign() <= 0) return "没有找到为" + goodsName + "的积分";
    *perUnit = per.toDecimal();
    return {};
}

// A missing name or quantity answers 0 without a query.
rt::Decimal linePoints(rt::sql::Transaction& tx, const rt::Value& goodsName, const rt::Value& quantity) {
    if (goodsName.isNull() || quantity.isNull()) return rt::Decimal(0);
    return quantity.toDecimal() * pointsPerUnit(tx, goodsName.toString());
}

std::optional<rt::Decimal> redemptionTotal(const rt::dw::Engine& lines) {
    rt::Decimal total(0);
    // One null jf makes the whole total unknown: 30 and null give nullopt, not 30. An empty grid
    // gives 0.
    for (long r = 1; r <= lines.RowCount(); ++r) {
        const rt::Value jf = lines.GetItem(r, "jf");
        if (jf.isNull()) return std::nullopt;
        total += jf.toDecimal();
    }
    return total;
}

long firstQuantityNotWhole(const rt::dw::Engine& lines) {
    for (long r = 1; r <= lines.RowCount(); ++r) {
        const rt::Value shu = lines.GetItem(r, "shu");
        // Missing quantities are passed over: 2, null and 1.5 answer row 3.
        if (!shu.isNull() && !corefun::figureRefusal(corefun::Figure::WholeQuantity, shu, kRedemptionQuantity).empty())
            return r;
    }
    return 0;
}

rt::Decimal cardPoints(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value points = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto("select \"卡积分\" from member_card where \"会员卡号\" = ?", {&points}, {rt::Value(card)});
    return points.isNull() ? rt::Decimal(0) : points.toDecimal();
}

Redeemed redeemLines(rt::sql::Transaction& tx, const std::string& card, rt::dw::Engine& lines, rt::Decimal* left,
                     std::string* why, long* line) {
    // Read inside the unit, which holds the write lock: no redemption elsewhere comes in between. Each
    // line is of redemption goods at their points as they are now, whatever the grid worked out before.
    rt::Decimal total(0);
    for (long r = 1; r <= lines.RowCount(); ++r) {
        const rt::Value name = lines.GetItem(r, "name"), shu = lines.GetItem(r, "shu");
        rt::Decimal perUnit(0);
        bool failed = false;
        const std::string refused =
            lineGoodsRefusal(tx, name.isNull() ? std::string() : name.toString(), &perUnit, &failed);
        if (failed) return Redeemed::Failed;
        if (!refused.empty()) {
            if (why) *why = refused;
            if (line) *line = r;
            return Redeemed::Refused;
        }
        // A quantity of 3 at 50 points gives 150, which replaces whatever jf held; a missing
        // quantity counts as 0.
        const rt::Decimal points = (shu.isNull() ? rt::Decimal(0) : shu.toDecimal()) * perUnit;
        lines.SetItem(r, "jf", rt::Value(points));
        total += points;
    }
    rt::Value points = rt::Value::null(rt::Kind::Decimal);
    // Only -1 counts as a failure here. A card without a row leaves points null, which counts as
    // 0, so any total above 0 ends as Short.
    if (tx.selectInto("select \"卡积分\" from member_card where \"会员卡号\" = ?", {&points}, {rt::Value(card)}) == -1)
        return Redeemed::Failed;
    const rt::Decimal before = points.isNull() ? rt::Decimal(0) : points.toDecimal();
    // An exact match passes: 150 points against a total of 150 leaves 0.
    if (before < total) return Redeemed::Short;
    // The new balance is written as a computed value, not as a subtraction in SQL, so it is right
    // only while the read above and this write stay in the same locked unit.
    if (tx.execute("update member_card set \"卡积分\" = ? where \"会员卡号\" = ?",
                   {rt::Value(before - total), rt::Value(card)}) != 0)
        return Redeemed::Failed;
    // The card number has to be in every row before Update stores them.
    for (long r = 1; r <= lines.RowCount(); ++r) lines.SetItem(r, "bianhao", rt::Value(card));
    if (lines.Update(true, false) != 1) return Redeemed::Failed;
    // Each row logs its own negative movement, so a jf of 150 is logged as -150, and the logged
    // amounts add up to the total taken from the card.
    for (long r = 1; r <= lines.RowCount(); ++r) {
        const rt::Value jf = lines.GetItem(r, "jf"), id = lines.GetItem(r, "id");
        if (!logCardPoints(tx, card, -(jf.isNull() ? rt::Decimal(0) : jf.toDecimal()), kPointsRedeemed,
                           id.isNull() ? std::string() : id.toString()))
            return Redeemed::Failed;
        const rt::Value shu = lines.GetItem(r, "shu");
        const rt::Decimal qty = shu.isNull() ? rt::Decimal(0) : shu.toDecimal();
        // The stock is lowered relative to its current value, so two rows of the same goods both
        // count. Exactly one goods row must change, otherwise the redemption fails.
        if (tx.execute("update redemption_goods set \"商品数量\" = coalesce(\"商品数量\", 0) - ? where \"name\" = ?",
                       {rt::Value(qty), lines.GetItem(r, "name")}) == -1 ||
            tx.SQLNRows != 1)
            return Redeemed::Failed;
    }
    // Set only on success; with any other result the caller's value stays untouched.
    if (left) *left = before - total;
    return Redeemed::Done;
}

}  // namespace card
