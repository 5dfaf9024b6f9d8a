// The code tables of the goods side on the code-table window (goods categories w_goods_basic_type, discount
// rates w_goods_sales_zhekou): their shared look.
#pragma once

#include "widgets/w_code_table.h"

namespace inventory {

// The goods side's windows open as main windows with "新增" and "退出".
void goodsCodeTableLook(widgets::w_code_table& w);

}  // namespace inventory
