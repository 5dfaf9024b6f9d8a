// The goods sales point driven as the operator drives it: the customer kind, the card typed and accepted
// with Enter, goods lines added and picked in the goods picker (by code, name or pinyin initials), figures
// typed key by key into the lines, the money received and the save with its receipt question.
#pragma once

#include <string>

#include "card/sales_point/registration.h"
#include "card/sales_point/w_sales_pos.h"
#include "card/w_find_cp.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"

namespace postest {

enum class PickBy { Code, Name, Initials };

// The picker opened by a double-click on the current line, searched and its first row picked.
inline void pickGoods(card::w_sales_pos& w, PickBy by, const std::string& text) {
    rt::app().deliver([&] {
        w.dw_1->triggerEvent("doubleclicked",
                             rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(w.dw_1->GetRow()), rt::Value("bianhao")});
    });
    auto* picker = dynamic_cast<card::w_find_cp*>(rt::app().openWindows().back().get());
    ASSERT_NE(picker, nullptr) << "the goods picker did not open";
    rt::user::click(by == PickBy::Code ? *picker->rb_1 : by == PickBy::Name ? *picker->rb_2 : *picker->rb_3);
    rt::user::type(*picker->sle_1, text);
    rt::user::key(*picker->sle_1, rt::KeyEnter);
    ASSERT_GE(picker->dw_1->RowCount(), 1) << text;
    rt::app().deliver([&] {
        picker->dw_1->triggerEvent("doubleclicked",
                                   rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("商品编号")});
    });
}

// Types into a cell of the current line key by key, as the grid delivers each keystroke.
inline void typeCell(card::w_sales_pos& w, const std::string& column, const std::string& text) {
    w.dw_1->SetColumn(column);
    if (text.empty()) {
        w.dw_1->SetText("");
        w.dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(w.dw_1->GetRow()), rt::Value(column), rt::Value("")});
        return;
    }
    std::string typed;
    for (char c : text) {
        typed += c;
        w.dw_1->SetText(typed);
        w.dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(w.dw_1->GetRow()), rt::Value(column), rt::Value(typed)});
    }
}

// A new line with the goods picked and its quantity typed.
inline void addLine(card::w_sales_pos& w, PickBy by, const std::string& search, const std::string& quantity) {
    rt::user::click(*w.cb_6);
    pickGoods(w, by, search);
    if (!quantity.empty()) typeCell(w, "shu", quantity);
}

}  // namespace postest
