/*
 * Shows the print settings in one DataWindow and writes its changes back. Opening runs f_b_tx with
 * "select", then binds dw_1 to the shared transaction and retrieves. The save button and the hook
 * given to saveListBeforeClosing share save(), which updates inside a unit of work and closes the
 * window itself on success.
 */
#include "card/w_b_print_setup.h"

#include "card/card_definitions.h"
#include "card/f_b_tx.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/f_listdberror.h"

namespace card {

w_b_print_setup::w_b_print_setup() {
    declareClass("w_b_print_setup");
    registerCardDefinitions();
    setTitle("小票打印设置");
    setWindowType(rt::WindowType::Popup);
    setWidth(2100);
    setHeight(1400);
    cb_close = add<rt::CommandButton>("cb_close");
    cb_close->setText("关闭");
    cb_close->move(1650, 1180);
    cb_close->resize(350, 110);
    cb_save = add<rt::CommandButton>("cb_save");
    cb_save->setText("保存");
    cb_save->move(1250, 1180);
    cb_save->resize(350, 110);
    dw_1 = add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kPrintSettingsDataObject);
    dw_1->move(60, 80);
    dw_1->resize(1960, 1040);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(30, 20);
    gb_1->resize(2020, 1120);
    gb_op = add<rt::GroupBox>("gb_op");
    gb_op->move(30, 1140);
    gb_op->resize(2020, 180);
    // A refused save is logged and shown as the card library's lists do.
    dw_1->overrideEvent("dberror", [](rt::EventArgs& a) {
        return static_cast<long>(widgets::f_listdberror(a.argLong(0), a.argString(1), a.argLong(4)));
    });
    on("open", [this](rt::EventArgs&) {
        f_b_tx(rt::Value(std::string("select")));
        // The transaction has to be set before Retrieve, which reads through it; save() later
        // updates through the same one.
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve();
        return 0L;
    });
    cb_save->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_close->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    corefun::saveListBeforeClosing(*this, *dw_1, [this] { save(); });
}

void w_b_print_setup::save() {
    rt::sql::UnitOfWork unit(corefun::sqlca());
    // A failure keeps the edits for another try.
    if (corefun::endListSave(unit, unit.ok() && dw_1->Update(true, false) == 1, "数据", "数据保存失败！",
                             rt::Icon::Information)) {
        // Update(true, false) left the rows marked as changed, so the marks are cleared here, once
        // endListSave has reported success. Cleared any earlier, a failed save would leave nothing
        // for the next try to write.
        dw_1->ResetUpdate();
        rt::close(*this);
    }
}

}  // namespace card
