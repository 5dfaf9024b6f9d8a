/*
 * Changes only the window handed in: its type and two captions.
 */
#include "inventory/goods_code_tables.h"

namespace inventory {

void goodsCodeTableLook(widgets::w_code_table& w) {
    w.setWindowType(rt::WindowType::Main);
    w.cb_1->setText("新增");
    w.cb_6->setText("退出");
}

}  // namespace inventory
