/*
 * Registers the grid definitions behind two sales summaries: the sale lines of one goods item and
 * the totals by business day. Both read the same goods sales select, wrapped as the subquery s, so
 * the two reports work from the same rows. Each report has a screen definition and a print
 * definition that share columns, select and arguments; the print one adds header texts. The pick
 * list that feeds the item report is registered here too.
 */
#include "card/reports/sales_definitions.h"

#include <string>
#include <vector>

#include "inventory/goods_definitions.h"
#include "inventory/w_period_report.h"
#include "widgets/grid_definition.h"

namespace card {

void registerSalesDefinitions() {
    // The static initialiser runs the lambda on the first call and later calls skip it, so each
    // window or registration function may call this freely.
    static const bool done = [] {
        using widgets::GridColumn;
        using widgets::ensureDefinition;
        using widgets::reportDefinition;
        // The alias s is what the outer selects below use to name the columns.
        const std::string sales = "(" + inventory::goodsSalesSelect() + ") s";
        // The goods to pick, by barcode: "barcode|name", wide enough for a barcode of 13 digits and a name of
        // ten characters. Goods without a barcode (the goods form never asks for one) are picked and found by
        // their goods number in its place.
        const char* pickCode = "coalesce(nullif(\"商品条码\", ''), \"商品编号\")";
        // The shown value joins code and name with a bar: goods number G01 without a barcode,
        // named Tea, gives "G01|Tea". The window later splits this text, so the separator and the
        // order of the parts must stay as they are.
        ensureDefinition("d_xshz_sp_pick",
                         widgets::gridDefinition(
                             {widgets::GridColumn{"商品条码_名称", "char(100)", "商品条码_名称", "条码|名称", 1100}.fittingTexts()},
                             std::string("select ") + pickCode + " || '|' || \"商品名称\" as \"商品条码_名称\" from goods "
                             "order by 1"));
        // The sale lines of the goods with the barcode.
        const std::vector<GridColumn> lines = {{"sold", "datetime", "sold", "销售时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
                                               {"customer", "char(40)", "customer", "客户", 400},
                                               {"jia", "decimal(2)", "jia", "单价", 260, false, false, "0.00"},
                                               {"shu", "decimal(2)", "shu", "数量", 260, false, false, "0.00"},
                                               {"jine", "decimal(2)", "jine", "金额", 320, false, false, "0.00"},
                                               {"cashier", "char(20)", "cashier", "收银员", 260}};
        // The where clause repeats the expression of pickCode. If the two differed, an item picked
        // by its goods number would find no lines. The id breaks ties between lines sold at the
        // same moment.
        const std::string lineSelect =
            "select s.sold, s.customer, money(s.jia) as jia, money(s.shu) as shu, money(s.jine) as jine, s.cashier "
            "from " + sales + " join goods g on g.\"商品编号\" = s.goods "
            "where coalesce(nullif(g.\"商品条码\", ''), g.\"商品编号\") = :as_barcode "
            "order by s.sold, s.id";
        const char* lineArguments = "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_barcode\", string))";
        // Quantity and amount are totalled; the unit price is left out because a sum of prices
        // means nothing.
        ensureDefinition("d_xshz_sp_date", reportDefinition(lines, lineSelect, lineArguments, {"shu", "jine"}));
        // Header texts registered as empty are filled in by the window's print(), which addresses
        // them by these names.
        ensureDefinition("d_xshz_sp_date_print",
                         reportDefinition(lines, lineSelect, lineArguments, {"shu", "jine"},
                                          {{"t_bt", "单品销售汇总", 600},
                                           {"t_开始时间", "", inventory::kPeriodStartWidth},
                                           {"t_终止时间", "", 760},
                                           {"t_商品类别", "", 700}}));
        // The period by business day: sales, quantity and amount.
        const std::vector<GridColumn> days = {{"riqi", "char(10)", "riqi", "营业日", 360},
                                              {"bs", "long", "bs", "销售笔数", 300},
                                              {"shu", "decimal(2)", "shu", "数量", 320, false, false, "0.00"},
                                              {"jine", "decimal(2)", "jine", "金额", 400, false, false, "0.00"}};
        // Counting distinct s.sale counts a sale of three lines once, while quantity and amount
        // add up all three lines.
        const std::string daySelect = "select date(s.sold) as riqi, count(distinct s.sale) as bs, money(sum(s.shu)) as shu, "
                                      "money(sum(s.jine)) as jine from " + sales + " group by date(s.sold) order by 1";
        const char* dayArguments = inventory::kPeriodArguments;
        ensureDefinition("d_xshz_yyr", reportDefinition(days, daySelect, dayArguments, {"bs", "shu", "jine"}));
        ensureDefinition("d_xshz_yyr_print", reportDefinition(days, daySelect, dayArguments, {"bs", "shu", "jine"},
                                                              {{"t_title", "营业日销售汇总", 600}, {"t_开始时间", "", inventory::kPeriodStartWidth}, {"t_终止时间", "", 760}}));
        return true;
    }();
    (void)done;
}

}  // namespace card
