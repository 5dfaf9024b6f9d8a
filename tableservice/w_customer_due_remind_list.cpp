/*
 * Shows the bookings in a list for looking up and exporting. The list is read once at opening;
 * after that the query button hands it to the shared condition query and the export button to the
 * shared Excel export. Changes to bookings are made in the management window opened from here,
 * which has this list read again when it closes.
 */
#include "tableservice/w_customer_due_remind_list.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "tableservice/reservation_records.h"
#include "tableservice/table_ops_common.h"
#include "widgets/w_grid_list.h"
#include "widgets/grid_behaviour.h"
#include "widgets/w_banner_window.h"

namespace tableservice {

w_customer_due_remind_list::w_customer_due_remind_list() {
    // The management window finds this one by this name in order to reload dw_1, so a changed name
    // would leave the list stale after bookings are amended there.
    declareClass("w_customer_due_remind_list");
    setTitle("客人预定");
    setWidth(3200);
    setHeight(1800);

    // Puts the buttons on one row at y 1600, each 400 by 110; the caller chooses the x position
    // and the tab order.
    auto button = [this](const char* name, const char* text, int x, int order) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->setTabOrder(order);
        b->move(x, 1600);
        b->resize(400, 110);
        return b;
    };
    cb_查询 = button("cb_查询", "查询", 700, 10);
    cb_1 = button("cb_1", "预定管理", 1150, 20);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setVisible(false);
    cb_退出 = button("cb_退出", "退出", 2500, 60);
    cb_导入excel = button("cb_导入excel", "导出Excel", 1600, 30);
    cb_取销 = button("cb_取销", "取消", 2050, 40);
    cb_取销->setVisible(false);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("客人预定一览");
    st_3->setWeight(700);
    st_3->move(60, 40);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(1500, 100);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(widgets::kBannerPicture);
    p_1->move(2900, 0);
    p_1->resize(300, 180);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 0);
    gb_2->resize(3200, 190);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->resize(3000, 180);
    cb_查找 = button("cb_查找", "查找", 250, 50);
    cb_查找->setVisible(false);
    dw_上级部门 = add<rt::dw::DataWindow>("dw_上级部门");
    dw_上级部门->setVisible(false);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(kDwAllBookings);
    dw_1->move(40, 220);
    dw_1->resize(3100, 1340);

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(&sqlca());
        dw_1->Retrieve();
        return 0L;
    });
    cb_查询->on("clicked", [this](rt::EventArgs&) {
        query();
        return 0L;
    });
    // No reload follows the call here: the close event of the management window retrieves dw_1
    // itself.
    cb_1->on("clicked", [](rt::EventArgs&) {
        rt::open("w_customer_due_manage");
        return 0L;
    });
    cb_导入excel->on("clicked", [this](rt::EventArgs&) {
        exportExcel();
        return 0L;
    });
    cb_退出->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        // A click that hits no row, such as one on a heading, gives no positive row number and
        // leaves the current row as it was.
        if (a.argLong(2) > 0) dw_1->SetRow(a.argLong(2));
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
}

void w_customer_due_remind_list::query() { widgets::conditionQuery(*dw_1); }

void w_customer_due_remind_list::exportExcel() { widgets::exportExcel(*dw_1); }

}  // namespace tableservice
