/*
 * Loads the goods once on opening, fills the initials column in memory, and from then on filters
 * and sorts the loaded rows. The entry window is known by name alone and is looked up when a row
 * is picked; the picked values go straight into its `dw_1`.
 */
#include "inventory/w_stock_goods_picker.h"

#include "corefun/dbcs_text.h"
#include "corefun/globals.h"
#include "inventory/goods_definitions.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sys/text.h"

namespace inventory {

w_stock_goods_picker::w_stock_goods_picker(const char* entryWindow) : entry_(entryWindow) {
    registerGoodsDefinitions();
    setTitle("选择商品");
    setWindowType(rt::WindowType::Popup);
    resize(2000, 1600);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(40, 40);
    sle_1->resize(800, 90);
    sle_1->setTabOrder(10);
    rb_1 = add<rt::RadioButton>("rb_1");
    rb_1->setText("编号");
    rb_1->move(880, 40);
    rb_1->resize(240, 90);
    rb_1->setChecked(true);
    rb_2 = add<rt::RadioButton>("rb_2");
    rb_2->setText("名称");
    rb_2->move(1140, 40);
    rb_2->resize(240, 90);
    rb_3 = add<rt::RadioButton>("rb_3");
    rb_3->setText("拼音");
    rb_3->move(1140, 140);
    rb_3->resize(240, 90);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("查找");
    cb_1->move(1420, 40);
    cb_1->resize(260, 90);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(1700, 40);
    cb_2->resize(260, 90);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 260);
    dw_1->resize(1920, 1280);
    dw_1->setTabOrder(20);
    dw_1->SetDataObject("d_find_cp_goods");

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->Retrieve();
        // The pinyin initials of each name, for the search by initials (shown only, never written).
        for (long r = 1; r <= dw_1->RowCount(); ++r)
            dw_1->SetItem(r, "拼音", rt::Value(corefun::nameInitials(dw_1->GetItemString(r, "项目名称"))));
        // SetItem marks the rows as modified; this clears the marks, so the computed initials do
        // not count as changes waiting to be saved.
        dw_1->ResetUpdate();
        dw_1->Modify("datawindow.readonly=yes");
        if (dw_1->RowCount() > 0) dw_1->SelectRow(1, true);
        dw_1->setFocus();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        search();
        return 1L;
    });
    dw_1->on("rowfocuschanged", [this](rt::EventArgs&) {
        // Row 0 stands for all rows: the old highlight goes first, so the current row is the one
        // left highlighted.
        dw_1->SelectRow(0, false);
        if (dw_1->GetRow() > 0) dw_1->SelectRow(dw_1->GetRow(), true);
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.argLong(2) > 0) pick(a.argLong(2));
        return 0L;
    });
}

// The typed text is matched as it stands: a quote, % or _ is a character like any other. An empty text is
// refused and keeps the list as the last search left it; a text nothing contains leaves an empty list.
void w_stock_goods_picker::search() {
    if (sle_1->text().empty()) {
        rt::messageBox(title(), kNoGoodsFound, rt::Icon::Information, rt::Buttons::OK);
        sle_1->setFocus();
        return;
    }
    // The name is the fallback when neither code nor initials is checked. Text for initials is
    // upper-cased first, so "ab" looks for "AB"; codes and names are compared as typed.
    const char* column = rb_1->checked() ? "项目编号" : rb_3->checked() ? "拼音" : "项目名称";
    const std::string text = rb_3->checked() ? rt::upper(sle_1->text()) : sle_1->text();
    // pos gives the place of the match counted from 1, or 0 for none, so "> 0" accepts the text
    // anywhere in the column. The new filter replaces the last one, so each search covers all the
    // loaded goods.
    dw_1->SetFilter("pos(" + std::string(column) + ", " + rt::dw::quoteLiteral(text) + ") > 0");
    dw_1->Filter();
    dw_1->SetSort(std::string(column) + " A");
    dw_1->Sort();
    dw_1->setFocus();
    if (dw_1->RowCount() < 1) return;
    dw_1->SetRow(1);
    dw_1->SelectRow(0, false);
    dw_1->SelectRow(1, true);
}

// The entry window may have been closed meanwhile; then there is nowhere to copy to and the picker
// just closes.
void w_stock_goods_picker::pick(long row) {
    auto* entry = rt::app().findWindow(entry_);
    auto* grid = entry ? dynamic_cast<rt::dw::DataWindow*>(entry->findControl("dw_1")) : nullptr;
    if (!grid) {
        rt::close(*this);
        return;
    }
    long target = grid->GetRow();
    // Without a current row the first one is used, and an empty grid gets a new row: InsertRow(0)
    // appends it and returns its number.
    if (target < 1) target = grid->RowCount() > 0 ? 1 : grid->InsertRow(0);
    // Quantity and price, the two inputs of the document's amount, are left alone, so the amount
    // needs no recomputing here.
    grid->SetItem(target, "商品编号", rt::Value(dw_1->GetItemString(row, "项目编号")));
    grid->SetItem(target, "商品名称", rt::Value(dw_1->GetItemString(row, "项目名称")));
    grid->SetItem(target, "商品类别", rt::Value(dw_1->GetItemString(row, "项目类别")));
    grid->SetItem(target, "商品单位", rt::Value(dw_1->GetItemString(row, "计量单位")));
    grid->ScrollToRow(target);
    grid->SetColumn("商品编号");
    grid->setFocus();
    rt::close(*this);
}

}  // namespace inventory
