#include "tableservice/w_customer_strart_table.h"

#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/board_link.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

namespace {
constexpr const char* kOpenFailure = "顾客开单发生错误,错误原因:";
}

w_customer_strart_table::w_customer_strart_table() : w_bill_form("餐台名称：", "餐台编号：") {
    declareClass("w_customer_strart_table");
    setTitle("顾客开单");
    sle_2->setDisplayOnly(true);
    em_1->setTabOrder(10);
    ddlb_1->setTabOrder(30);
    cbx_1 = add<rt::CheckBox>("cbx_1");
    cbx_1->setText("开单后增加消费");
    cbx_1->setTabOrder(50);
    cbx_1->move(420, 1060);
    cbx_1->resize(800, 80);
}

void w_customer_strart_table::openDialog() { openOn(rt::message().stringParm); }

void w_customer_strart_table::openOn(const std::string& table) {
    rt::sql::Transaction& tx = sqlca();
    is_table_no = table;
    sle_2->setText(is_table_no);

    rt::Value name = rt::Value::null(rt::Kind::String);
    tx.selectInto("select 餐台名称 from dining_table where 餐台编号 = ?", {&name}, {rt::Value(is_table_no)});
    sle_1->setText(name.isNull() ? std::string() : name.toString());

    rt::Value fee = rt::Value(rt::Decimal(0));
    tx.selectInto("select 初始费用 from dining_table where 餐台编号 = ?", {&fee}, {rt::Value(is_table_no)});
    idb_initial_fee = fee.isNull() ? rt::Decimal(0) : fee.toDecimal();
    em_1->setText(rt::formatDecimal(idb_initial_fee, "####0.00"));

    fillWaiters(tx);
    ddlb_1->setText(ddlb_1->totalItems() > 0 ? ddlb_1->item(1) : std::string());
    if (ddlb_1->totalItems() > 0) ddlb_1->selectItem(1);
}

void w_customer_strart_table::ok() {
    if (!corefun::fieldsPass({em_1, em_2})) return;
    rt::sql::Transaction& tx = sqlca();
    const double guests = rt::toDouble(em_2->text());
    const rt::Value opened = rt::Value(corefun::f_getdatetime());
    const std::string table = sle_2->text();
    const rt::Decimal fee = rt::toDec(em_1->text());
    const std::string& op = corefun::globals().gs_operator_name;

    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { reportDbFailure(unit, "错误", kOpenFailure); };
    if (!unit.ok()) return fail();
    if (!writeWithBill(tx)) return fail();
    // The bill heads its own group: its own number in both group columns.
    tx.execute(
        "insert into bill (主单餐台, 餐台类型, 初始消费, 宾客人数, 服务员, 备注, 开台时间, 操作员, 包厢类型) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, (select 包厢类型 from dining_table where 餐台编号 = ?))",
        {rt::Value(table), rt::Value(table), rt::Value(fee), rt::Value(guests), rt::Value(ddlb_1->text()),
         rt::Value(mle_1->text()), opened, rt::Value(op), rt::Value(table)});
    if (tx.SQLCode != 0) return fail();

    // The fee the bill is opened with is charged by its line: a fee typed over a table's 0 is charged too (the
    // check-out totals the lines, so without one the bill's fee would never be paid).
    if (idb_initial_fee > rt::Decimal(0) || fee > rt::Decimal(0)) {
        tx.execute(
            "insert into bill_item (餐台编号, 主单餐台, 单价, 总金, 消费开始时间, 操作员, 消费项目, 数量, 餐台类型, "
            "包厢类型) values (?, ?, ?, ?, ?, ?, '包厢费', 1, ?, (select 包厢类型 from dining_table where 餐台编号 = ?))",
            {rt::Value(table), rt::Value(table), rt::Value(fee), rt::Value(fee), opened, rt::Value(op),
             rt::Value(table), rt::Value(table)});
        if (tx.SQLCode != 0) return fail();
    }

    tx.execute("update dining_table set 餐台状态 = '占用' where 餐台编号 = ?", {rt::Value(is_table_no)});
    if (tx.SQLCode != 0) return fail();

    // The waiter's service row; its failure does not hold the opening back.
    tx.execute("insert into table_service (服务员, 餐台编号, 开始时间) values (?, ?, ?)",
               {rt::Value(ddlb_1->text()), rt::Value(is_table_no), opened});

    if (unit.commit() != 0) return fail();

    // The follow-on window takes this dialog's own table: the board's selection may have been emptied by a
    // refresh meanwhile.
    if (cbx_1->checked()) rt::openWithParm("w_customer_strart_sale", rt::Parm(is_table_no));
    rt::close(*this);
    refreshBoardAsFiltered();
}

}  // namespace tableservice
