/*
 * Builds and registers the grid definitions for goods, stock documents, suppliers and the goods
 * reports. Each definition pairs a column list with a select; goodsGrid completes the number
 * formats and turns the pair into definition text, which is registered under a fixed name. The
 * column lists follow the order of their selects, so a change to one needs the same change in the
 * other. The sales reports share one select, and both stock documents share one column builder.
 */
#include "inventory/goods_definitions.h"

#include <vector>

#include "card/consumption_records.h"
#include "widgets/grid_definition.h"

namespace inventory {

namespace {

using widgets::GridColumn;

// Builds the columns of either stock document: nine for goods-in, ten for goods-out, which also
// has 出库类型. Every call here passes false for update, so these grids show the stock tables without
// writing them back. The document number carries the key flag in either case.
std::vector<GridColumn> stockColumns(bool in, bool update) {
    const std::string t = in ? "stock_in." : "stock_out.";
    std::vector<GridColumn> c;
    // The number columns show every digit: fourteen of a goods-out number, ten of the 1000th goods-in of a day.
    if (in) {
        c.emplace_back("进货编号", "char(20)", t + "进货编号", "进货编号", 340, update, true);
        c.emplace_back("入库时间", "datetime", t + "入库时间", "入库时间", 420, update, false, "yyyy-mm-dd");
    } else {
        c.emplace_back("出库编号", "char(20)", t + "出库编号", "出库编号", 460, update, true);
        c.emplace_back("出库时间", "datetime", t + "出库时间", "出库时间", 420, update, false, "yyyy-mm-dd");
        c.emplace_back("出库类型", "char(20)", t + "出库类型", "出库类型", 300, update);
    }
    c.emplace_back("商品编号", "char(30)", t + "商品编号", "商品编号", 300, update);
    c.push_back(GridColumn("商品名称", "char(60)", t + "商品名称", "商品名称", 420, update).fittingTexts());
    c.emplace_back("商品类别", "char(40)", t + "商品类别", "商品类别", 300, update);
    c.emplace_back("商品单位", "char(20)", t + "商品单位", "商品单位", 240, update);
    c.emplace_back("商品数量", "decimal(2)", t + "商品数量", "商品数量", 280, update);
    c.emplace_back("进货价格", "decimal(2)", t + "进货价格", "进货价格", 280, update);
    // Only the amount column changes its name with the direction, so its name, source and heading
    // all have to switch together: stock_in.进货金额 or stock_out.出库金额.
    c.emplace_back(in ? "进货金额" : "出库金额", "decimal(2)", t + (in ? "进货金额" : "出库金额"),
                   in ? "进货金额" : "出库金额", 300, update);
    return c;
}

// The order by stays last and the text has no closing semicolon, because the entry grids append a
// limit to it.
std::string stockSelect(bool in) {
    return in ? "select \"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", "
                "\"商品数量\", \"进货价格\", \"进货金额\" from stock_in order by \"进货编号\""
              : "select \"出库编号\", \"出库时间\", \"出库类型\", \"商品编号\", \"商品名称\", \"商品类别\", "
                "\"商品单位\", \"商品数量\", \"进货价格\", \"出库金额\" from stock_out order by \"出库编号\"";
}

// Quantities and money show two places.
std::string goodsGrid(std::vector<GridColumn> columns, std::string_view retrieve, std::string_view arguments = {},
                           std::string_view updateTable = {},
                           widgets::GridUse use = widgets::GridUse::List) {
    // The list is a copy, so the caller can use its own again, as the two supplier grids do. A
    // format already set is kept: the redemption stock asks for "0" and still shows whole numbers.
    for (GridColumn& c : columns)
        if (c.type == "decimal(2)" && c.format.empty()) c.format = "0.00";
    return widgets::gridDefinition(columns, retrieve, arguments, updateTable, use);
}

}  // namespace

// Lists the goods lines sold in a period, both ends included, from two sources. A line with its
// own time in b_3 supplies card, customer and time itself; a line where b_3 is null takes them
// from its member_consumption row, and its cashier too if it has none. The null test keeps the
// halves apart, so no line counts twice and union all needs no removal of duplicates. The first
// half's aliases name the columns for both, so the order in the second must match. The unary plus
// does not alter the null test.
std::string goodsSalesSelect() {
    return "select l.id, l.id_2 as sale, l.bianhao as goods, l.name, l.jia, l.shu, l.jine, l.b_1 as card, "
           "l.b_2 as customer, l.b_3 as sold, l.\"操作员\" as cashier from member_consumption_line l "
           "where l.b_3 between :adt_start and :adt_end "
           "union all "
           "select l.id, l.id_2, l.bianhao, l.name, l.jia, l.shu, " + card::paidLineAmount() +
           ", h.bianhao, h.name, h.riqi, coalesce(l.\"操作员\", h.\"操作员\") from member_consumption h "
           "cross join member_consumption_line l on l.id_2 = h.id "
           "where h.riqi between :adt_start and :adt_end and +l.b_3 is null";
}

// Builds a condition on 商品编号 from a placeholder such as ":as_item", which is put into the SQL
// twice as it stands, so pass a placeholder and not a value. The bound value is a like pattern in
// which a backslash makes a literal % or _. The pattern '%%' is tested first and takes every
// document, even one whose goods number is no longer in goods, which the subquery would drop. The
// outer parentheses keep the "or" from breaking up the caller's chain of "and" conditions.
std::string documentsOfGoodsLike(const std::string& param) {
    return "(" + param + " = '%%' or \"商品编号\" in (select \"商品编号\" from goods where \"商品名称\" like " + param +
           " escape '\\'))";
}

// Grids with updatable columns also name the table to write, and the read-only ones name none.
// Each placeholder in a select must be declared, with its type, under the same name in the
// arguments text.
void registerGoodsDefinitions() {
    using widgets::ensureDefinition;
    // The goods master: nine columns, written back to goods by 商品编号. The stock on hand is shown but
    // never written from here: only the stock documents move it.
    const std::vector<GridColumn> goods = {
        {"商品编号", "char(30)", "goods.商品编号", "商品编号", 300, true, true},
        GridColumn{"商品名称", "char(60)", "goods.商品名称", "商品名称", 420, true}.fittingTexts(),
        {"商品类别", "char(40)", "goods.商品类别", "商品类别", 300, true},
        {"商品单位", "char(20)", "goods.商品单位", "商品单位", 240, true},
        {"商品条码", "char(30)", "goods.商品条码", "商品条码", 420, true},
        {"进货价格", "decimal(2)", "goods.进货价格", "进货价格", 280, true},
        {"预售价", "decimal(2)", "goods.预售价", "预售价", 280, true},
        {"折扣", "decimal(4)", "goods.折扣", "折扣", 240, true},
        {"商品数量", "decimal(2)", "goods.商品数量", "库存数量", 280, false},
    };
    // goodsGrid gives the prices and the stock two places but leaves 折扣 alone, as it is
    // decimal(4): with two places a discount of 0.875 would show as 0.88.
    ensureDefinition("d_goods_basic",
                     goodsGrid(goods,
                                    "select \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", \"商品条码\", "
                                    "\"进货价格\", \"预售价\", \"折扣\", \"商品数量\" from goods order by \"商品编号\"",
                                    {}, "goods"));
    // Redemption goods: the stock is kept by their own documents and shown here (typed in, as nothing else
    // raises it).
    ensureDefinition("d_goods_basic_duihuan",
                     goodsGrid({{"bianhao", "char(30)", "redemption_goods.bianhao", "编号", 300, true},
                                GridColumn{"name", "char(60)", "redemption_goods.name", "名称", 500, true}.fittingTexts(),
                                {"商品数量", "decimal(2)", "redemption_goods.商品数量", "库存数量", 300, true, false, "0"},
                                {"id", "char(20)", "redemption_goods.id", "标识", 440, true, true}},
                               "select bianhao, name, \"商品数量\", id from redemption_goods order by id", {},
                               "redemption_goods"));
    // The two browsing lists read whole tables with no period or other condition, so they grow
    // with the documents.
    ensureDefinition("d_goods_basic_login", goodsGrid(stockColumns(true, false), stockSelect(true)));
    ensureDefinition("d_goods_basic_out", goodsGrid(stockColumns(false, false), stockSelect(false)));
    // The entry grids hold the one document being typed; the window writes it itself.
    ensureDefinition("d_goods_sale_login", goodsGrid(stockColumns(true, false), stockSelect(true) + " limit 0", {}, {},
                                                     widgets::GridUse::Entry));
    // As with goods-in above, "limit 0" lands after the order by and makes the select return no
    // rows: the grid gets its columns but opens empty.
    ensureDefinition("d_goods_sale_out", goodsGrid(stockColumns(false, false), stockSelect(false) + " limit 0", {}, {},
                                                   widgets::GridUse::Entry));
    const std::vector<GridColumn> negative = {
        {"商品编号", "char(30)", "商品编号", "商品编号", 300},
        GridColumn{"商品名称", "char(60)", "商品名称", "商品名称", 420}.fittingTexts(),
        {"商品类别", "char(40)", "商品类别", "商品类别", 300},
        {"商品单位", "char(20)", "商品单位", "商品单位", 240},
        {"商品数量", "decimal(2)", "商品数量", "库存数量", 280},
    };
    // Only stock below zero is listed; a stock of exactly 0, or a null one, fails the comparison.
    ensureDefinition("d_goods_negative_storage",
                     goodsGrid(negative,
                                    "select \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", \"商品数量\" "
                                    "from goods where \"商品数量\" < 0 order by \"商品编号\""));
    ensureDefinition("d_goods_basic_type",
                     goodsGrid({{"编号", "char(20)", "goods_category.编号", "编号", 400, true, true},
                                     {"分类名称", "char(40)", "goods_category.分类名称", "分类名称", 600, true}},
                                    "select \"编号\", \"分类名称\" from goods_category order by \"编号\"", {},
                                    "goods_category"));
    // The rate is a char(20) column, so it is kept as typed text and gets no number format.
    ensureDefinition("d_goods_sales_zhekou",
                     goodsGrid({{"商品折扣编号", "char(20)", "goods_discount.商品折扣编号", "商品折扣编号", 400, true, true},
                                     {"商品折扣率", "char(20)", "goods_discount.商品折扣率", "商品折扣率", 600, true}},
                                    "select \"商品折扣编号\", \"商品折扣率\" from goods_discount order by \"商品折扣编号\"",
                                    {}, "goods_discount"));
    // Suppliers: the list and the entry of one (by its number).
    std::vector<GridColumn> supplier;
    // Filled in the same loop as the column list, so select and grid cannot get out of step.
    std::string supplierColumns;
    for (const char* c : {"bm", "供货商名称", "联系人", "联系电话", "传真", "地址", "邮编", "开户银行", "银行帐号", "备注"}) {
        const std::string name = c;
        // Room for the names, addresses and phone numbers a supplier usually has ("0532-80000001").
        const int width = name == "bm"                             ? 240
                          : name == "供货商名称" || name == "地址" ? 600
                          : name == "联系电话" || name == "传真"   ? 440
                                                                   : 360;
        // The length of the text is chosen apart from the width: 备注 takes 200 characters in a
        // column of only 360. Only bm is the key, and it alone has a heading that differs from its
        // name.
        supplier.emplace_back(name, name == "地址" || name == "备注" || name == "供货商名称" ? "char(200)" : "char(40)",
                              "supplier." + name, name == "bm" ? "编号" : name, width, true, name == "bm");
        // The comma goes before every name but the first, so two rounds give "bm", "供货商名称" with no
        // comma left at the end.
        supplierColumns += (supplierColumns.empty() ? "\"" : ", \"") + name + "\"";
    }
    ensureDefinition("d_basic_hongfe_brow",
                     goodsGrid(supplier, "select " + supplierColumns + " from supplier order by bm", {},
                                    "supplier"));
    // The same columns as the list, narrowed to one number; a number not on file gives an empty
    // grid.
    ensureDefinition("d_basic_hongfe_app",
                     goodsGrid(supplier, "select " + supplierColumns + " from supplier where bm = :as_bm",
                                    "((\"as_bm\", string))", "supplier"));
    // The pick-list reports: the goods names to pick, the goods-in and the sales of one goods over a period.
    ensureDefinition("d_pick_goods_name",
                     goodsGrid({{"项目名称", "char(60)", "项目名称", "商品名称", 900}},
                                    "select \"商品名称\" as \"项目名称\" from goods order by \"商品名称\""));
    // The name is looked up in goods and the documents are found by number. So a document that
    // carries an older name is still found, and goods sharing a name are reported together.
    ensureDefinition("d_goods_sale_login_search",
                     goodsGrid(stockColumns(true, false),
                                    "select \"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", "
                                    "\"商品单位\", \"商品数量\", \"进货价格\", \"进货金额\" from stock_in "
                                    "where \"入库时间\" between :adt_start and :adt_end and \"商品编号\" in "
                                    "(select \"商品编号\" from goods where \"商品名称\" = :as_name) "
                                    "order by \"进货编号\"",
                                    "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_name\", string))"));
    // The sales of one goods item over the period, by every path that sells goods (the sales point and
    // member consumption alike); the amount is the one after discount.
    const std::vector<GridColumn> sold = {{"bianhao", "char(30)", "bianhao", "商品编号", 300},
                                          GridColumn{"name", "char(60)", "name", "商品名称", 420}.fittingTexts(),
                                          {"shu", "decimal(2)", "shu", "数量", 260},
                                          {"jine", "decimal(2)", "jine", "金额", 300}};
    // Wrapped as a derived table named s, with a blank at the end for the join that follows. It
    // brings in :adt_start and :adt_end, so both reports using it must declare them.
    const std::string sales = "(" + goodsSalesSelect() + ") s ";
    // One row for each goods number: sales of 1 for 10.00 and 2 for 15.00 add up to 3 and 25.00.
    // The inner join leaves out lines whose number is not in goods, and an item without sales
    // gives no row.
    ensureDefinition("d_goods_sale_store_search",
                     goodsGrid(sold,
                               "select s.goods as bianhao, g.\"商品名称\" as name, money(sum(s.shu)) as shu, "
                               "money(sum(s.jine)) as jine from " + sales +
                                   "join goods g on g.\"商品编号\" = s.goods where g.\"商品名称\" = :as_name "
                                   "group by s.goods",
                               "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_name\", string))"));
    // Sales of one goods item picked by name, or by barcode and name together ("barcode name"), wide enough
    // for a barcode of 13 digits and a name of ten characters.
    ensureDefinition("d_pick_goods_barcode_name",
                     goodsGrid({widgets::GridColumn{"商品名称", "char(60)", "商品名称", "商品名称", 620}.fittingTexts(),
                                widgets::GridColumn{"商品条码_名称", "char(100)", "商品条码_名称", "条码 名称", 1100}.fittingTexts()},
                               "select \"商品名称\", coalesce(\"商品条码\", '') || ' ' || \"商品名称\" as "
                               "\"商品条码_名称\" from goods order by \"商品名称\""));
    // The pick may be a bare name or the barcode, a blank and the name, so the joined text must be
    // built exactly as in the pick list above. Without coalesce, an item with no barcode would
    // give null for the whole text and never match in that form.
    ensureDefinition("d_goods_simple_search_totile",
                     goodsGrid(sold,
                               "select s.goods as bianhao, g.\"商品名称\" as name, money(sum(s.shu)) as shu, "
                               "money(sum(s.jine)) as jine from " + sales +
                                   "join goods g on g.\"商品编号\" = s.goods "
                                   "where g.\"商品名称\" = :as_pick or "
                                   "coalesce(g.\"商品条码\", '') || ' ' || g.\"商品名称\" = :as_pick "
                                   "group by s.goods",
                               "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_pick\", string))"));
    // The goods movement query: goods-out kinds and item names to pick, and the movements of the period.
    ensureDefinition("d_out_kinds",
                     goodsGrid({{"出库类型", "char(20)", "出库类型", "出库类型", 600}},
                               "select '全部' as \"出库类型\", 0 as k union select distinct coalesce(\"出库类型\", ''), 1 "
                               "from stock_out where coalesce(\"出库类型\", '') <> '' order by k, 1"));
    // The column k only sorts: 全部 has 0 and comes first, the names have 1 and follow in their own
    // order. Unlike the kinds above, union all keeps repeated names, so two goods with one name
    // appear twice.
    ensureDefinition("d_out_items",
                     goodsGrid({{"项目名称", "char(60)", "项目名称", "商品名称", 600}},
                               "select '全部' as \"项目名称\", 0 as k union all select \"商品名称\", 1 from goods "
                               "order by k, 1"));
    // Both choices arrive as like patterns, so "everything" must be passed as '%%'; the word 全部
    // from the pick lists has no special meaning here. Coalesce turns a missing kind into a text,
    // since null matches no pattern and those documents would vanish even from an open search.
    ensureDefinition(
        "d_goods_sale_out_search",
        goodsGrid(stockColumns(false, false),
                  "select \"出库编号\", \"出库时间\", \"出库类型\", \"商品编号\", \"商品名称\", \"商品类别\", "
                  "\"商品单位\", \"商品数量\", \"进货价格\", \"出库金额\" from stock_out "
                  "where \"出库时间\" between :adt_start and :adt_end "
                  "and " + documentsOfGoodsLike(":as_item") + " "
                  "and coalesce(\"出库类型\", '') like :as_kind escape '\\' order by \"出库编号\"",
                  "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_item\", string), (\"as_kind\", string))"));
    // The goods pickers' list.
    const std::vector<GridColumn> pick = {
        {"项目编号", "char(30)", "项目编号", "项目编号", 300},
        GridColumn{"项目名称", "char(60)", "项目名称", "项目名称", 420}.fittingTexts(),
        {"项目类别", "char(40)", "项目类别", "项目类别", 300},
        {"计量单位", "char(20)", "计量单位", "计量单位", 240},
        GridColumn{"拼音", "char(60)", "拼音", "拼音", 240}.fittingTexts(),  // a letter for each character of the name
    };
    // The aliases give the goods columns the general 项目 names that the pick columns carry. No
    // table to update is passed, so the list is for choosing only.
    ensureDefinition("d_find_cp_goods",
                     goodsGrid(pick,
                                    "select \"商品编号\" as \"项目编号\", \"商品名称\" as \"项目名称\", "
                                    "\"商品类别\" as \"项目类别\", \"商品单位\" as \"计量单位\", '' as \"拼音\" from goods "
                                    "order by \"商品编号\""));
}

}  // namespace inventory
