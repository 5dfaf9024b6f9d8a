// Suppliers: the list (query, delete, export with a heading row, add and amend through the entry form)
// and the entry form that adds or amends one supplier.
#pragma once

#include <string>

#include "inventory/w_goods_list.h"

namespace inventory {

class w_basic_hongfe_brow : public w_goods_list {
public:
    w_basic_hongfe_brow();
    rt::CommandButton* cb_2;     // add
    rt::CommandButton* cb_删除;
    rt::CommandButton* cb_1;     // amend
};

inline constexpr const char* kSupplierSaveFailed = "货品资料保存失败";
inline constexpr const char* kSupplierQuestion = "你是否要保存供应商资料数据？";

class w_basic_hongfe_app : public rt::Window {
public:
    w_basic_hongfe_app();

    rt::dw::DataWindow* dw_1;
    rt::dw::DataWindow* dw_print;
    rt::CommandButton* cb_3;  // save (F5)
    rt::CommandButton* cb_2;  // close, asking first
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;
    rt::Rectangle* r_1;

    std::string is_bm;

private:
    // Writes the entry in one unit of work: true when written.
    bool write();
    void reloadList();
};

}  // namespace inventory
