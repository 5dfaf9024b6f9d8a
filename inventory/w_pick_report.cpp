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

    pick_ = std::make_unique<TypeAheadPick>(*sle_1, *dw_2, *pb_1,
                                            TypeAheadSettings{settings_.pickColumn, settings_.commitColumn, true});
    on("open", [this](rt::EventArgs&) {
        dw_2->SetTransObject(corefun::SQLCA());
        dw_2->Retrieve();
        pick_->loaded();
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

void w_pick_report::ue_text_changed() { pick_->textChanged(); }
void w_pick_report::ue_key_down(long key) { pick_->keyDown(key); }
void w_pick_report::commit() { pick_->commit(); }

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
    p.report = dw_1;
    p.title = settings_.printTitle;
    p.footer = "todaypage";
    p.title_underline = 1;
    p.footer_align = 3;
    rt::openWithParm("w_printtool", rt::Parm::any(p));
}

}  // namespace inventory
