#include "tableservice/w_customer_strart_table_edit.h"

#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/board_link.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

w_customer_strart_table_edit::w_customer_strart_table_edit() {
    declareClass("w_customer_strart_table_edit");
    setTitle("修改登记");
    cb_cancel->setCancel(true);

    auto label = [this](const char* name, const char* text, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->setAlignment(rt::Alignment::Right);
        s->move(40, y + 10);
        s->resize(360, 72);
        return s;
    };
    st_1 = label("st_1", "包厢类型：", 150);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setDisplayOnly(true);
    sle_1->move(420, 150);
    sle_1->resize(600, 88);
    st_2 = label("st_2", "主单餐台：", 260);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setTabOrder(5);
    sle_2->move(420, 260);
    sle_2->resize(600, 88);
    st_4 = label("st_4", "包厢费：", 370);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask("#####.00", rt::EditMask::MaskType::Decimal);
    em_1->setDisplayOnly(true);
    em_1->move(420, 370);
    em_1->resize(600, 88);
    st_5 = label("st_5", "宾客人数：", 480);
    em_2 = add<rt::EditMask>("em_2");
    em_2->setMask("#####", rt::EditMask::MaskType::Numeric);
    em_2->setTabOrder(20);
    em_2->move(420, 480);
    em_2->resize(600, 88);
    st_6 = label("st_6", "服务员：", 590);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->setEnabled(false);
    ddlb_1->move(420, 590);
    ddlb_1->resize(600, 500);
    st_7 = label("st_7", "备注：", 700);
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->setTabOrder(40);
    mle_1->move(420, 700);
    mle_1->resize(1500, 300);

    on("open", [this](rt::EventArgs&) {
        openDialog();
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        ok();
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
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
    em_1->setText(fee.isNull() ? std::string() : rt::formatDecimal(fee.toDecimal(), "#####.00"));
    sle_1->setText(room.isNull() ? std::string() : room.toString());
    em_2->setText(guests.isNull() ? std::string() : guests.toString());
    mle_1->setText(remark.isNull() ? std::string() : remark.toString());

    ddlb_1->reset();
    rt::sql::Cursor waiters = tx.open("select 姓名 from waiter order by 员工编号");
    rt::Value name = rt::Value::null(rt::Kind::String);
    while (waiters.fetchInto({&name}) == 0) ddlb_1->addItem(name.isNull() ? std::string() : name.toString());
    const std::string entry = waiter.isNull() ? std::string() : waiter.toString();
    ddlb_1->setText(entry);
    if (int i = ddlb_1->findItem(entry); !entry.empty() && i > 0 && ddlb_1->item(i) == entry) ddlb_1->selectItem(i);
    waiters.close();
}

void w_customer_strart_table_edit::ok() {
    rt::sql::Transaction& tx = sqlca();
    const double guests = rt::toDouble(em_2->text());
    if (sle_2->text().empty()) {
        rt::messageBox("提醒", "主单不能为空");
        return;
    }
    tx.execute("update bill set 宾客人数 = ?, 备注 = ? where 主单餐台 = ?",
               {rt::Value(guests), rt::Value(mle_1->text()), rt::Value(sle_2->text())});
    if (tx.SQLCode != 0) return reportDbFailure("错误", "顾客开单信息修改发生错误,错误原因:");
    if (tx.commit() != 0) return reportDbFailure("错误", "顾客开单发生错误,错误原因:");
    rt::messageBox("提示", "信息修改成功.");
    rt::close(*this);
    refreshBoardAsFiltered();
}

}  // namespace tableservice
