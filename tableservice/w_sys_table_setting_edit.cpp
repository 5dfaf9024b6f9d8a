/*
 * Edits an existing dining table, its number included, and carries the change into the records
 * that name the table. It reuses the add window's controls: its own open handler fills them from
 * the row, and its save() runs behind the same button. is_old_table_no keeps the number the window
 * was opened with and is the key for every update, since sle_1 may already hold a new one. All
 * updates share one unit of work, so the table and its bills change together or not at all.
 */
#include "tableservice/w_sys_table_setting_edit.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/board_link.h"

namespace tableservice {

namespace {

constexpr const char* kEditFailed = "修改餐台保存失败,失败原因";

// The records that name a table, each column moved from the old number to the new one.
constexpr const char* kFollowers[] = {
    "update bill set \"主单餐台\" = ? where \"主单餐台\" = ?",
    "update bill set \"餐台类型\" = ? where \"餐台类型\" = ?",
    "update bill_item set \"主单餐台\" = ? where \"主单餐台\" = ?",
    "update bill_item set \"餐台类型\" = ? where \"餐台类型\" = ?",
    "update table_service set \"餐台编号\" = ? where \"餐台编号\" = ?",
    "update reservation set \"spbh\" = ? where \"spbh\" = ?",
};

}  // namespace

w_sys_table_setting_edit::w_sys_table_setting_edit() {
    declareClass("w_sys_table_setting_edit");
    setBannerTitle("餐台信息修改");
    // The open of the add shape loads the room types; this one loads the table after them.
    on("open", [this](rt::EventArgs&) {
        is_old_table_no = rt::message().stringParm;
        rt::Value no = rt::Value(std::string()), type = rt::Value(std::string()), name = rt::Value(std::string()),
                  nature = rt::Value(std::string()), seats = rt::Value(std::string());
        corefun::sqlca().selectInto(
            "select \"餐台编号\", \"包厢类型\", \"餐台名称\", \"餐台性质\", \"容纳人数\" from dining_table where \"餐台编号\" = ?",
            {&no, &type, &name, &nature, &seats}, {rt::Value(is_old_table_no)});
        // A null column is shown as an empty field. On saving, an empty name or seat count becomes
        // null again through the add window's value helpers.
        auto text = [](const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); };
        sle_1->setText(text(no));
        ddlb_1->selectItem(text(type));
        sle_2->setText(text(name));
        ddlb_2->setText(text(nature));
        sle_3->setText(text(seats));
        // Needed a second time, because the add window's open handler runs first and puts its own
        // banner title there.
        setBannerTitle("餐台信息修改");
        return 0L;
    });
}

void w_sys_table_setting_edit::save() {
    ddlb_2->setText(kTableNatureAny);
    if (!corefun::fieldsPass({sle_3})) return;
    const std::string now = sle_1->text();
    if (now.empty()) {
        rt::messageBox("提示", kEnterTableNo, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setFocus();
        return;
    }
    const std::string type = ddlb_1->text();
    if (type.empty()) {
        rt::messageBox("提示", kChooseRoomType, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    // An unchanged number would find the table's own row, so the duplicate test applies only to a
    // rename: A1 kept as A1 skips it, while A1 changed to A2 is refused if A2 exists.
    if (now != is_old_table_no) {
        rt::Value found = rt::Value(std::string());
        tx.selectInto("select \"餐台编号\" from dining_table where \"餐台编号\" = ?", {&found}, {rt::Value(now)});
        if (!found.isNull() && !found.toString().empty()) {
            rt::messageBox("提示", "所要修改的餐台编号已经存在了,请从新输入.", rt::Icon::Information, rt::Buttons::OK, 1);
            sle_1->setFocus();
            return;
        }
    }
    // When the number was not changed, both values are equal and the updates of the other records
    // just write the same number again.
    const rt::Value was(is_old_table_no), to(now);
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误", kEditFailed);
        return;
    }
    // The table itself must be there: a table gone meanwhile is a failure, not a silent no-op.
    if (tx.execute("update dining_table set \"餐台编号\" = ?, \"包厢类型\" = ?, \"餐台名称\" = ?, \"餐台性质\" = ?, "
                   "\"容纳人数\" = ? where \"餐台编号\" = ?",
                   {to, rt::Value(type), tableNameValue(sle_2->text()), rt::Value(ddlb_2->text()),
                    tableSeatsValue(sle_3->text()), was}) != 0) {
        // 100 means that the update matched no row. A reason is put into SQLErrText before
        // failUnit reports the failure.
        if (tx.SQLCode == 100) tx.SQLErrText = "餐台 " + is_old_table_no + " 不存在";
        corefun::failUnit(unit, "错误", kEditFailed);
        return;
    }
    // Only -1 stops the run here, unlike the update above: a table without bills, services or
    // bookings matches no rows, and that is normal. Each statement must take the new number first
    // and the old one second, as they are bound in that order.
    for (const char* sql : kFollowers)
        if (tx.execute(sql, {to, was}) == -1) {
            corefun::failUnit(unit, "错误", kEditFailed);
            return;
        }
    // The bill's lines also carry the room type of their own table.
    if (tx.execute("update bill_item set \"包厢类型\" = ?, \"餐台编号\" = ? where \"餐台编号\" = ?",
                   {rt::Value(type), to, was}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kEditFailed);
        return;
    }
    rt::messageBox("提示", "修改餐台保存成功!", rt::Icon::Information, rt::Buttons::OK, 1);
    // The board is refreshed only once the commit has succeeded, so that it can pick up the
    // changed number.
    refreshBoardAll();
    rt::close(*this);
}

}  // namespace tableservice
