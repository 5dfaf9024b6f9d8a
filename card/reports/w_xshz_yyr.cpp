/*
 * Shows and prints sales by business day on the period report base, and registers both sales
 * report windows by class name.
 */
#include "card/reports/w_xshz_yyr.h"

#include "card/reports/sales_definitions.h"
#include "card/reports/w_xshz_sp_date.h"
#include "runtime/core/object.h"

namespace card {

// The comma expression registers the definitions before the base constructor is given their name.
w_xshz_yyr::w_xshz_yyr()
    : w_period_report((registerSalesDefinitions(), "d_xshz_yyr"), "营业日销售汇总", "d_xshz_yyr_print") {
    declareClass("w_xshz_yyr");
    setTitle("营业日销售汇总");
}

void w_xshz_yyr::print() {
    if (refuseEmptyPrint()) return;
    printCopy({{"t_终止时间", "至 " + idt_end.toString()}, {"t_开始时间", idt_start.toString()}});
}

void registerReportClasses() {
    registerSalesDefinitions();
    rt::registerClass<w_xshz_sp_date>("w_xshz_sp_date", "window");
    rt::registerClass<w_xshz_yyr>("w_xshz_yyr", "window");
}

namespace {
// Initialising this constant runs the registration during static initialisation.
const bool registered = (registerReportClasses(), true);
}

}  // namespace card
