// The code-table window of the goods side: one editable list of every row of one table with add, save
// (the current row's code and name tested against the other stored rows), delete and close.
#pragma once

#include "inventory/checked_list_save.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace inventory {

class w_code_table : public rt::Window {
public:
    w_code_table(const char* title, const char* dataObject, CodeListTexts texts);

    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_1;  // add
    rt::CommandButton* cb_4;  // save
    rt::CommandButton* cb_5;  // delete
    rt::CommandButton* cb_6;  // close
    rt::dw::DataWindow* dw_print;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::Rectangle* r_1;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_4;

private:
    CodeListTexts texts_;
};

class w_goods_basic_type : public w_code_table {
public:
    w_goods_basic_type();
};

class w_goods_sales_zhekou : public w_code_table {
public:
    w_goods_sales_zhekou();
};

}  // namespace inventory
