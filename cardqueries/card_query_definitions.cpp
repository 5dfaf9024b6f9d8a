/*
 * Builds the SQL texts and column lists of the card and goods queries and registers each pair
 * under a fixed object name, which a window then uses to pick its data object. The select
 * functions only compose text; the period and the other filters stay as named arguments until a
 * retrieve supplies them. The sales reports all draw on salesLines(), so they count the same
 * sales. In each report the column list and the select's output carry the same names in the same
 * order, so a change to one needs the same change in the other. registerDefinitions() has to run
 * before one of these names is used.
 */
#include "cardqueries/card_query_definitions.h"

#include <vector>

#include "inventory/goods_definitions.h"
#include "inventory/w_period_report.h"
#include "widgets/grid_definition.h"

namespace cardqueries {

namespace {

using widgets::GridColumn;

using inventory::kPeriodArguments;

// The goods sales lines of the period (sales point and member consumption) with their time, card,
// customer and cashier.
std::string salesLines() { return "(" + inventory::goodsSalesSelect() + ") s"; }

// Shared by the deposit, withdrawal and rebate reports, whose selects differ only in the kind they
// filter on. The list is built on the first call and lives until the program ends, so the
// reference stays valid.
const std::vector<GridColumn>& cardMoneyColumns() {
    static const std::vector<GridColumn> c = {
        {"会员卡号", "char(30)", "会员卡号", "会员卡号", 360},
        widgets::GridColumn{"会员姓名", "char(40)", "会员姓名", "会员姓名", 300}.fittingTexts(),
        {"操作金额", "decimal(2)", "操作金额", "金额", 320, false, false, "#,##0.00"},
        {"操作时间", "datetime", "操作时间", "操作时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
        {"操作员", "char(20)", "操作员", "操作员", 260}};
    return c;
}

// Shared by the card holders' and the walk-ins' purchase lists; a column added here must also come
// out of purchaseSelect(), which serves both.
const std::vector<GridColumn>& purchaseColumns() {
    static const std::vector<GridColumn> c = {
        {"sold", "datetime", "sold", "消费时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
        {"card", "char(30)", "card", "卡号", 460},  // a walk-in's number of 14 digits shows whole, whatever its digits
        {"customer", "char(40)", "customer", "顾客", 280},
        {"goods", "char(30)", "goods", "商品编号", 280},
        widgets::GridColumn{"name", "char(60)", "name", "商品名称", 420}.fittingTexts(),
        {"jia", "decimal(2)", "jia", "单价", 260, false, false, "#,##0.00"},
        {"shu", "decimal(2)", "shu", "数量", 240, false, false, "#,##0.00"},
        {"jine", "decimal(2)", "jine", "金额", 320, false, false, "#,##0.00"},
        {"cashier", "char(20)", "cashier", "收银员", 240}};
    return c;
}

// The name serves as both the column's name and its source, so the pick list's select must return
// a column called exactly that.
std::vector<GridColumn> pickColumn(const char* name, const char* caption) {
    return {{name, "char(60)", name, caption, 700}};
}

}  // namespace

// The birthdays whose month and day fall within the period: within one year, between the two days; across
// the turn of one year, from the first day to the year's end or from its start to the last day; over two
// turns of the year or more, every birthday.
std::string birthdaySelect() {
    // Month and day come out as two digits each, such as 03-08, so comparing the texts gives
    // calendar order.
    const std::string md = "strftime('%m-%d', m.\"会员生日\")";
    // This is the difference of the calendar years, not the time elapsed: 2023-12-20 to 2024-01-10
    // gives 1, although it spans only three weeks.
    const std::string years = "(cast(strftime('%Y', :adt_end) as integer) - cast(strftime('%Y', :adt_start) as integer))";
    // For 2023-12-20 to 2024-01-10 a birthday on 12-25 passes the first comparison and one on
    // 01-05 the second, while 06-15 fails both. A difference of 2 has a whole calendar year in
    // between, so no comparison is needed. A period that ends before it starts finds nothing. The
    // coalesce shows the stored level code when card_level has no row for it. The list is sorted
    // by month and day alone, so January comes before December even when the period starts in
    // December.
    return "select m.\"会员卡号\", m.\"会员姓名\", m.\"性别\", m.\"会员生日\", coalesce(l.\"会员卡级别\", m.\"会员卡级别\") as jb, "
           "m.\"联系电话\", m.\"卡余额\" from member_card m left join card_level l on l.\"编号\" = m.\"会员卡级别\" "
           "where m.\"会员生日\" is not null and (" + years + " >= 2 or (" + years + " = 0 and " + md +
           " between strftime('%m-%d', :adt_start) and strftime('%m-%d', :adt_end)) or (" + years + " = 1 and (" + md +
           " >= strftime('%m-%d', :adt_start) or " + md + " <= strftime('%m-%d', :adt_end)))) "
           "order by " + md + ", m.\"会员卡号\"";
}

std::string cardMoneySelect(const char* kind) {
    // The kind is written into the text as a quoted literal, so it must be a constant without an
    // apostrophe. The left join keeps log entries whose card has no member_card row, with an empty
    // name, so the amounts stay complete. The id settles the order of entries with the same time.
    return std::string("select o.\"会员卡号\", m.\"会员姓名\", o.\"操作金额\", o.\"操作时间\", o.\"操作员\" "
                       "from card_operation_log o left join member_card m on m.\"会员卡号\" = o.\"会员卡号\" "
                       "where o.\"状态类型\" = '") + kind + "' and o.\"操作时间\" between :adt_start and :adt_end "
                       "order by o.\"操作时间\", o.id";
}

std::string redemptionSelect() {
    // The left join keeps a redemption whose card number has no member_card row; only the member's
    // name is then missing.
    return "select r.riqi, r.bianhao, m.\"会员姓名\", r.name, r.shu, r.jf from points_redemption r "
           "left join member_card m on m.\"会员卡号\" = r.bianhao where r.riqi between :adt_start and :adt_end "
           "order by r.riqi, r.id";
}

// A card holder's purchase carries a card and a customer other than the walk-in's name; every other sale
// is a walk-in's. The two lists together hold every sale of the period once.
std::string purchaseSelect(bool members) {
    // The coalesces keep the test true or false, never null. Without them a sale with a null card
    // would give null both here and under "not", and would drop out of both lists. With them a
    // null card becomes the empty text, the test is false, and the sale lands among the walk-ins.
    // The outer brackets make "not" apply to the whole test.
    const std::string member = "(coalesce(s.card, '') <> '' and coalesce(s.customer, '') <> '" + std::string(kWalkIn) + "')";
    // No date condition stands here because salesLines() already covers the period only.
    return "select s.sold, s.card, s.customer, s.goods, s.name, money(s.jia) as jia, money(s.shu) as shu, money(s.jine) as jine, s.cashier from " + salesLines() + " where " + (members ? member : "not " + member) +
           " order by s.sold, s.id";
}

std::string consumptionTotalSelect() {
    // Goods are grouped by number alone; max(s.name) picks one name when the lines carry different
    // spellings, so an item is not split. A sale counts once per item however many lines it has:
    // quantities 2 and 1 in one sale and 3 in another give 2 sales and a quantity of 6. The left
    // join keeps items without a goods row, and relies on at most one goods row per number, since
    // a second would double the sums.
    return "select s.goods as bianhao, max(s.name) as name, max(g.\"商品类别\") as lb, count(distinct s.sale) as bs, "
           "money(sum(s.shu)) as shu, money(sum(s.jine)) as jine from " + salesLines() +
           " left join goods g on g.\"商品编号\" = s.goods group by s.goods order by s.goods";
}

// The cost of a line is its quantity at the goods item's purchase price (none: no cost); the profit is the
// amount received less that cost.
std::string profitSelect() {
    // A missing goods row and a missing price both count as 0, so the profit is then the whole
    // amount received. The price is the one in the goods table at the time of the query, so
    // changing it also changes the profit of past periods.
    const std::string cost = "sum(dmul(s.shu, coalesce(g.\"进货价格\", 0)))";
    // For 3 pieces bought at 4.00 and sold for 20.00 in all, the cost is 12.00 and the profit
    // 8.00. The profit is worked out from the sums themselves, not from the two money() results
    // beside it.
    return "select s.goods as bianhao, max(s.name) as name, money(sum(s.shu)) as shu, money(sum(s.jine)) as jine, "
           "money(" + cost + ") as cb, money(sum(s.jine) - " + cost + ") as lr from " + salesLines() +
           " left join goods g on g.\"商品编号\" = s.goods group by s.goods order by s.goods";
}

std::string operationSelect() {
    // Unlike cardMoneySelect(), the kind is an argument here, because the user picks it, and it is
    // also shown as a column.
    return "select o.\"会员卡号\", m.\"会员姓名\", o.\"状态类型\", o.\"操作金额\", o.\"操作时间\", o.\"操作员\" "
           "from card_operation_log o left join member_card m on m.\"会员卡号\" = o.\"会员卡号\" "
           "where o.\"状态类型\" = :as_kind and o.\"操作时间\" between :adt_start and :adt_end "
           "order by o.\"操作时间\", o.id";
}

// The cards store their level's code; the level is picked by its name. A member joins when the card is
// issued.
std::string newMemberSelect() {
    // The inner join is needed for the filter on the level's name, and it leaves out cards whose
    // level code has no card_level row.
    return "select m.\"会员卡号\", m.\"会员姓名\", l.\"会员卡级别\", m.\"卡类型\", m.\"卡状态\", m.\"发卡日期\", "
           "m.\"联系电话\", m.\"卡余额\" from member_card m join card_level l on l.\"编号\" = m.\"会员卡级别\" "
           "where l.\"会员卡级别\" = :as_level and m.\"发卡日期\" between :adt_start and :adt_end "
           "order by m.\"发卡日期\", m.\"会员卡号\"";
}

// Goods taken in (stock-in documents) and goods returned to the supplier (goods-out documents of the kind
// "退货"), a return counting against the stock taken in; both filters are LIKE patterns ("%%": all).
std::string stockInReturnSelect() {
    // Each half of the union tests its own fixed word against this pattern: "进货" as the pattern
    // keeps the first half and empties the second, while "%%" keeps both. The escape lets a
    // backslash make a percent sign or underscore in the pattern count as an ordinary character.
    const std::string kind = " like :as_kind escape '\\'";
    // A union matches its halves by position and takes the column names from the first, so both
    // must list the same fields in the same order. Returns have quantity and amount negated but
    // keep their price: 10 taken in and 3 returned add up to 7. The sort covers the whole union
    // and goes by position, first time and then document number.
    return "select \"进货编号\" as djbh, \"入库时间\" as sj, '进货' as \"进退货\", \"商品编号\", \"商品名称\", \"商品类别\", "
           "\"商品单位\", money(\"商品数量\") as \"商品数量\", money(\"进货价格\") as \"进货价格\", money(\"进货金额\") as je "
           "from stock_in where \"入库时间\" between :adt_start and :adt_end and '进货'" + kind +
           " and " + inventory::documentsOfGoodsLike(":as_item") +
           " union all select \"出库编号\", \"出库时间\", '退货', \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", "
           "money(-\"商品数量\"), money(\"进货价格\"), money(-\"出库金额\") from stock_out "
           "where \"出库类型\" = '退货' and \"出库时间\" between :adt_start and :adt_end and '退货'" + kind +
           " and " + inventory::documentsOfGoodsLike(":as_item") + " order by 2, 1";
}

// The static is initialised by the lambda on the first call, so the definitions are registered
// once and later calls do nothing; callers may call this as often as they like.
void registerDefinitions() {
    static const bool done = [] {
        using widgets::ensureDefinition;
        using widgets::reportDefinition;
        // The level goes under jb because the select computes it from two tables; the caption
        // still names it in full.
        ensureDefinition("d_member_card_search_birthday",
                         reportDefinition({{"会员卡号", "char(30)", "会员卡号", "会员卡号", 360},
                                           widgets::GridColumn{"会员姓名", "char(40)", "会员姓名", "会员姓名", 300}.fittingTexts(),
                                           {"性别", "char(4)", "性别", "性别", 140},
                                           {"会员生日", "date", "会员生日", "会员生日", 320, false, false, "yyyy-mm-dd"},
                                           {"jb", "char(40)", "jb", "会员卡级别", 300},
                                           {"联系电话", "char(30)", "联系电话", "联系电话", 360},
                                           {"卡余额", "decimal(2)", "卡余额", "卡余额", 320, false, false, "#,##0.00"}},
                                          birthdaySelect(), kPeriodArguments, {}));
        // The first entry spells out std::pair so that the list's type can be deduced; the braced
        // entries after it take that type.
        for (auto [object, kind] : {std::pair{"d_member_card_loginmoney_search", kDeposit},
                                    {"d_member_card_outmoney_search", kWithdrawal},
                                    {"d_member_card_salesthing_search", kRebate}})
            ensureDefinition(object, reportDefinition(cardMoneyColumns(), cardMoneySelect(kind), kPeriodArguments,
                                                      {"操作金额"}));
        ensureDefinition("d_goods_basic_member_duihuan_search",
                         reportDefinition({{"riqi", "datetime", "riqi", "兑换时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
                                           {"bianhao", "char(30)", "bianhao", "会员卡号", 360},
                                           widgets::GridColumn{"会员姓名", "char(40)", "会员姓名", "会员姓名", 300}.fittingTexts(),
                                           widgets::GridColumn{"name", "char(60)", "name", "兑换商品", 420}.fittingTexts(),
                                           {"shu", "decimal(2)", "shu", "数量", 240, false, false, "#,##0"},
                                           {"jf", "decimal(2)", "jf", "积分", 300, false, false, "#,##0.00"}},
                                          redemptionSelect(), kPeriodArguments, {"shu", "jf"}));
        // This definition and the next split the same sales between them: true selects the card
        // holders, false everyone else.
        ensureDefinition("d_member_goods_xiaofei_search",
                         reportDefinition(purchaseColumns(), purchaseSelect(true), kPeriodArguments, {"shu", "jine"}));
        ensureDefinition("d_customer_goods_xiaofei_search",
                         reportDefinition(purchaseColumns(), purchaseSelect(false), kPeriodArguments, {"shu", "jine"}));
        ensureDefinition("d_goods_xiaofei_total_search",
                         reportDefinition({{"bianhao", "char(30)", "bianhao", "商品编号", 300},
                                           widgets::GridColumn{"name", "char(60)", "name", "商品名称", 420}.fittingTexts(),
                                           {"lb", "char(40)", "lb", "商品类别", 300},
                                           {"bs", "long", "bs", "笔数", 200},
                                           {"shu", "decimal(2)", "shu", "数量", 260, false, false, "#,##0.00"},
                                           {"jine", "decimal(2)", "jine", "金额", 360, false, false, "#,##0.00"}},
                                          consumptionTotalSelect(), kPeriodArguments, {"bs", "shu", "jine"}));
        // The profit falls below zero when goods sell under their purchase price: 2 pieces bought
        // at 5.00 and sold for 8.00 show -2.00.
        ensureDefinition("d_goods_sales_lirui_search",
                         reportDefinition({{"bianhao", "char(30)", "bianhao", "商品编号", 300},
                                           widgets::GridColumn{"name", "char(60)", "name", "商品名称", 420}.fittingTexts(),
                                           {"shu", "decimal(2)", "shu", "数量", 260, false, false, "#,##0.00"},
                                           {"jine", "decimal(2)", "jine", "销售金额", 360, false, false, "#,##0.00"},
                                           {"cb", "decimal(2)", "cb", "成本", 360, false, false, "#,##0.00"},
                                           {"lr", "decimal(2)", "lr", "利润", 360, false, false, "#,##0.00"}},
                                          profitSelect(), kPeriodArguments, {"shu", "jine", "cb", "lr"}));
        // The card daily operations: the money kinds, then the card states; kinds met in the log besides.
        ensureDefinition("d_member_card_states_kinds",
                         widgets::gridDefinition(
                             pickColumn("状态类型", "操作类型"),
                             "select k as \"状态类型\" from (select '充值' as k, 1 as o union all select '取款', 2 "
                             "union all select '返点', 3 union all select \"卡状态\", 4 from card_state "
                             "union all select distinct \"状态类型\", 5 from card_operation_log where \"状态类型\" is not null) "
                             "group by k order by min(o), k"));
        // The kind is compared for equality, so it must be the exact text the kinds list offers; a
        // card state that was never logged gives an empty report.
        ensureDefinition("d_member_card_states_search",
                         reportDefinition({{"会员卡号", "char(30)", "会员卡号", "会员卡号", 360},
                                           widgets::GridColumn{"会员姓名", "char(40)", "会员姓名", "会员姓名", 300}.fittingTexts(),
                                           {"状态类型", "char(20)", "状态类型", "操作类型", 260},
                                           {"操作金额", "decimal(2)", "操作金额", "金额", 320, false, false, "#,##0.00"},
                                           {"操作时间", "datetime", "操作时间", "操作时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
                                           {"操作员", "char(20)", "操作员", "操作员", 260}},
                                          operationSelect(),
                                          "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_kind\", string))",
                                          {"操作金额"}));
        // Sorted by the level's code, not its name. The picked name is what newMemberSelect()
        // expects as its level argument.
        ensureDefinition("d_member_card_levels",
                         widgets::gridDefinition(pickColumn("会员卡级别", "会员卡级别"),
                                                      "select \"会员卡级别\" from card_level order by \"编号\""));
        // The level comes before the two days here, while the operations report has its kind after
        // them; retrieve values go by position, so the caller must follow this order.
        ensureDefinition("d_member_card_search_start",
                         reportDefinition({{"会员卡号", "char(30)", "会员卡号", "会员卡号", 360},
                                           widgets::GridColumn{"会员姓名", "char(40)", "会员姓名", "会员姓名", 300}.fittingTexts(),
                                           {"会员卡级别", "char(40)", "会员卡级别", "会员卡级别", 300},
                                           {"卡类型", "char(20)", "卡类型", "卡类型", 240},
                                           {"卡状态", "char(20)", "卡状态", "卡状态", 200},
                                           {"发卡日期", "datetime", "发卡日期", "发卡日期", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
                                           {"联系电话", "char(30)", "联系电话", "联系电话", 340},
                                           {"卡余额", "decimal(2)", "卡余额", "卡余额", 320, false, false, "#,##0.00"}},
                                          newMemberSelect(),
                                          "((\"as_level\", string), (\"adt_start\", datetime), (\"adt_end\", datetime))",
                                          {"卡余额"}));
        // "全部" is a choice for the user, not a pattern: passed on unchanged it would match neither
        // "进货" nor "退货", so the caller has to turn it into "%%".
        ensureDefinition("d_login_out_kinds",
                         widgets::gridDefinition(pickColumn("进退货", "进退货"),
                                                      "select '全部' as \"进退货\" union all select '进货' union all select '退货'"));
        // The extra column k only serves the sorting: 0 puts "全部" ahead of all goods, which follow
        // with 1 in order of their names.
        ensureDefinition("d_login_out_goods",
                         widgets::gridDefinition(pickColumn("商品名称", "商品名称"),
                                                      "select '全部' as \"商品名称\", 0 as k union all "
                                                      "select \"商品名称\", 1 from goods order by k, 1"));
        // The item pattern comes before the kind pattern in the arguments. Quantity and amount are
        // signed, so a column sum gives the stock taken in less the returns.
        ensureDefinition("d_goods_basic_login_out_search",
                         reportDefinition({{"djbh", "char(20)", "djbh", "单据编号", 460},
                                           {"sj", "datetime", "sj", "时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
                                           {"进退货", "char(8)", "进退货", "进退货", 200},
                                           {"商品编号", "char(30)", "商品编号", "商品编号", 280},
                                           widgets::GridColumn{"商品名称", "char(60)", "商品名称", "商品名称", 420}.fittingTexts(),
                                           {"商品类别", "char(40)", "商品类别", "商品类别", 260},
                                           {"商品单位", "char(20)", "商品单位", "单位", 160},
                                           {"商品数量", "decimal(2)", "商品数量", "数量", 260, false, false, "#,##0.00"},
                                           {"进货价格", "decimal(2)", "进货价格", "进货价格", 280, false, false, "#,##0.00"},
                                           {"je", "decimal(2)", "je", "金额", 320, false, false, "#,##0.00"}},
                                          stockInReturnSelect(),
                                          "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_item\", string), "
                                          "(\"as_kind\", string))",
                                          {"商品数量", "je"}));
        return true;
    }();
    (void)done;
}

}  // namespace cardqueries
