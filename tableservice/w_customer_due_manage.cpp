#include "tableservice/w_customer_due_manage.h"

#include "corefun/current_row.h"
#include "corefun/fail_unit.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/object.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "tableservice/board_link.h"
#include "tableservice/w_customer_due_remind_list.h"
#include "tableservice/reservation_records.h"
#include "tableservice/table_ops_common.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace tableservice {

w_customer_due_manage::w_customer_due_manage() {
    declareClass("w_customer_due_manage");
    setTitle("预定管理");
    setWidth(3200);
    setHeight(1800);

    auto button = [this](const char* name, const char* text, int x, int order) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->setTabOrder(order);
        b->move(x, 1600);
        b->resize(330, 110);
        return b;
    };
    cb_1 = button("cb_1", "新增预定", 40, 20);
    cb_2 = button("cb_2", "修改预定", 400, 30);
    cb_3 = button("cb_3", "删除预定", 760, 40);
    cb_4 = button("cb_4", "", 0, 0);
    cb_4->setVisible(false);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(1800, 60);
    sle_1->resize(800, 88);
    cb_6 = button("cb_6", "刷新", 1120, 50);
    cb_7 = button("cb_7", "另存为", 1480, 60);
    cb_8 = button("cb_8", "打印", 1840, 70);
    cb_9 = button("cb_9", "", 0, 0);
    cb_9->setVisible(false);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(kDwAllBookings);
    dw_1->move(40, 220);
    dw_1->resize(3100, 1340);
    cb_5 = button("cb_5", "关闭", 2800, 80);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("餐台编号或宾客姓名");
    gb_1->move(1760, 0);
    gb_1->resize(900, 180);

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(&sqlca());
        dw_1->Retrieve();
        dw_1->Modify("datawindow.readonly=true");
        return 0L;
    });
    // The bookings list it was opened from shows the bookings as this window left them.
    on("close", [](rt::EventArgs&) {
        if (auto* list = dynamic_cast<w_customer_due_remind_list*>(rt::app().findWindow("w_customer_due_remind_list")))
            list->dw_1->Retrieve();
        return 0L;
    });
    // The booking that 修改 and 删除 act on is the list's chosen row, also after a reload or a filter.
    dw_1->on("retrieveend", [this](rt::EventArgs&) {
        showChosenBooking();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        is_selected_booking = dw_1->GetItemString(row, "预定自编号");
        il_selected_row = row;
        showChosenBooking();
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        is_selected_booking = dw_1->GetItemString(row, "预定自编号");
        il_selected_row = row;
        showChosenBooking();
        amend();
        return 0L;
    });
    sle_1->on("editchanged", [this](rt::EventArgs&) {
        applyFilter();
        return 0L;
    });
    cb_1->on("clicked", [](rt::EventArgs&) {
        rt::open("w_customer_due");
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        amend();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        deleteChosen();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        dw_1->Retrieve();
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        dw_1->SaveAs();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        if (dw_1->RowCount() > 0) corefun::gf_print(dw_1);
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_due_manage::applyFilter() {
    // An emptied box lists every booking again (a reload keeps whatever filter the box set).
    if (sle_1->text().empty()) {
        dw_1->SetFilter("");
        dw_1->Filter();
        return showChosenBooking();
    }
    // The typed text becomes a quoted literal: a quote in it cannot end the condition.
    const std::string literal = rt::dw::quoteLiteral(sle_1->text());
    dw_1->SetFilter("spbh=" + literal);
    dw_1->Filter();
    if (dw_1->RowCount() > 0) return showChosenBooking();
    dw_1->SetFilter("bkxm=" + literal);
    dw_1->Filter();
    showChosenBooking();
}

void w_customer_due_manage::showChosenBooking() {
    long shown = 0;
    for (long r = 1; r <= dw_1->RowCount() && !is_selected_booking.empty() && shown == 0; ++r)
        if (dw_1->GetItemString(r, "预定自编号") == is_selected_booking) shown = r;
    corefun::showChosenRow(*dw_1, shown);
}

void w_customer_due_manage::amend() {
    if (is_selected_booking.empty()) return;
    rt::openWithParm("w_customer_due_edit", rt::Parm(is_selected_booking));
}

void w_customer_due_manage::deleteChosen() {
    if (il_selected_row <= 0) return;
    if (rt::messageBox("删除提示", kDeleteBookingQuestion, rt::Icon::Question, rt::Buttons::YesNo) != 1) return;
    // The booking the operator chose, deleted by its key: the list may have been reloaded or filtered since,
    // and a booking the filter hides is deleted all the same.
    rt::sql::Transaction& tx = sqlca();
    // The deletion and the release of the tables it leaves without bookings are one unit of work.
    rt::sql::UnitOfWork unit(tx);
    const int deleted = unit.ok() ? tx.execute("delete from reservation where \"预定自编号\" = ?",
                                               {rt::Value(rt::toLong(is_selected_booking))})
                                  : -1;
    if (deleted == -1) {
        corefun::failUnitSaying(unit, "错误提示", kDeleteBookingSaveFailed, rt::Icon::StopSign);
        dw_1->Retrieve();
        return;
    }
    if (deleted == 100) {  // deleted elsewhere meanwhile: nothing to do, and said so
        unit.rollback();
        rt::messageBox("提示", kBookingGone, rt::Icon::Information, rt::Buttons::OK);
        dw_1->Retrieve();
        return;
    }
    if (releaseTablesWithoutBookings(tx) == -1 || unit.commit() != 0) {
        corefun::failUnitSaying(unit, "错误", kDeleteBookingUpdateFailed, rt::Icon::StopSign);
    }
    il_selected_row = 0;
    is_selected_booking.clear();
    refreshBoardAll();
    dw_1->Retrieve();
}

}  // namespace tableservice
