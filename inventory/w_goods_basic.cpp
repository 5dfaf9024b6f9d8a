#include "inventory/w_goods_basic.h"

#include "inventory/checked_list_save.h"
#include "corefun/globals.h"
#include "inventory/goods_definitions.h"
#include "runtime/core/system.h"
#include "runtime/sys/dates.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace inventory {

w_goods_basic::w_goods_basic()
    : w_goods_basic("商品信息", "d_goods_basic",
                    {"goods", "商品编号", "商品名称", kGoodsNoCode, kGoodsNoName, kGoodsCodeTaken, kGoodsNameTaken,
                     "提醒!", kGoodsSaveFailed,
                     {{"商品类别", "goods_category", "分类名称", "商品类别"},
                      {"商品单位", "goods_unit", "产品单位名称", "商品单位"}}},
                    "") {
    declareClass("w_goods_basic");
}

w_goods_basic_duihuan::w_goods_basic_duihuan()
    : w_goods_basic("兑换商品设置", "d_goods_basic_duihuan",
                    {"redemption_goods", "bianhao", "name", "编号不能为空，请填写<编号>再保存!.....",
                     "名称不能为空，请填写<名称>再保存!.....", "<编号 >数据重复，请重新输入!.....",
                     "请不要输入相同的名称!.....", "", ""},
                    "id") {
    declareClass("w_goods_basic_duihuan");
}

w_goods_basic::w_goods_basic(const char* title, const char* dataObject, CodeListTexts texts, std::string idColumn)
    : texts_(std::move(texts)), idColumn_(std::move(idColumn)) {
    setTitle(title);
    registerGoodsDefinitions();
    st_3->setText(title);
    cb_保存 = add<rt::CommandButton>("cb_保存");
    cb_保存->setText("保存");
    cb_插入 = add<rt::CommandButton>("cb_插入");
    cb_插入->setText("新增");
    cb_删除 = add<rt::CommandButton>("cb_删除");
    cb_删除->setText("删除");
    int x = 1000;
    for (rt::CommandButton* b : {cb_查询, cb_插入, cb_删除, cb_保存, cb_导入excel, cb_退出}) {
        b->move(x, 2040);
        b->resize(380, 100);
        x += 420;
    }
    dw_1->SetDataObject(dataObject);
    dw_1->lastEnterColumn = 9;

    cb_保存->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_插入->on("clicked", [this](rt::EventArgs&) {
        insertRow();
        return 0L;
    });
    cb_删除->on("clicked", [this](rt::EventArgs&) {
        deleteCurrentRow();
        return 0L;
    });
}

void w_goods_basic::insertRow() {
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn(texts_.codeColumn);
    dw_1->setFocus();
    if (!idColumn_.empty()) dw_1->SetItem(row, idColumn_, rt::Value(rt::nextClockId()));
}

void w_goods_basic::save() {
    saveCheckedList(*dw_1, texts_);
}

void w_goods_basic::deleteCurrentRow() { widgets::confirmedDelete(*dw_1); }

}  // namespace inventory
