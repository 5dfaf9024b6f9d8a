// The goods pickers of the stock document entries (w_find_cp_login, w_find_cp_out): a list of goods
// narrowed by a part of the code or the name (matched literally); a double-click copies the goods into the
// entry window's document and closes.
#pragma once

#include <string>

#include "card/w_autosize_other.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace inventory {

inline constexpr const char* kNoGoodsFound = "找不到相关的产品 !!!";

class w_stock_goods_picker : public card::w_autosize_other {
public:
    explicit w_stock_goods_picker(const char* entryWindow);

    rt::SingleLineEdit* sle_1;  // the search text
    rt::RadioButton* rb_1;      // by code
    rt::RadioButton* rb_2;      // by name
    rt::RadioButton* rb_3;      // by the name's pinyin initials
    rt::CommandButton* cb_1;    // search
    rt::CommandButton* cb_2;    // close
    rt::dw::DataWindow* dw_1;

    void search();
    // Copies the row into the entry window's document and closes.
    void pick(long row);

private:
    std::string entry_;
};

}  // namespace inventory
