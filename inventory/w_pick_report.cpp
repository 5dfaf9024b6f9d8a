#include "inventory/w_pick_report.h"

#include <algorithm>
#include <cstdlib>

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace inventory {

namespace {

std::string boxCaption(const PickReportSettings& s) {
    if (!s.boxCaption.empty()) return s.boxCaption;
    const std::string ask = "请选择";
    return s.noValueMessage.rfind(ask, 0) == 0 ? s.noValueMessage.substr(ask.size()) : s.noValueMessage;
}

// The pick box's width as designed, for a code and a short name.
constexpr int kBoxWidth = 760;

constexpr int kScrollBarWidth = 100;

int columnWidth(rt::dw::DataWindow& list, const std::string& column) {
    return std::atoi(list.Describe(column + ".width").c_str());
}

int columnRight(rt::dw::DataWindow& list, const std::string& column) {
    return std::atoi(list.Describe(column + ".x").c_str()) + columnWidth(list, column);
}

}  // namespace

w_pick_report::w_pick_report(PickReportSettings settings)
    : w_period_report(settings.reportObject, settings.printTitle, settings.printObject), settings_(std::move(settings)) {
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->setVisible(false);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(2240, uo_1->y());
    gb_1->resize(900, 200);
    gb_1->setText(boxCaption(settings_));
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(gb_1->x() + 40, gb_1->y() + 70);
    sle_1->resize(kBoxWidth, 90);
    // The period first, then the pick box: the pick list shows when the user comes to the box, not over the
    // result grid as the window opens.
    // (every control starts at 10, so these come before the rest)
    uo_1->setTabOrder(1);
    sle_1->setTabOrder(2);
    pb_1 = add<rt::PictureButton>("pb_1");
    pb_1->setText("▼");
    pb_1->move(sle_1->x() + sle_1->width(), sle_1->y());
    pb_1->resize(100, 90);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->move(sle_1->x(), sle_1->y() + sle_1->height());
    dw_2->resize(860, 900);
    dw_2->SetDataObject(settings_.pickObject);
    dw_2->setVisible(false);
    // The box is as wide as the list's columns it takes its values from (a barcode and a name picked
    // together read whole, never from the middle of the barcode), the window as much wider as it needs.
    const int box = std::max({kBoxWidth, columnWidth(*dw_2, settings_.pickColumn), columnWidth(*dw_2, settings_.commitColumn)});
    if (box > kBoxWidth) {
        widen(box - kBoxWidth);
        gb_1->setWidth(gb_1->width() + box - kBoxWidth);
        sle_1->setWidth(box);
        pb_1->setX(sle_1->x() + box);
    }
    // The list shows its columns whole, with room for its scroll bar; one wider than the box and its button
    // opens to the left, over the period, as a drop-down does at the window's edge.
    const int columns = std::max(columnRight(*dw_2, settings_.pickColumn), columnRight(*dw_2, settings_.commitColumn));
    const int list = std::max(sle_1->width() + pb_1->width(), columns + kScrollBarWidth);
    dw_2->setWidth(list);
    dw_2->setX(std::min(sle_1->x(), pb_1->x() + pb_1->width() - list));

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
    if (!readPeriod()) return;
    if (!settings_.periodArguments) retrieveReport({reportValue(picked)});
    else if (settings_.valueFirst) retrieveReport({reportValue(picked), idt_start, idt_end});
    else retrieveReport({idt_start, idt_end, reportValue(picked)});
}

void w_pick_report::print() {
    dw_2->setVisible(false);
    w_period_report::print();
}

}  // namespace inventory
