/*
 * Fills dw_1 without arguments when the window opens. From then on uo_cb_1 hands the grid to the
 * shared condition query, while uo_cb_3 and cb_打印 both end in print(). Printing works on the rows
 * dw_1 holds at that moment and stops with a notice when there are none.
 */
#include "inventory/w_goods_negative_storage.h"

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "inventory/goods_definitions.h"
#include "inventory/w_goods_list.h"
#include "runtime/core/system.h"

namespace inventory {

w_goods_negative_storage::w_goods_negative_storage() {
    declareClass("w_goods_negative_storage");
    registerGoodsDefinitions();
    setTitle(kNegativeTitle);
    st_3->setText(kNegativeTitle);
    dw_1->SetDataObject("d_goods_negative_storage");
    cb_打印 = add<rt::CommandButton>("cb_打印");
    cb_打印->setText("打印");
    // Lies exactly over uo_cb_3, whose position and size it takes.
    cb_打印->move(uo_cb_3->x(), uo_cb_3->y());
    cb_打印->resize(uo_cb_3->width(), uo_cb_3->height());

    on("open", [this](rt::EventArgs&) {
        // Retrieve reads through this transaction object, so it is set first.
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->Retrieve();
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        // Follows uo_cb_3 in position only; the size stays as constructed.
        cb_打印->move(uo_cb_3->x(), uo_cb_3->y());
        return 0L;
    });
    uo_cb_1->on("ue_button_click", [this](rt::EventArgs&) {
        widgets::conditionQuery(*dw_1);
        return 0L;
    });
    uo_cb_3->on("ue_button_click", [this](rt::EventArgs&) {
        print();
        return 0L;
    });
    cb_打印->on("clicked", [this](rt::EventArgs&) {
        print();
        return 0L;
    });
}

void w_goods_negative_storage::print() {
    if (dw_1->RowCount() < 1) {
        rt::messageBox("提示", "无打印数据", rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    corefun::printReport(dw_1, kNegativeTitle);
}

}  // namespace inventory
