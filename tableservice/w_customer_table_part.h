// Splitting merged bills: every merged group as a tree (master, then its child tables), the child tables
// to split gathered in a list, and on confirmation each listed table's bill and lines given their own
// group back, one unit of work per table.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/u_dw.h"

namespace tableservice {

class w_customer_table_part : public rt::Window {
public:
    w_customer_table_part();

    rt::StaticText* st_2;
    rt::StaticText* st_1;
    rt::CommandButton* cb_3;  // move the picked child into the list
    rt::TreeView* tv_1;       // the merged groups
    rt::ListView* lv_1;       // the tables to split
    widgets::u_dw* dw_1;      // the open bills: 主单餐台, 餐台类型
    rt::CommandButton* cb_4;  // split
    rt::CommandButton* cb_5;  // close
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_3;

    long il_split_handle = 0;
    std::string is_split_table;

    void pick(long handle);
    void moveToList();
    void split();

private:
    void openWindow();
};

}  // namespace tableservice
