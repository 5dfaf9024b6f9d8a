#include "inventory/checked_list_save.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace inventory {

int saveCheckedList(rt::dw::DataWindow& dw, const CodeListTexts& t) {
    dw.AcceptText();
    if (dw.ModifiedCount() == 0 && dw.DeletedCount() == 0) return 0;
    rt::sql::Transaction& tx = *corefun::SQLCA();
    const long row = dw.GetRow();
    const bool changed = row > 0 && dw.GetItemStatus(row, 0) != rt::dw::RowStatus::NotModified;
    if (changed) {
        const rt::Value code = dw.GetItem(row, t.codeColumn);
        const rt::Value name = dw.GetItem(row, t.nameColumn);
        if (code.isNull() || code.toString().empty()) {
            rt::messageBox("提示", t.codeEmpty, rt::Icon::Information, rt::Buttons::OK);
            return -1;
        }
        if (name.isNull() || name.toString().empty()) {
            rt::messageBox("提示", t.nameEmpty, rt::Icon::Information, rt::Buttons::OK);
            return -1;
        }
        const bool stored = dw.GetItemStatus(row, 0) == rt::dw::RowStatus::DataModified;
        const rt::Value ownKey =
            stored ? dw.GetItem(row, t.codeColumn, rt::dw::Buffer::Primary, true) : rt::Value::null(rt::Kind::String);
        auto others = [&](const std::string& column, const rt::Value& v) {
            rt::Value n = rt::Value::null(rt::Kind::Long);
            tx.selectInto("select count(*) from " + t.table + " where \"" + column + "\" = ? and (? is null or \"" +
                              t.codeColumn + "\" <> ?)",
                          {&n}, {v, ownKey, ownKey});
            return n.isNull() ? 0L : n.toLong();
        };
        if (others(t.codeColumn, code) > 0) {
            rt::messageBox("提示", t.codeTaken, rt::Icon::Information, rt::Buttons::OK);
            dw.setFocus();
            return -1;
        }
        if (others(t.nameColumn, name) > 0) {
            rt::messageBox("提示", t.nameTaken, rt::Icon::Information, rt::Buttons::OK);
            dw.setFocus();
            return -1;
        }
    }
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok() || dw.Update() != 1 || unit.commit() != 0) {
        unit.rollback();
        if (!t.failed.empty()) rt::messageBox(t.failedTitle, t.failed, rt::Icon::Information, rt::Buttons::OK);
        return -1;
    }
    rt::messageBox("数据", "数据保存成功！", rt::Icon::Information, rt::Buttons::OK);
    return 1;
}

void deleteAskedRow(rt::dw::DataWindow& dw) {
    const long row = dw.GetRow();
    if (rt::messageBox("注意", "是否真的删除当前行数据？", rt::Icon::Question, rt::Buttons::YesNo, 1) == 1 && row > 0) {
        rt::sql::UnitOfWork unit(*corefun::SQLCA());
        dw.DeleteRow(row);
        if (unit.ok() && dw.Update(true, false) == 1 && unit.commit() == 0) dw.ResetUpdate();
        else unit.rollback();
    }
    dw.SetTransObject(corefun::SQLCA());
    dw.Retrieve();
}

}  // namespace inventory
