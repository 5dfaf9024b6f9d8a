/*
 * Runs the customer register grid, which opens on one empty row. New and changed rows stay in dw_1
 * until save() numbers and writes them in one unit of work. Deleting and exporting are left to
 * methods of the grid list ancestor.
 */
#include "card/w_consumer_dengji_list.h"

#include "card/card_definitions.h"
#include "card/entry_form.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace card {

w_consumer_dengji_list::w_consumer_dengji_list()
    : widgets::w_grid_list("顾客登记", (registerCardDefinitions(), kCustomerRegisterDataObject)) {
    declareClass("w_consumer_dengji_list");
    cb_修改->setVisible(false);
    cb_1->setText("会员卡");
    cb_查询->setText("会员查询");
    cb_插入 = add<rt::CommandButton>("cb_插入");
    cb_插入->setText("插入");
    cb_插入->move(990, 1600);
    cb_插入->resize(330, 110);
    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(&corefun::sqlca());
        // InsertRow(0) appends, so the list is emptied first to end up with exactly one row.
        dw_1->Reset();
        dw_1->InsertRow(0);
        return 0L;
    });
    for (rt::CommandButton* b : {cb_1, cb_查询})
        b->on("clicked", [this](rt::EventArgs&) {
            plainOpen("w_member_make_card_view");
            return 0L;
        });
    cb_保存->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_插入->on("clicked", [this](rt::EventArgs&) {
        insertRow();
        return 0L;
    });
    cb_删除->on("clicked", [this](rt::EventArgs&) {
        confirmedDelete();
        return 0L;
    });
    cb_导入excel->on("clicked", [this](rt::EventArgs&) {
        exportExcel();
        return 0L;
    });
}

void w_consumer_dengji_list::save() {
    rt::sql::UnitOfWork unit(corefun::sqlca());
    // The conditions stop at the first failure: nothing is numbered unless the unit started, and
    // Update() does not run when the numbering failed.
    if (corefun::endListSave(unit,
                             unit.ok() && numberNewRows(*dw_1, "customer_register", "登记编号") &&
                                 dw_1->Update(true, false) == 1,
                             "数据", "数据保存失败！", rt::Icon::Information)) {
        // Update(true, false) keeps the change marks, so they are cleared here only once the save
        // has succeeded. After a failure the rows still count as changed and can be saved again.
        dw_1->ResetUpdate();
        rt::messageBox("数据", "数据保存成功！");
    }
}

void w_consumer_dengji_list::insertRow() {
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn(1);
}

}  // namespace card
