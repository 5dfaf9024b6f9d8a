/*
 * Builds the window the goods lists share: the controls, the grid dw_1 and the handlers for query,
 * export and close. The constructor sets no data object; a derived constructor does that in its
 * own body, and the open event then fills the grid through reload(). Derived windows also place
 * the buttons created here beside their own.
 */
#include "inventory/w_goods_list.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "widgets/grid_behaviour.h"
#include "widgets/w_grid_list.h"

namespace inventory {

w_goods_list::w_goods_list() {
    setWindowType(rt::WindowType::Main);
    resize(3600, 2200);

    cb_查询 = add<rt::CommandButton>("cb_查询");
    cb_查询->setText("查询");
    st_1 = add<rt::StaticText>("st_1");
    cb_导入excel = add<rt::CommandButton>("cb_导入excel");
    cb_导入excel->setText("导出Excel");
    cb_退出 = add<rt::CommandButton>("cb_退出");
    cb_退出->setText("退出");
    cb_取销 = add<rt::CommandButton>("cb_取销");
    cb_取销->setVisible(false);
    r_1 = add<rt::Rectangle>("r_1");  // the heading band, under the heading
    r_1->resize(3600, 130);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(60, 30);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(2400, 90);
    p_1 = add<rt::Picture>("p_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(20, 140);
    gb_2->resize(3560, 1880);
    cb_查找 = add<rt::CommandButton>("cb_查找");
    cb_查找->setVisible(false);
    dw_上级部门 = add<rt::dw::DataWindow>("dw_上级部门");
    dw_上级部门->setVisible(false);
    dw_1 = add<goods_list_grid>("dw_1");
    dw_1->move(40, 180);
    dw_1->resize(3520, 1820);
    dw_1->setTabOrder(10);

    on("open", [this](rt::EventArgs&) {
        reload();
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEscape) {
            rt::close(*this);
            return 1L;
        }
        return 0L;
    });
    cb_查询->on("clicked", [this](rt::EventArgs&) {
        query();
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
        // A click outside the rows, as on a heading, carries no row number, so the current row
        // stays.
        if (a.argLong(2) > 0) dw_1->SetRow(a.argLong(2));
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
}

// The transaction is set before each Retrieve, since the grid needs one to read through. Entry
// forms call this after a save, so it must work at any time after opening.
void w_goods_list::reload() {
    dw_1->SetTransObject(corefun::SQLCA());
    dw_1->Retrieve();
}

void w_goods_list::query() { widgets::conditionQuery(*dw_1); }

void w_goods_list::exportExcel() { widgets::exportExcel(*dw_1); }

}  // namespace inventory
