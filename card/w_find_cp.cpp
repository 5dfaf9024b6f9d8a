/*
 * Lets the user choose goods for a sale line. Opening reads the goods list once and adds the
 * initials of each name; search() then only filters and sorts those rows in memory. A double-click
 * passes its row to pick(), which checks the stock, collects the values, closes the picker and
 * writes to the window that opened it. A w_sales_pos is reached through its control names, a w_out
 * through its own members.
 */
#include "card/w_find_cp.h"

#include "card/card_definitions.h"
#include "card/w_out.h"
#include "corefun/dbcs_text.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"

namespace card {

w_find_cp::w_find_cp() {
    declareClass("w_find_cp");
    registerCardDefinitions();
    setTitle("商品选择");
    setWindowType(rt::WindowType::Popup);
    setWidth(2000);
    setHeight(1600);
    dw_1 = add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kGoodsPickerDataObject);
    dw_1->move(40, 220);
    dw_1->resize(1920, 1300);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("查找");
    cb_1->move(1600, 60);
    cb_1->resize(330, 100);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(930, 60);
    sle_1->resize(640, 100);
    rb_2 = add<rt::RadioButton>("rb_2");
    rb_2->setText("按名称");
    rb_2->move(330, 70);
    rb_2->resize(260, 80);
    rb_1 = add<rt::RadioButton>("rb_1");
    rb_1->setText("按编号");
    rb_1->setChecked(true);
    rb_1->move(60, 70);
    rb_1->resize(260, 80);
    rb_3 = add<rt::RadioButton>("rb_3");
    rb_3->setText("按拼音");
    rb_3->move(600, 70);
    rb_3->resize(260, 80);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(40, 20);
    gb_1->resize(870, 170);
    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve();
        // The initials of each name, for the search by initials (shown nowhere, never written).
        for (long r = 1; r <= dw_1->RowCount(); ++r)
            dw_1->SetItem(r, "拼音", rt::Value(corefun::nameInitials(dw_1->GetItemString(r, "商品名称"))));
        // SetItem() marks each row as changed; the reset drops those marks, so the filled-in
        // initials do not count as pending changes.
        dw_1->ResetUpdate();
        dw_1->Modify("datawindow.readonly=yes");
        dw_1->setFocus();
        return 0L;
    });
    // Argument 3 names the object under the pointer and argument 2 the row. A click on a heading
    // names an object but has row 0, which pick() turns away.
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        if (!a.argString(3).empty() && dw_1->RowCount() > 0) pick(a.argLong(2));
        return 0L;
    });
    // Moves the highlight from the row being left (argument 0) to the row being entered (argument
    // 1). Either can be 0 when there is no such row, and is then skipped.
    dw_1->on("rowfocuschanging", [this](rt::EventArgs& a) {
        if (a.argLong(0) > 0) dw_1->SelectRow(a.argLong(0), false);
        if (a.argLong(1) > 0) dw_1->SelectRow(a.argLong(1), true);
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_1->triggerEvent("clicked");
        return 1L;
    });
}

void w_find_cp::search() {
    const bool byCode = rb_1->checked(), byInitials = rb_3->checked();
    if (!byCode && !byInitials && !rb_2->checked()) return;
    // Only the search by initials ignores the case of the typed text: "kl" is looked up as "KL".
    // Codes and names are compared as typed.
    const std::string typed = byInitials ? rt::upper(sle_1->text()) : sle_1->text();
    // An empty text returns before SetFilter(), so the result of the previous search stays on
    // screen.
    if (typed.empty()) {
        rt::messageBox(title(), "找不到相关的产品 !!!");
        sle_1->setFocus();
        return;
    }
    // Contains the text, every character of it standing for itself.
    const char* column = byCode ? "商品编号" : byInitials ? "拼音" : "商品名称";
    // Typing A1 with the code button checked keeps the rows whose 商品编号 has A1 at any position, as
    // pos() gives 0 when it is not found. The new filter replaces the former one, so each search
    // covers the whole list again and not just the last result.
    dw_1->SetFilter(std::string("pos(") + column + ", " + rt::dw::quoteLiteral(typed) + ") > 0");
    dw_1->Filter();
    dw_1->SetSort(byCode ? "商品编号 A" : "bianhao A");
    dw_1->Sort();
    dw_1->setFocus();
    if (dw_1->RowCount() > 0) dw_1->SelectRow(1, true);
}

void w_find_cp::pick(long row) {
    if (row < 1) return;
    const rt::Value stock = dw_1->GetItem(row, "商品数量");
    // Only a known quantity below 1 is refused: 0 and 0.5 are, 1 is not, and goods with a null
    // quantity can be picked.
    if (!stock.isNull() && stock.toDecimal() < rt::Decimal(1)) {
        rt::messageBox(title(), kGoodsOutOfStock);
        return;
    }
    // The values are copied out now because the picker closes before they are written; after the
    // close its own controls are no longer touched.
    const std::string code = dw_1->GetItemString(row, "商品编号");
    const rt::Value discount = dw_1->GetItem(row, "折扣");
    const std::string name = dw_1->GetItemString(row, "商品名称");
    const rt::Value price = dw_1->GetItem(row, "预售价");

    // The pick goes to the window that opened the picker.
    rt::Window* caller = opener().get();
    if (caller && caller->className() == "w_sales_pos") {
        rt::Window* pos = caller;
        // A control that is absent or of another type comes back as null. Only the line list is
        // required; the other three serve the member's rate, and without them the goods keep their
        // own discount.
        auto* lines = dynamic_cast<rt::dw::DataWindow*>(pos->control("dw_1"));
        auto* member = dynamic_cast<rt::RadioButton*>(pos->control("rb_4"));
        auto* cardRow = dynamic_cast<rt::dw::DataWindow*>(pos->control("dw_2"));
        auto* head = dynamic_cast<rt::dw::DataWindow*>(pos->control("dw_3"));
        // With no current line to fill, the picker closes and the pick is dropped.
        if (!lines || lines->GetRow() < 1) {
            rt::close(*this);
            return;
        }
        const long line = lines->GetRow();
        rt::Value zk = discount;
        if (member && member->checked() && cardRow && head) {
            // A goods without a discount of its own takes the member's card type rate (none found: no discount).
            const std::string type = cardRow->GetItemString(head->GetRow(), "卡类型");
            rt::Value rate = rt::Value::null(rt::Kind::Decimal);
            corefun::sqlca().selectInto("select \"折扣率\" from card_type where \"卡类型\" = ?", {&rate}, {rt::Value(type)});
            // With a card type rate of 0.9, goods at discount 1 get 0.9, goods at 0.8 keep 0.8,
            // and a null discount stays null.
            if (!discount.isNull() && discount.toDecimal() == rt::Decimal(1))
                zk = rate.isNull() ? rt::Value(rt::Decimal(1)) : rate;
        }
        rt::close(*this);
        lines->SetItem(line, "bianhao", rt::Value(code));
        lines->SetItem(line, "name", rt::Value(name));
        lines->SetItem(line, "jia", price);
        lines->SetItem(line, "zk", zk);
        lines->ScrollToRow(line);
        lines->SetColumn("bianhao");
        lines->setFocus();
        return;
    }
    // Opened from the member consumption: its goods line takes the goods as its own look-up gives them.
    auto* out = dynamic_cast<w_out*>(caller);
    rt::close(*this);
    if (out && out->dw_1->GetRow() > 0) {
        out->dw_1->SetColumn("bianhao");
        out->dw_1->SetItem(out->dw_1->GetRow(), "bianhao", rt::Value(code));
        // Called last, so that the look-up finds the code already in the current line.
        out->goodsEntered();
    }
}

}  // namespace card
