// The goods picker of a sale line: the goods narrowed by a part of their code, name or the name's pinyin
// initials (taken literally),
// goods out of stock refused; the pick writes code, name, price and discount into the current line of the
// goods sales point (the card type's rate for a member when the goods has no discount of its own), or
// into the current line of the member consumption that opened it.
#pragma once

#include "card/w_autosize_other.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_find_cp : public w_autosize_other {
public:
    w_find_cp();

    widgets::wfc_u_dw* dw_1;
    rt::CommandButton* cb_1;
    rt::SingleLineEdit* sle_1;
    rt::RadioButton* rb_2;  // by name
    rt::RadioButton* rb_1;  // by code
    rt::RadioButton* rb_3;  // by the name's pinyin initials
    rt::GroupBox* gb_1;

    void search();
    void pick(long row);
};

inline constexpr const char* kGoodsOutOfStock = "改产品库存数量不足，不能销售";

}  // namespace card
