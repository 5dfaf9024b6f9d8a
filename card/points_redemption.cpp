#include "card/points_redemption.h"

#include "card/card_account.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"

namespace card {

rt::Decimal pointsPerUnit(rt::sql::Transaction& tx, const std::string& goodsName) {
    rt::Value per = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto("select p.\"兑换积分\" from goods_points p join redemption_goods g on g.\"id\" = p.\"id\" "
                  "where g.\"name\" = ?",
                  {&per}, {rt::Value(goodsName)});
    return per.isNull() ? rt::Decimal(0) : per.toDecimal();
}

std::optional<rt::Decimal> redemptionTotal(const rt::dw::Engine& lines) {
    rt::Decimal total(0);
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
        if (!shu.isNull() && (shu.toDecimal().sign() <= 0 || shu.toDecimal() != shu.toDecimal().truncate(0))) return r;
    }
    return 0;
}

rt::Decimal cardPoints(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value points = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto("select \"卡积分\" from member_card where \"会员卡号\" = ?", {&points}, {rt::Value(card)});
    return points.isNull() ? rt::Decimal(0) : points.toDecimal();
}

Redeemed redeemLines(rt::sql::Transaction& tx, const std::string& card, rt::dw::Engine& lines,
                     const rt::Decimal& total, rt::Decimal* left, const rt::DateTime& at) {
    // Read inside the unit, which holds the write lock: no redemption or state change elsewhere comes in
    // between.
    rt::Value points = rt::Value::null(rt::Kind::Decimal), state = rt::Value::null(rt::Kind::String);
    const int read = tx.selectInto("select \"卡积分\", \"卡状态\" from member_card where \"会员卡号\" = ?",
                                   {&points, &state}, {rt::Value(card)});
    if (read == -1) return Redeemed::Failed;
    if (read == 100 || !purchaseRefusedFor(state.isNull() ? std::string() : state.toString()).empty())
        return Redeemed::NotInUse;
    const rt::Decimal before = points.isNull() ? rt::Decimal(0) : points.toDecimal();
    if (before < total) return Redeemed::Short;
    if (tx.execute("update member_card set \"卡积分\" = ? where \"会员卡号\" = ?",
                   {rt::Value(before - total), rt::Value(card)}) != 0)
        return Redeemed::Failed;
    for (long r = 1; r <= lines.RowCount(); ++r) {
        lines.SetItem(r, "bianhao", rt::Value(card));
        lines.SetItem(r, "riqi", rt::Value(rt::DateTime{at.date, rt::Time{}}));
    }
    if (lines.Update(true, false) != 1) return Redeemed::Failed;
    for (long r = 1; r <= lines.RowCount(); ++r) {
        const rt::Value jf = lines.GetItem(r, "jf"), id = lines.GetItem(r, "id");
        if (!logCardPoints(tx, card, -(jf.isNull() ? rt::Decimal(0) : jf.toDecimal()), kPointsRedeemed,
                           id.isNull() ? std::string() : id.toString(), at))
            return Redeemed::Failed;
        const rt::Value shu = lines.GetItem(r, "shu");
        const rt::Decimal qty = shu.isNull() ? rt::Decimal(0) : shu.toDecimal();
        if (tx.execute("update redemption_goods set \"商品数量\" = coalesce(\"商品数量\", 0) - ? where \"name\" = ?",
                       {rt::Value(qty), lines.GetItem(r, "name")}) == -1)
            return Redeemed::Failed;
    }
    if (left) *left = before - total;
    return Redeemed::Done;
}

}  // namespace card
