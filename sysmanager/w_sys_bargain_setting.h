// Categories and consumption items side by side (both read-only): categories added and renamed through the
// category dialog and deleted here (never a built-in one; its items go with it in one unit), items narrowed
// by category or by pinyin initials and deleted here (never the built-in item), and the commission rates
// (refused when the item clicked needs no waiter). Buttons act on the rows last clicked, found again by their keys.
//
// Event the category dialog raises: "ue_retrieve_categories".
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace sysmanager {

class w_sys_bargain_setting : public rt::Window {
public:
    w_sys_bargain_setting();

    rt::dw::DataWindow* dw_1;  // categories
    rt::dw::DataWindow* dw_2;  // items
    rt::DropDownListBox* ddplb_1;
    rt::SingleLineEdit* sle_1;
    rt::CommandButton* cb_1;  // add category
    rt::CommandButton* cb_2;  // change category
    rt::CommandButton* cb_3;  // delete category
    rt::CommandButton* cb_5;  // add items
    rt::CommandButton* cb_6;  // change items
    rt::CommandButton* cb_7;  // delete item
    rt::CommandButton* cb_9;  // commission rates (refused for an item that needs no waiter)
    rt::CommandButton* cb_8;  // close

    long categoryRow = 0;
    std::string categoryName, categoryCode;
    long itemRow = 0;
    std::string itemCode, itemCategory, itemName;

    void wf_fill_category_list();
    void deleteCategory();
    void deleteItem();
    void commissionCheck();
    void search();
};

inline constexpr const char* kAllGoods = "所有商品";

}  // namespace sysmanager
