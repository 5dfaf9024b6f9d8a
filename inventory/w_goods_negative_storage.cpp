#include "inventory/w_goods_negative_storage.h"

#include "inventory/goods_definitions.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"

namespace inventory {

w_goods_negative_storage::w_goods_negative_storage() {
    declareClass("w_goods_negative_storage");
    registerGoodsDefinitions();
    setTitle("负库存商品");
    st_3->setText("负库存商品");
    cb_打印 = add<rt::CommandButton>("cb_打印");
    cb_打印->setText("打印");
    int x = 2200;
    for (rt::CommandButton* b : {cb_查询, cb_打印, cb_退出}) {
        b->move(x, 2040);
        b->resize(380, 100);
        x += 420;
    }
    cb_导入excel->setVisible(false);
    dw_1->SetDataObject("d_goods_negative_storage");
    cb_打印->on("clicked", [this](rt::EventArgs&) {
        if (dw_1->RowCount() < 1) {
            rt::messageBox("提示", "无打印数据", rt::Icon::Information, rt::Buttons::OK);
            return 0L;
        }
        corefun::str_printtool p;
        p.dw = dw_1;
        p.text1 = "负库存商品";
        p.text3 = "todaypage";
        p.switch1 = 1;
        p.mode = 3;
        rt::openWithParm("w_printtool", rt::Parm::any(p));
        return 0L;
    });
}

}  // namespace inventory
