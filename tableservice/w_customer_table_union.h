// Merging bills: the open bills of other tables join a master table's group (the master's check-out pays
// for them) and leave it again. Each merge and each undo is one unit of work.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/u_dw.h"

namespace tableservice {

class w_customer_table_union : public rt::Window {
public:
    w_customer_table_union();

    rt::SingleLineEdit* sle_2;  // the master
    rt::SingleLineEdit* sle_1;  // a table to look up among the candidates
    widgets::u_dw* dw_1;        // candidates: 主单餐台, 餐台类型
    widgets::u_dw* dw_2;        // the master's group: 主单餐台
    rt::CommandButton* cb_8;    // merge
    rt::CommandButton* cb_7;    // undo
    rt::CommandButton* cb_6;    // close
    rt::CommandButton* cb_2;
    rt::CommandButton* cb_4;
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_3;

    std::string is_table_no;       // the master
    std::string is_master_group;   // the master's own group
    std::string is_merge_table;    // the candidate picked
    std::string is_merge_group;    // its group now (null read as "")
    bool ib_merge_group_null = true;
    std::string is_restore_table;  // the group member picked

    void merge();
    void undo();
    void search();

private:
    void openWindow();
    void refresh(widgets::u_dw& dw);
    long findTable(widgets::u_dw& dw, const std::string& table);
};

}  // namespace tableservice
