/*
 * Describes the three grids of the sales point window and registers them under the names in the
 * header. The lines grid maps to member_consumption_line and is what a sale stores, the card grid
 * reads one member_card row, and the head grid holds values in memory. Registration has to come
 * before the window assigns these names to its grids.
 */
#include "card/sales_point/sales_pos_definitions.h"

#include "card/card_definitions.h"
#include "runtime/dw/library.h"
#include "widgets/grid_definition.h"

namespace card {

namespace {

using widgets::GridColumn;

// Builds one column of the lines grid. The defaults give a column without caption or width, which
// suits values the window sets itself, such as b_1 or io.
GridColumn saleLine(const char* column, const char* type, const char* caption = "", int width = 0, int tab = -1,
                    const char* format = "") {
    // The database name is prefixed with the table, so "jia" becomes
    // "member_consumption_line.jia". Of all the columns, id alone gets the flag computed here.
    return GridColumn(column, type, std::string("member_consumption_line.") + column, caption, width, true,
                      std::string_view(column) == "id", format)
        .withTab(tab);
}

// The goods lines of a sale, stored as sales point lines of member_consumption_line (never retrieved: a
// sale starts empty).
std::string saleLines() {
    // Tab positions 10 to 40 lead from goods number to price, quantity and discount. Name,
    // discounted price and amount are kUntabbed: the last two are worked out by the window from
    // the other figures.
    return widgets::gridDefinition(
        {saleLine("id", "char(20)"), saleLine("id_2", "char(20)"),
         saleLine("bianhao", "char(30)", "商品编号", 380, 10),
         saleLine("name", "char(60)", "商品名称", 700, kUntabbed).fittingTexts(),
         saleLine("jia", "decimal(2)", "单价", 330, 20, "#,##0.00"),
         saleLine("shu", "decimal(2)", "数量", 280, 30, "#,##0.00"),
         saleLine("zk", "decimal(4)", "折扣", 250, 40, "0.00##"),
         saleLine("jine", "decimal(2)", "金额", 380, kUntabbed, "#,##0.00"),
         saleLine("zk_jine", "decimal(2)", "折后单价", 350, kUntabbed, "#,##0.00"),
         saleLine("b_1", "char(30)"), saleLine("b_2", "char(40)"), saleLine("b_3", "datetime"), saleLine("io", "char(4)"),
         saleLine("操作员", "char(20)"), saleLine("付款方式", "char(10)")},
        "select id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, b_1, b_2, b_3, io, 操作员, 付款方式 from "
        "member_consumption_line where id = :as_id",
        "((\"as_id\", string))", "member_consumption_line", widgets::GridUse::List, widgets::kCardListLook,
        {{"bianhao", "name", "jia", "shu", "zk", "zk_jine", "jine"},
         {{"zk_jine", "total_t", "合计："}, {"jine", "compute_total"}}});
}

// The customer's card, read only.
std::string saleCard() {
    // Column names must match the ones the window reads, since it copies 会员卡号 and 会员姓名 from this
    // grid into each line.
    return withPointsFormats(widgets::gridDefinition(
        {{"会员卡号", "char(30)", "会员卡号", "会员卡号", 420},
         widgets::GridColumn{"会员姓名", "char(40)", "会员姓名", "会员姓名", 420}.fittingTexts(),
         {"卡类型", "char(20)", "卡类型", "卡类型", 330},
         {"卡状态", "char(20)", "卡状态", "卡状态", 300},
         {"卡余额", "decimal(2)", "卡余额", "卡余额", 380, false, false, "#,##0.00"},
         {"卡积分", "decimal(2)", "卡积分", "卡积分", 380, false, false, "points"}},
        "select 会员卡号, 会员姓名, 卡类型, 卡状态, 卡余额, 卡积分 from member_card where 会员卡号 = :as_card",
        "((\"as_card\", string))", {}, widgets::GridUse::List, widgets::kCardListLook));
}

// The header of the line being added: kept in the window only.
std::string saleHead() {
    // The condition 1 = 0 means the select can never return a row; the window inserts the row
    // itself.
    return widgets::gridDefinition({{"id", "char(20)", "id", "", 380},
                                    {"bianhao", "char(30)", "bianhao", "", 380},
                                    widgets::GridColumn{"name", "char(40)", "name", "", 380}.fittingTexts(),
                                    {"riqi", "datetime", "riqi", "", 0},
                                    {"io", "char(4)", "io", "", 0}},
                                   "select '' as id, '' as bianhao, '' as name, null as riqi, '' as io where 1 = 0", {}, {},
                                   widgets::GridUse::List, widgets::kCardChoiceLook, {{"id", "bianhao", "name"}, {}});
}

}  // namespace

// Runs each time a sales point window is constructed and hands over the same three definitions
// again.
void registerSalesPosDefinitions() {
    rt::dw::registerDefinition(kSaleLinesDataObject, saleLines());
    rt::dw::registerDefinition(kSaleCardDataObject, saleCard());
    rt::dw::registerDefinition(kSaleHeadDataObject, saleHead());
}

}  // namespace card
