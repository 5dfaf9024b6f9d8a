#include "sysmanager/w_operation_turn.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/cash_records.h"
#include "widgets/grid_definition.h"
#include "tableservice/w_user_change_turn_yajin.h"
#include "toolbar/w_main.h"
#include "runtime/dw/datawindow.h"
#include "widgets/print_services.h"

namespace sysmanager {

namespace {

using widgets::GridColumn;

void registerPrint() {
    widgets::ensureDefinition(
        "d_shift_print",
        widgets::gridDefinition(
            {GridColumn("operator_id", "char(20)", "operator_id", "交班人", 300),
             GridColumn("successor_id", "char(20)", "successor_id", "接班人", 300),
             GridColumn("handover_time", "datetime", "handover_time", "交班时间", 500),
             GridColumn("cash_on_hand", "decimal(2)", "cash_on_hand", "在手款", 300, false, false, "0.00"),
             GridColumn("deposit", "decimal(2)", "deposit", "押金", 300, false, false, "0.00"),
             GridColumn("handover_amount", "decimal(2)", "handover_amount", "交班金额", 300, false, false, "0.00"),
             GridColumn("cash_after", "decimal(2)", "cash_after", "交班后在手款", 300, false, false, "0.00")},
            "select operator_id, successor_id, handover_time, cash_on_hand, deposit, handover_amount, cash_after "
            "from shift where id = :id",
            "((\"id\", number))"));
}

}  // namespace

w_operation_turn::w_operation_turn() : w_cash_form("操作员交班", false) {
    declareClass("w_operation_turn");
    registerPrint();
    st_3->setText("接班人：");
    st_4->setText("接班人密码：");
    nameAmount("交班金额");
    st_8->setText("交班后在手款：");
    // The hand-over offers the whole cash on hand, leaving nothing after it.
    on("open", [this](rt::EventArgs&) {
        sle_5->setText(sle_4->text());
        sle_6->setText("0.00");
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        handOver();
        return 0L;
    });
}

bool w_operation_turn::offers(const std::string& user) const {
    return toolbar::operatorAdmission(user) == toolbar::OperatorAdmission::Admitted;
}

void w_operation_turn::handOver() {
    const std::string successor = ddlb_1->text();
    if (successor.empty()) {
        rt::messageBox("提示", "请选择接班人.", rt::Icon::Information, rt::Buttons::OK, 1);
        ddlb_1->setFocus();
        return;
    }
    if (sle_3->text().empty()) {
        rt::messageBox("提示", "请输入接班人密码.", rt::Icon::Information, rt::Buttons::OK, 1);
        sle_3->setFocus();
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::Value stored = rt::Value::null(rt::Kind::String);
    tx.selectInto("select u_password from app_user where u_id = ?", {&stored}, {rt::Value(successor)});
    // A successor without a password cannot take over, whatever is typed.
    if (stored.isNull() || stored.toString().empty() || !rt::verifyPassword(sle_3->text(), stored)) {
        rt::messageBox("提示", "接班人密码不对,不能接班!", rt::Icon::Information, rt::Buttons::OK, 1);
        sle_3->setFocus();
        return;
    }
    // A check that cannot be made refuses the hand-over: the successor may be on duty already.
    auto refuse = [&] {
        rt::messageBox("错误", kHandOverFailed + corefun::dbFailureText(tx), rt::Icon::StopSign, rt::Buttons::OK);
    };
    rt::Value onDuty = rt::Value(0L);
    if (tx.selectInto("select count(*) from app_user where u_id = ? and on_duty = '1'", {&onDuty},
                      {rt::Value(successor)}) != 0)
        return refuse();
    if (!onDuty.isNull() && onDuty.toLong() > 0) {
        rt::messageBox("提示", "该接班人正当班,没有做交班处理,不能再接班!", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // Only a user who may log in takes over, and the frame ends the program for an operator without rights
    // rows: nothing is written for such a successor.
    if (const toolbar::OperatorAdmission a = toolbar::operatorAdmission(successor);
        a != toolbar::OperatorAdmission::Admitted) {
        rt::messageBox("提示", a == toolbar::OperatorAdmission::NoPermission ? kSuccessorWithoutPermission
                                                                            : kSuccessorWithoutRights,
                       rt::Icon::Information, rt::Buttons::OK, 1);
        ddlb_1->setFocus();
        return;
    }
    // What is handed over leaves the outgoing operator's cash: never below zero, never more than he holds.
    if (!amountPasses()) return;
    const std::optional<rt::Decimal> handed = amountTyped();
    if (handed && handed->sign() > 0 && *handed > cashShown()) {
        rt::messageBox("提示", kHandOverAboveCash, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_5->setFocus();
        return;
    }
    rt::openWithParm("w_user_change_turn_yajin", rt::Parm());
    const std::optional<rt::Decimal> deposit = tableservice::depositAnswer();
    if (!deposit) return;
    // The outgoing operator's other windows close first, each asking for what it holds unsaved; one he
    // keeps open keeps the shift his, with nothing written.
    auto* frame = dynamic_cast<toolbar::w_main*>(rt::app().findWindow("w_main"));
    if (frame && !frame->wf_close_operator_windows(this)) return;
    // The hand-over's time is the server's: without it the shift would be stored at 1900-01-01.
    const std::optional<rt::DateTime> clock = corefun::serverDateTime();
    if (!clock) return refuse();
    const rt::DateTime when = *clock;
    const std::string outgoing = sle_1->text();

    rt::sql::UnitOfWork unit(tx);
    auto fail = [&] { corefun::failUnit(unit, "错误", kHandOverFailed); };
    if (!unit.ok()) return fail();
    // The amount was checked against the cash shown: the shift row is written only while that is still the
    // cash on hand (the same cash handed in meanwhile would be counted twice).
    long long id = 0;
    rt::Decimal now(0);
    const CashWrite written = writeShiftRow(tx, outgoing, successor, when, amountTyped(), *deposit, cashShown(), &id, &now);
    if (written == CashWrite::CashChanged) return refuseChangedCash(unit, now);
    if (written != CashWrite::Done) return fail();
    const rt::Value shiftId = rt::Value(id);
    // The outgoing operator's mark ends (his row must be there); the successor's begins.
    if (tx.execute("update app_user set on_duty = null where u_id = ?", {rt::Value(outgoing)}) != 0) {
        if (tx.SQLCode == 100) tx.SQLErrText = "用户 " + outgoing + " 不存在";
        return fail();
    }
    if (tx.execute("update app_user set on_duty = '1' where u_id = ?", {rt::Value(successor)}) == -1) return fail();
    if (unit.commit() != 0) return fail();

    // The successor is the operator from now on, with his own rights; the run's store code stays the
    // outgoing operator's (the code new users are given).
    corefun::becomeOperator(tx, successor, stored.toString(), outgoing);
    if (frame) frame->wf_reapply_rights();
    // A second hand-over from this window would mix the outgoing operator with the new one.
    cb_1->setEnabled(false);

    rt::messageBox("提示", "用户已交班当前用户[" + corefun::globals().gs_operator_name + "].", rt::Icon::Information,
                   rt::Buttons::OK, 1);
    if (rt::messageBox("提示", "是否打印交班金额?", rt::Icon::Question, rt::Buttons::YesNo, 1) == 1) {
        rt::dw::DataStore print("d_shift_print");
        print.SetTransObject(&tx);
        if (print.Retrieve({shiftId}) > 0) widgets::printGridTelling(print);
    }
}

}  // namespace sysmanager
