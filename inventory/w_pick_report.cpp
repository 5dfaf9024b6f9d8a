#include "inventory/w_pick_report.h"

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include <algorithm>

#include "runtime/sys/text.h"

namespace inventory {

w_pick_report::w_pick_report(PickReportSettings settings) : settings_(std::move(settings)) {
    idt_start = rt::Value::null(rt::Kind::DateTime);
    idt_end = rt::Value::null(rt::Kind::DateTime);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->setVisible(false);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(2240, uo_1->y());
    gb_1->resize(900, 200);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(gb_1->x() + 40, gb_1->y() + 70);
    sle_1->resize(700, 90);
    sle_1->setTabOrder(5);
    pb_1 = add<rt::PictureButton>("pb_1");
    pb_1->setText("▼");
    pb_1->move(sle_1->x() + sle_1->width(), sle_1->y());
    pb_1->resize(100, 90);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->move(sle_1->x(), sle_1->y() + sle_1->height());
    dw_2->resize(800, 900);
    dw_2->SetDataObject(settings_.pickObject);
    dw_2->setVisible(false);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    dw_1->SetDataObject(settings_.reportObject);
    st_3->setText(settings_.printTitle);

    on("open", [this](rt::EventArgs&) {
        dw_2->SetTransObject(corefun::SQLCA());
        dw_2->Retrieve();
        // The list's data never changes while the window is open: the find reads this copy.
        picks_.clear();
        picks_.reserve(static_cast<std::size_t>(std::max(0L, dw_2->RowCount())));
        for (long r = 1; r <= dw_2->RowCount(); ++r) picks_.push_back(dw_2->GetItemString(r, settings_.pickColumn));
        if (dw_2->RowCount() > 0) {
            dw_2->SelectRow(0, false);
            dw_2->SelectRow(1, true);
            dw_2->SetRow(1);
        }
        return 0L;
    });
    sle_1->on("getfocus", [this](rt::EventArgs&) {
        sle_1->selectText(1, static_cast<long>(sle_1->text().size()));
        dw_2->setVisible(true);
        return 0L;
    });
    sle_1->on("losefocus", [this](rt::EventArgs&) {
        dw_2->setVisible(false);
        return 0L;
    });
    sle_1->on("editchanged", [this](rt::EventArgs&) {
        ue_text_changed();
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        ue_key_down(a.argLong(0));
        return 0L;
    });
    sle_1->on("modified", [this](rt::EventArgs&) {
        commit();
        return 0L;
    });
    dw_2->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1) return 0L;
        dw_2->SelectRow(0, false);
        dw_2->SelectRow(row, true);
        dw_2->SetRow(row);
        sle_1->setText(dw_2->GetItemString(row, settings_.pickColumn));
        dw_2->setVisible(false);
        return 0L;
    });
    pb_1->on("clicked", [this](rt::EventArgs&) {
        dw_2->setVisible(!dw_2->visible());
        return 0L;
    });
    uo_1->on("getfocus", [this](rt::EventArgs&) {
        dw_2->setVisible(false);
        return 0L;
    });
    uo_cb_1->on("ue_button_click", [this](rt::EventArgs&) {
        query();
        return 0L;
    });
    uo_cb_3->on("ue_button_click", [this](rt::EventArgs&) {
        print();
        return 0L;
    });
}

// The list jumps to the first entry that begins with the typed text (compared in code-page-936 bytes).
void w_pick_report::ue_text_changed() {
    dw_2->SelectRow(0, false);
    const std::string text = sle_1->text();
    const long long n = rt::len(text);
    if (n == 1) dw_2->setVisible(true);
    // Find the first row whose pick column begins with the text, in code-page-936 bytes (as
    // left(column, n) = text would; the text is compared as it stands, quotes included).
    long found = 0;
    for (std::size_t i = 0; i < picks_.size(); ++i)
        if (rt::left(picks_[i], n) == text) {
            found = static_cast<long>(i + 1);
            break;
        }
    if (found >= 1) {
        dw_2->ScrollToRow(found);
        dw_2->SetRow(found);
        dw_2->SelectRow(found, true);
    } else {
        dw_2->ScrollToRow(1);
        dw_2->SetRow(1);
    }
}

void w_pick_report::ue_key_down(long key) {
    switch (key) {
        case rt::KeyPageDown: dw_2->ScrollNextPage(); break;
        case rt::KeyPageUp: dw_2->ScrollPriorPage(); break;
        case rt::KeyDown:
        case rt::KeyUp: {
            const long row = dw_2->GetRow() + (key == rt::KeyDown ? 1 : -1);
            if (row >= 1 && row <= dw_2->RowCount()) {
                dw_2->SetRow(row);
                dw_2->ScrollToRow(row);
            }
            dw_2->SelectRow(0, false);
            if (dw_2->GetRow() > 0) dw_2->SelectRow(dw_2->GetRow(), true);
            break;
        }
        case rt::KeyEnter: sle_1->triggerEvent("modified"); break;
        default: break;
    }
}

void w_pick_report::commit() {
    const long row = dw_2->GetRow();
    if (row >= 1 && row <= dw_2->RowCount()) sle_1->setText(dw_2->GetItemString(row, settings_.commitColumn));
    dw_2->setVisible(false);
}

void w_pick_report::query() {
    dw_2->setVisible(false);
    const std::string picked = sle_1->text();
    if (rt::trim(picked).empty()) {
        rt::messageBox("提示", settings_.noValueMessage, rt::Icon::Information, rt::Buttons::OK);
        sle_1->setFocus();
        return;
    }
    uo_1->of_get_range(idt_start, idt_end);
    if (!idt_start.isNull() && !idt_end.isNull() && idt_start.toDateTime() > idt_end.toDateTime()) {
        rt::messageBox("提示", toolbar::kStartAfterEnd, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    auto notice = rt::openWithParm("w_message", rt::Parm(kCounting));
    dw_1->SetTransObject(corefun::SQLCA());
    const long rows = settings_.periodArguments ? dw_1->Retrieve({idt_start, idt_end, reportValue(picked)})
                                                : dw_1->Retrieve({reportValue(picked)});
    if (notice.isValid()) rt::close(notice);
    if (rows < 1) rt::messageBox(kNoDataTitle, kNoData, rt::Icon::Information, rt::Buttons::OK);
}

void w_pick_report::print() {
    dw_2->setVisible(false);
    if (dw_1->RowCount() < 1) {
        rt::messageBox("提示", kNothingToPrint, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    corefun::str_printtool p;
    p.dw = dw_1;
    p.text1 = settings_.printTitle;
    p.text3 = "todaypage";
    p.switch1 = 1;
    p.mode = 3;
    rt::openWithParm("w_printtool", rt::Parm::any(p));
}

}  // namespace inventory
