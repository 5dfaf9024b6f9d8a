/*
 * Builds the boxes for choosing data classes, shared by two windows. addClearClassBoxes() pairs
 * names with captions by index and ties goods to stock; the caller keeps the returned pointers.
 */
#include "sysadmin/w_data_dele_all.h"

#include "runtime/core/system.h"

namespace sysadmin {

std::vector<rt::CheckBox*> addClearClassBoxes(rt::Window& w) {
    // Same order as kClearClassBoxes: reordering one array alone puts captions on the wrong boxes.
    const char* captions[15] = {"库存数据", "储值卡数据", "会员卡数据", "收入类别", "费用类别", "经办人", "商品分类",
                                "客户分类", "供应商分类", "仓库", "部门", "帐户", "供应商", "客户", "货品资料"};
    std::vector<rt::CheckBox*> boxes;
    for (int i = 0; i < 15; ++i) {
        auto* c = w.add<rt::CheckBox>(kClearClassBoxes[i]);
        c->setText(captions[i]);
        // Three columns, filled row by row: i = 7 is column 1, row 2, at x 720, y 380.
        c->move(120 + (i % 3) * 600, 160 + (i / 3) * 110);
        c->resize(560, 80);
        boxes.push_back(c);
    }
    auto* all = w.add<rt::CheckBox>("cbx_1");
    all->setText("全部数据");
    all->move(120, 760);
    all->resize(560, 80);
    boxes.push_back(all);
    // Positions 0 and 14 are cbx_kcs and cbx_hp, so the tie depends on the array order.
    rt::CheckBox* stock = boxes[0];
    rt::CheckBox* goods = boxes[14];
    goods->on("clicked", [stock, goods](rt::EventArgs&) {
        // Without the goods there is no stock to keep: the stock class goes with them.
        if (goods->checked()) {
            stock->setChecked(false);
            stock->setEnabled(false);
        } else {
            // The tick taken away earlier is not put back; the user sets it again.
            stock->setEnabled(true);
        }
        return 0L;
    });
    return boxes;
}

w_data_dele_all::w_data_dele_all() {
    declareClass("w_data_dele_all");
    setTitle("数据清除");
    resize(2000, 1200);
    boxes = addClearClassBoxes(*this);
    cb_cancel = add<rt::CommandButton>("cb_cancel");
    cb_cancel->setText("取消");
    cb_cancel->move(1100, 950);
    cb_cancel->resize(320, 100);
    cb_ok = add<rt::CommandButton>("cb_ok");
    cb_ok->setText("确定");
    cb_ok->move(600, 950);
    cb_ok->resize(320, 100);
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace sysadmin
