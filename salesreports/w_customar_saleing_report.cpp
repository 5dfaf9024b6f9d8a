/*
 * Turns the inherited grid list into a read-only window: its constructor hides, relabels and moves
 * buttons, then attaches handlers for opening, querying, exporting and printing.
 */
#include "salesreports/w_customar_saleing_report.h"

#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "salesreports/w_customar_payee_report.h"

namespace salesreports {

// The comma expression registers the definitions before the base constructor receives the object
// name.
w_customar_saleing_report::w_customar_saleing_report()
    : w_grid_list("在店宾客消费明细", (registerDefinitions(), "d_customar_saleing_report")) {
    declareClass("w_customar_saleing_report");
    // The list reads, exports and prints only.
    for (rt::CommandButton* b : {cb_1, cb_修改, cb_删除}) b->setVisible(false);
    cb_保存->setText("打印");
    int x = 1000;
    for (rt::CommandButton* b : {cb_查询, cb_导入excel, cb_保存, cb_退出}) {
        b->move(x, 1600);
        x += 420;
    }
    on("open", [this](rt::EventArgs&) {
        openListMode();
        return 0L;
    });
    cb_查询->on("clicked", [this](rt::EventArgs&) {
        conditionQuery();
        // Raised explicitly with the grid's current row, so that rowfocuschanged handlers run
        // against the new result.
        dw_1->triggerEvent("rowfocuschanged", {rt::Value(dw_1->GetRow())});
        return 0L;
    });
    cb_导入excel->on("clicked", [this](rt::EventArgs&) {
        exportExcel();
        return 0L;
    });
    cb_保存->on("clicked", [this](rt::EventArgs&) {
        corefun::printReport(dw_1, "在店宾客消费明细");
        return 0L;
    });
}

}  // namespace salesreports
