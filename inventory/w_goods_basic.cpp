#include "inventory/w_goods_basic.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "inventory/goods_definitions.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace inventory {

w_goods_basic::w_goods_basic() {
    declareClass("w_goods_basic");
    setTitle("商品信息");
    registerGoodsDefinitions();
    st_3->setText("商品信息");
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
    dw_1->SetDataObject("d_goods_basic");
    dw_1->lastEnterColumn = 9;
    exportHeading = false;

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
    dw_1->SetColumn("商品编号");
    dw_1->setFocus();
}

void w_goods_basic::save() {
    dw_1->AcceptText();
    if (dw_1->ModifiedCount() == 0 && dw_1->DeletedCount() == 0) return;
    rt::sql::Transaction& tx = *corefun::SQLCA();
    const long row = dw_1->GetRow();
    // The checks look at the current row; an unchanged stored row (only deletions pending) has nothing to
    // check. A stored row is compared with the other goods only, so its own key never counts against it.
    const bool changed =
        row > 0 && dw_1->GetItemStatus(row, 0) != rt::dw::RowStatus::NotModified;
    if (changed) {
        const rt::Value code = dw_1->GetItem(row, "商品编号");
        const rt::Value name = dw_1->GetItem(row, "商品名称");
        if (code.isNull() || code.toString().empty()) {
            rt::messageBox("提示", kGoodsNoCode, rt::Icon::Information, rt::Buttons::OK);
            return;
        }
        if (name.isNull() || name.toString().empty()) {
            rt::messageBox("提示", kGoodsNoName, rt::Icon::Information, rt::Buttons::OK);
            return;
        }
        const bool stored = dw_1->GetItemStatus(row, 0) == rt::dw::RowStatus::DataModified;
        const rt::Value ownKey = stored ? dw_1->GetItem(row, "商品编号", rt::dw::Buffer::Primary, true)
                                        : rt::Value::null(rt::Kind::String);
        auto others = [&](const char* column, const rt::Value& v) {
            rt::Value n = rt::Value::null(rt::Kind::Long);
            const std::string sql = std::string("select count(*) from goods where \"") + column +
                                    "\" = ? and (? is null or \"商品编号\" <> ?)";
            tx.selectInto(sql, {&n}, {v, ownKey, ownKey});
            return n.isNull() ? 0L : n.toLong();
        };
        if (others("商品编号", code) > 0) {
            rt::messageBox("提示", kGoodsCodeTaken, rt::Icon::Information, rt::Buttons::OK);
            dw_1->setFocus();
            return;
        }
        if (others("商品名称", name) > 0) {
            rt::messageBox("提示", kGoodsNameTaken, rt::Icon::Information, rt::Buttons::OK);
            dw_1->setFocus();
            return;
        }
    }
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok() || dw_1->Update() != 1 || unit.commit() != 0) {
        unit.rollback();
        rt::messageBox("提醒!", kGoodsSaveFailed, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    rt::messageBox("数据", "数据保存成功！", rt::Icon::Information, rt::Buttons::OK);
}

void w_goods_basic::deleteCurrentRow() {
    const long row = dw_1->GetRow();
    if (row > 0 &&
        rt::messageBox("注意", kGoodsDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) == 1) {
        rt::sql::UnitOfWork unit(*corefun::SQLCA());
        dw_1->DeleteRow(row);
        if (unit.ok() && dw_1->Update(true, false) == 1 && unit.commit() == 0) dw_1->ResetUpdate();
        else unit.rollback();
    }
    reload();
}

}  // namespace inventory
