/*
 * Builds the reprint popup and wires its events. Opening it lists the day's purchases in dw_1;
 * moving to a row, or clicking the grid, sends that row's id through consumptionReceiptLines()
 * into receipt_, which fill() copies line by line into dw_2. Printing takes receipt_ as it stands,
 * so the paper carries the lines that were filled last and nothing is read again at that point.
 */
#include "card/w_print_brow.h"

#include "card/card_definitions.h"
#include "card/card_receipt.h"
#include "card/w_out_sk.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"

namespace card {

w_print_brow::w_print_brow() {
    declareClass("w_print_brow");
    registerCardDefinitions();
    setTitle("补打小票");
    setWindowType(rt::WindowType::Popup);
    setWidth(2960);
    setHeight(1600);
    cb_close = add<rt::CommandButton>("cb_close");
    cb_close->setText("关闭");
    cb_close->move(2510, 1400);
    cb_close->resize(330, 110);
    cb_save = add<rt::CommandButton>("cb_save");
    cb_save->setText("打印");
    cb_save->move(2130, 1400);
    cb_save->resize(330, 110);
    dw_1 = add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kDayConsumptionsDataObject);
    dw_1->of_set_row_colors(4);
    // Its five columns whole, the widest id the clock makes (14 digits) among them, beside its scroll bar.
    dw_1->move(40, 60);
    dw_1->resize(1760, 1300);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->SetDataObject(kReceiptLinesDataObject);
    dw_2->move(1840, 60);
    dw_2->resize(1080, 1300);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_op = add<rt::GroupBox>("gb_op");
    for (rt::GroupBox* g : {gb_1, gb_op}) g->setVisible(false);
    on("open", [this](rt::EventArgs&) {
        dw_1->Modify("datawindow.readonly=yes");
        dw_1->SetTransObject(&corefun::sqlca());
        // The argument is today's date at 00:00, taken once at opening: a window left open past
        // midnight keeps the list of the day it was opened.
        dw_1->Retrieve({rt::Value(rt::DateTime{rt::Date::today(), rt::Time{}})});
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs&) {
        if (dw_1->RowCount() > 0) fill(dw_1->GetRow());
        return 0L;
    });
    // The event comes before the focus moves, with the row being left first and the row being
    // entered second. GetRow() would still answer the old row here, so fill() gets the event's own
    // row number.
    dw_1->on("rowfocuschanging", [this](rt::EventArgs& a) {
        if (a.argLong(0) > 0) dw_1->SelectRow(a.argLong(0), false);
        else dw_1->SelectRow(0, false);
        if (a.argLong(1) > 0) {
            dw_1->SelectRow(a.argLong(1), true);
            fill(a.argLong(1));
        }
        return 0L;
    });
    cb_save->on("clicked", [this](rt::EventArgs&) {
        print();
        return 0L;
    });
    cb_close->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_print_brow::fill(long row) {
    // Without a valid row the receipt shown and receipt_ both stay as they were.
    if (dw_1->RowCount() < 1 || row < 1) return;
    receipt_ = consumptionReceiptLines(dw_1->GetItemString(row, "id"), true);
    dw_2->Reset();
    for (const std::string& l : receipt_) dw_2->SetItem(dw_2->InsertRow(0), "line", rt::Value(l));
}

void w_print_brow::print() {
    // An empty answer means the receipt was printed; any other text is the reason shown to the
    // user.
    const std::string error = printReceiptLines(receipt_, "会员消费小票");
    if (!error.empty()) rt::messageBox(title(), "小票打印失败：" + error, rt::Icon::StopSign);
}

}  // namespace card
