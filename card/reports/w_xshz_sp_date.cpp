/*
 * Sets up the single-item sales report on top of the pick report window: it names the definitions,
 * splits the picked value into code and name, and passes the period and name to the printed copy.
 */
#include "card/reports/w_xshz_sp_date.h"

#include "card/reports/sales_definitions.h"
#include "inventory/type_ahead_pick.h"

namespace card {

namespace {

inventory::PickReportSettings settings() {
    // The definitions must exist before the base window receives their names.
    registerSalesDefinitions();
    auto s = inventory::PickReportSettings::of("d_xshz_sp_pick", "d_xshz_sp_date", "商品条码_名称", "单品销售汇总");
    s.printObject = "d_xshz_sp_date_print";
    s.noValueMessage = "请选择商品条码";
    return s;
}

}  // namespace

w_xshz_sp_date::w_xshz_sp_date() : w_pick_report(settings()) {
    declareClass("w_xshz_sp_date");
    setTitle("单品销售汇总");
}

rt::Value w_xshz_sp_date::reportValue(const std::string& picked) {
    const inventory::CodeAndName v = inventory::splitPicked(picked);
    // Kept for the print header, since the query itself receives the code alone.
    is_goods_name = v.name;
    return rt::Value(v.code);
}

void w_xshz_sp_date::print() {
    dw_2->setVisible(false);
    if (refuseEmptyPrint()) return;
    printCopy({{"t_终止时间", "至 " + idt_end.toString()}, {"t_开始时间", idt_start.toString()}, {"t_商品类别", is_goods_name}});
}

}  // namespace card
