/*
 * Turns the shared goods grid list into the suppliers' list by adding the add, amend and delete
 * buttons and choosing the grid's definition. Add and amend open the same entry form and differ
 * only in the text passed: empty for a new supplier, the row's code for an existing one.
 */
#include "inventory/w_basic_hongfe_app.h"
#include "inventory/w_basic_hongfe_brow.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "inventory/goods_definitions.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/unit_of_work.h"

namespace inventory {

w_basic_hongfe_brow::w_basic_hongfe_brow() {
    declareClass("w_basic_hongfe_brow");
    registerGoodsDefinitions();
    setTitle("供货商信息");
    st_3->setText("供货商信息");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("新增");
    cb_删除 = add<rt::CommandButton>("cb_删除");
    cb_删除->setText("删除");
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("修改");
    int x = 1000;
    // Six buttons 380 wide at steps of 420 start at 1000 and end at 3480, inside the base window's
    // 3600.
    for (rt::CommandButton* b : {cb_查询, cb_2, cb_1, cb_删除, cb_导入excel, cb_退出}) {
        b->move(x, 2040);
        b->resize(380, 100);
        x += 420;
    }
    dw_1->SetDataObject("d_basic_hongfe_brow");
    cb_2->on("clicked", [](rt::EventArgs&) {
        rt::openWithParm("w_basic_hongfe_app", rt::Parm(std::string()));
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        dw_1->AcceptText();
        const long row = dw_1->GetRow();
        // With no current row GetRow is not above 0, and the empty text passed opens the form for
        // a new supplier.
        rt::openWithParm("w_basic_hongfe_app", rt::Parm(row > 0 ? dw_1->GetItemString(row, "bm") : std::string()));
        return 0L;
    });
    cb_删除->on("clicked", [this](rt::EventArgs&) {
        widgets::confirmedDelete(*dw_1);
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        // A double click outside the rows gives no row number and is ignored. The amend handler
        // reads the current row, which the base list's click handler has set.
        if (a.argLong(2) > 0) cb_1->triggerEvent("clicked");
        return 0L;
    });
}

}  // namespace inventory
