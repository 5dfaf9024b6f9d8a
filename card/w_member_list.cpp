/*
 * Lists the member cards and hands a chosen number to an open member record window. Opening
 * retrieves the list once; searches then filter those rows by card number without another query.
 * The choose button and a double-click share one path, which writes the number into the record's
 * referrer column and closes this window.
 */
#include "card/w_member_list.h"

#include "card/card_definitions.h"
#include "card/w_member_make_card_start.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"

namespace card {

w_member_list::w_member_list() {
    declareClass("w_member_list");
    registerCardDefinitions();
    setTitle("会员卡查询");
    setWindowType(rt::WindowType::Popup);
    setWidth(2600);
    setHeight(1500);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("查找");
    cb_2->move(1150, 40);
    cb_2->resize(300, 100);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(5);  // the keyboard starts in the card number, where the look-up is typed
    sle_1->move(400, 40);
    sle_1->resize(700, 100);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("会员卡号：");
    st_1->move(60, 55);
    st_1->resize(320, 70);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("关闭");
    cb_1->move(2200, 1300);
    cb_1->resize(330, 110);
    cb_save = add<rt::CommandButton>("cb_save");
    cb_save->setText("选择");
    cb_save->move(1820, 1300);
    cb_save->resize(330, 110);
    dw_1 = add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kMemberListDataObject);
    dw_1->move(40, 180);
    dw_1->resize(2500, 1080);
    on("open", [this](rt::EventArgs&) {
        dw_1->Modify("datawindow.readonly=yes");
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve();
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_2->triggerEvent("clicked");
        return 1L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    cb_save->on("clicked", [this](rt::EventArgs&) {
        choose();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs&) {
        // A double-click on an empty list is ignored; otherwise the current row is chosen through
        // the button's event.
        if (dw_1->RowCount() > 0) cb_save->triggerEvent("clicked");
        return 0L;
    });
    // Argument 0 is the row being left and argument 1 the row being entered; 0 means no row.
    // Moving from row 3 to 5 clears 3 and highlights 5, so the highlight follows the current row.
    dw_1->on("rowfocuschanging", [this](rt::EventArgs& a) {
        if (a.argLong(0) > 0) dw_1->SelectRow(a.argLong(0), false);
        if (a.argLong(1) > 0) dw_1->SelectRow(a.argLong(1), true);
        return 0L;
    });
}

void w_member_list::search() {
    const std::string typed = sle_1->text();
    // An empty search leaves the filter already in place untouched.
    if (typed.empty()) {
        rt::messageBox(title(), "找不到相关的会员卡 !!!");
        sle_1->setFocus();
        return;
    }
    // The typed text as a literal: every character stands for itself, a quote included.
    dw_1->SetFilter("pos(会员卡号, " + rt::dw::quoteLiteral(typed) + ") > 0");
    // Each search replaces the previous filter expression instead of narrowing it further. Typing
    // 12 keeps 3123, where the match is at position 2, and drops 3132, where it is 0.
    dw_1->Filter();
}

void w_member_list::choose() {
    if (dw_1->RowCount() < 1) return;
    // Rows count from 1; without a current row the first one is taken.
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    const std::string chosen = dw_1->GetItemString(row, "会员卡号");
    // The member record window that opened the look-up; closed meanwhile, the choice goes nowhere.
    for (const auto& w : rt::app().openWindows()) {
        auto* record = dynamic_cast<w_member_make_card_start*>(w.get());
        // Windows of other types fail the cast and are passed over, as is a record window without
        // a row to write into. The first one that qualifies gets the number and ends the loop.
        if (!record || !record->isValid() || record->dw_1->RowCount() < 1) continue;
        const long target = record->dw_1->GetRow() > 0 ? record->dw_1->GetRow() : 1;
        record->dw_1->SetItem(target, "推荐人", rt::Value(chosen));
        break;
    }
    rt::close(*this);
}

}  // namespace card
