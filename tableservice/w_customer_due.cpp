/*
 * Takes a booking for a table, from an empty form to the stored record. Opening reads the table
 * number from the shared message, presets its spec and the current time, and lists that spec's
 * tables; picking another spec lists the tables again. Saving checks the fields, then asks for
 * clashes, then writes through saveBooking, and each failure returns with the form still open.
 * Only a stored booking refreshes the management list and the board and closes the window.
 */
#include "tableservice/w_customer_due.h"

#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/dw/controls.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/board_link.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

w_customer_due::w_customer_due() {
    declareClass("w_customer_due");
    setTitle("宾客预定");
    st_title->setText("宾客预定");
    cb_ok->setText("保存");
    cb_cancel->setText("关闭");
    cb_cancel->setCancel(true);

    auto label = [this](const char* name, const char* text, int x, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->setAlignment(rt::Alignment::Right);
        s->move(x, y + 10);
        s->resize(300, 72);
        return s;
    };
    st_2 = label("st_2", "宾客姓名：", 40, 150);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(360, 150);
    sle_1->resize(600, 88);
    st_4 = label("st_4", "联系方式：", 1000, 150);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setTabOrder(20);
    sle_2->move(1320, 150);
    sle_2->resize(700, 88);
    st_5 = label("st_5", "预定规格：", 40, 270);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->setTabOrder(30);
    ddlb_1->move(360, 270);
    ddlb_1->resize(600, 500);
    st_6 = label("st_6", "餐台编号：", 1000, 270);
    st_7 = label("st_7", "开始时间：", 40, 390);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask(kDateTimeMask, rt::EditMask::MaskType::DateTime);
    em_1->setTabOrder(50);
    em_1->move(360, 390);
    em_1->resize(630, 88);
    st_8 = label("st_8", "结束时间：", 1000, 390);
    em_2 = add<rt::EditMask>("em_2");
    em_2->setMask(kDateTimeMask, rt::EditMask::MaskType::DateTime);
    em_2->setTabOrder(60);
    em_2->move(1320, 390);
    em_2->resize(700, 88);
    st_9 = label("st_9", "备注：", 40, 510);
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->setTabOrder(70);
    mle_1->move(360, 510);
    mle_1->resize(1660, 500);
    cbx_1 = add<rt::CheckBox>("cbx_1");
    cbx_1->setText("已交订金");
    cbx_1->setTabOrder(80);
    cbx_1->move(360, 1060);
    cbx_1->resize(600, 80);
    // Added last but tabbed between the spec (30) and the start time (50), matching its place on
    // screen. Its text can be typed, so save() must not assume that the table came from the list.
    ddlb_2 = add<rt::DropDownListBox>("ddlb_2");
    ddlb_2->setAllowEdit(true);
    ddlb_2->setTabOrder(40);
    ddlb_2->move(1320, 270);
    ddlb_2->resize(700, 500);

    on("open", [this](rt::EventArgs&) {
        openForm();
        return 0L;
    });
    ddlb_1->on("selectionchanged", [this](rt::EventArgs&) {
        wf_list_tables();
        return 0L;
    });
    // While ib_end_follows_start is set, every edit of the start overwrites the end, including an
    // end the operator has already entered.
    em_1->on("editchanged", [this](rt::EventArgs&) {
        if (ib_end_follows_start) em_2->setText(em_1->text());
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_due::fillSpecs() {
    ddlb_1->reset();
    for (const auto& s : bookingSpecs(sqlca())) ddlb_1->addItem(s);
}

// The order matters: fillSpecs resets the list, so the spec is set after it, and wf_list_tables
// reads that spec, so it runs last. Calling it directly means the first listing doesn't depend on
// setText raising selectionchanged.
void w_customer_due::openForm() {
    is_table_no = rt::message().stringParm;
    rt::sql::Transaction& tx = sqlca();
    const rt::DateTime now = corefun::f_getdatetime();
    fillSpecs();
    ddlb_1->setText(tableSpec(tx, is_table_no));
    em_1->setText(rt::formatDateTime(now, kDateTimeMask));
    // Copies the formatted text, so start and end begin as the same moment.
    em_2->setText(em_1->text());
    wf_list_tables();
}

// Each call replaces the table field with ownTable(), so a table picked under the previous spec
// does not survive a change of spec.
void w_customer_due::wf_list_tables() {
    ddlb_2->reset();
    for (const auto& t : tablesOfSpec(sqlca(), ddlb_1->text())) ddlb_2->addItem(t);
    ddlb_2->setText(ownTable());
}

// Checks run in the order guest, spec, table, start, end, and stop at the first failure with the
// focus on that field. Nothing is written before all of them pass.
void w_customer_due::save() {
    if (sle_1->text().empty()) {
        rt::messageBox("提示", kBookingNoGuest, rt::Icon::Question, rt::Buttons::OK);
        sle_1->setFocus();
        return;
    }
    if (ddlb_1->text().empty()) {
        rt::messageBox("提示", kBookingNoSpec, rt::Icon::Question, rt::Buttons::OK);
        ddlb_1->setFocus();
        return;
    }
    if (ddlb_2->text().empty()) {
        rt::messageBox("提示", kBookingNoTable, rt::Icon::Question, rt::Buttons::OK);
        ddlb_2->setFocus();
        return;
    }
    // Rejects a null time before the texts are converted below. If both times are bad, only the
    // start is reported; the end gets its turn on the next save. Selecting the whole text lets the
    // operator type straight over it.
    for (auto [em, say] : {std::pair{em_1, kBookingBadStart}, std::pair{em_2, kBookingBadEnd}}) {
        if (em->value().isNull()) {
            rt::messageBox("提示", say, rt::Icon::Exclamation, rt::Buttons::OK);
            em->setFocus();
            em->selectText(1, static_cast<int>(em->text().size()));
            return;
        }
    }
    Booking b;
    b.guest = sle_1->text();
    b.contact = sle_2->text();
    b.spec = ddlb_1->text();
    b.table = ddlb_2->text();
    b.start = rt::Value(rt::dateTimeFromText(em_1->text()));
    b.end = rt::Value(rt::dateTimeFromText(em_2->text()));
    b.remark = mle_1->text();
    // The deposit tick is stored as text, 是 or 否, not as a boolean.
    b.flag = cbx_1->checked() ? "是" : "否";

    rt::sql::Transaction& tx = sqlca();
    // Placed after the field checks, so the query receives a nonempty table and spec and a start
    // that the mask accepted.
    if (clashCount(tx, b.table, b.spec, em_1->text()) > 1) {
        rt::messageBox("提示", kBookingClash);
        return;
    }
    // The reason is appended to the fixed error text, and the early return keeps the operator's
    // entries for another try.
    std::string why;
    if (!saveBooking(tx, b, replacedBooking(), &why)) {
        rt::messageBox("错误提示", std::string(kBookingError) + why, rt::Icon::StopSign, rt::Buttons::OK);
        return;
    }
    rt::messageBox("提示", kBookingDone, rt::Icon::Information, rt::Buttons::OK);
    // The management window may not be open, and then this step is skipped. The cast also yields
    // null when dw_1 is absent or is not a DataWindow, so Retrieve runs only on a real list.
    if (rt::Window* manage = rt::app().findWindow("w_customer_due_manage"))
        if (auto* list = dynamic_cast<rt::dw::DataWindow*>(manage->findControl("dw_1"))) list->Retrieve();
    refreshBoardAll();
    rt::close(*this);
}

}  // namespace tableservice
