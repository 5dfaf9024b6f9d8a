// Suppliers: the list (query, delete, export with a heading row, add and amend through the entry form
// w_basic_hongfe_app).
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

}  // namespace inventory
