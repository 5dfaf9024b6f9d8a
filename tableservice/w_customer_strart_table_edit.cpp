/*
 * Edits the registration of a bill that is already open. openDialog takes the table number from
 * the message, reads the bill row and fills the form; ok writes the guests and the remark back
 * under the table number held in sle_2, in one unit of work, then closes the window and reloads
 * the board.
 */
#include "tableservice/w_customer_strart_table_edit.h"

#include "corefun/figure_meanings.h"
#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/board_link.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

w_customer_strart_table_edit::w_customer_strart_table_edit() : w_bill_form("包厢类型：", "主单餐台：") {
    declareClass("w_customer_strart_table_edit");
    setTitle("修改登记");
    sle_2->setTabOrder(5);
    em_1->setDisplayOnly(true);
    ddlb_1->setEnabled(false);
}

void w_customer_strart_table_edit::openDialog() {
    rt::sql::Transaction& tx = sqlca();
    const std::string table = rt::message().stringParm;
    sle_2->setText(table);
    rt::Value room = rt::Value(std::string()), fee = rt::Value::null(rt::Kind::Decimal),
              guests = rt::Value::null(rt::Kind::Long), waiter = rt::Value(std::string()),
              remark = rt::Value(std::string());
    tx.selectInto("select 包厢类型, 初始消费, 宾客人数, 服务员, 备注 from bill where 主单餐台 = ?",
                  {&room, &fee, &guests, &waiter, &remark}, {rt::Value(table)});
    // A fee of 50 shows as 50.00; a null column shows as an empty field, here and below.
    em_1->setText(fee.isNull() ? std::string() : rt::formatDecimal(fee.toDecimal(), "####0.00"));
    sle_1->setText(room.isNull() ? std::string() : room.toString());
    em_2->setText(guests.isNull() ? std::string() : guests.toString());
    mle_1->setText(remark.isNull() ? std::string() : remark.toString());

    fillWaiters(tx);
    const std::string entry = waiter.isNull() ? std::string() : waiter.toString();
    ddlb_1->setText(entry);
    // The comparison with the whole entry keeps a looser match by findItem from selecting another
    // waiter; the name read from the bill stays shown through setText either way.
    if (int i = ddlb_1->findItem(entry); !entry.empty() && i > 0 && ddlb_1->item(i) == entry) ddlb_1->selectItem(i);
}

void w_customer_strart_table_edit::ok() {
    if (!corefun::fieldsPass({em_2})) return;
    rt::sql::Transaction& tx = sqlca();
    const double guests = rt::toDouble(em_2->text());
    if (sle_2->text().empty()) {
        rt::messageBox("提醒", "主单不能为空");
        return;
    }
    rt::sql::UnitOfWork unit(tx);
    if (unit.ok())
        tx.execute("update bill set 宾客人数 = ?, 备注 = ? where 主单餐台 = ?",
                   {rt::Value(guests), rt::Value(mle_1->text()), rt::Value(sle_2->text())});
    // A unit that did not begin skipped the update, so unit.ok() is tested again here: SQLCode
    // then says nothing about this update.
    if (!unit.ok() || tx.SQLCode != 0) return reportDbFailure(unit, "错误", "顾客开单信息修改发生错误,错误原因:");
    if (unit.commit() != 0) return reportDbFailure(unit, "错误", "顾客开单发生错误,错误原因:");
    rt::messageBox("提示", "信息修改成功.");
    rt::close(*this);
    refreshBoardAsFiltered();
}

}  // namespace tableservice
