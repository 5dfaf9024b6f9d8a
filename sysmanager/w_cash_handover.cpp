#include "sysmanager/w_cash_handover.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/datetime.h"
#include "sysmanager/cash_form_helpers.h"
#include "sysmanager/cash_records.h"

namespace sysmanager {

// Cash is handed in and out to the cent: every amount is checked against the cash on hand as held.
w_cash_handover::w_cash_handover(const std::string& title, const char* kind, bool adds)
    : w_cash_form(title, adds), kind_(kind) {
    cb_1->on("clicked", [this](rt::EventArgs&) {
        confirm();
        return 0L;
    });
}

void w_cash_handover::confirm() {
    const std::string account = trimmed(ddlb_1->text());
    // Refused with a word naming the field: a silent confirm reads as a hand-in that did not work.
    if (account.empty()) {
        rt::messageBox("提示", "请选择对方账号!", rt::Icon::Exclamation, rt::Buttons::OK, 1);
        ddlb_1->setFocus();
        return;
    }
    const bool operatorOk = rt::verifyPassword(trimmed(sle_2->text()), storedPassword(sle_1->text()));
    const bool accountOk = rt::verifyPassword(trimmed(sle_3->text()), storedPassword(account));
    if (!operatorOk || !accountOk) {
        rt::messageBox("提示", "密码输入不正确!", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    const rt::DateTime when = corefun::recordClock();
    if (!amountPasses()) return;
    const rt::Decimal amount = amountTyped().value_or(rt::Decimal(0)).round(2);
    // A hand-out is limited as a hand-in is, though it adds to the cash.
    if (!amountWithinCash(amount)) {
        sle_5->setFocus();
        return;
    }
    const std::string remark = trimmed(mle_1->text());
    const std::string question = "当班操作员：" + corefun::globals().gs_operator_name + "，上缴账号：" + account +
                                 "，缴款时间：" + when.toString() + "\n上缴款额：￥" + money(amount) +
                                 "元，此次上缴后在手款为：￥" + trimmed(sle_6->text()) +
                                 "元\n以上缴款数据如果正确请按\"是\"完成交接，如果不正确请按\"否\"取消交接！";
    if (rt::messageBox("确定上缴款数目", question, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) return;
    rt::sql::Transaction& tx = corefun::sqlca();
    {
        rt::sql::UnitOfWork unit(tx);
        // The amount was checked against the cash shown: written only while that is still the cash on hand
        // (another window may have handed it in or over meanwhile).
        rt::Decimal now(0);
        const CashWrite written =
            unit.ok() ? writeCashMovement(tx, kind_, corefun::globals().gs_operator_name, account, when, amount, remark,
                                          cashShown(), &now)
                      : CashWrite::Failed;
        if (written == CashWrite::CashChanged) return refuseChangedCash(unit, now);
        if (written != CashWrite::Done || unit.commit() != 0) {
            corefun::failUnitSaying(unit, "提示", "上缴金额失败!", rt::Icon::Information);
            return;
        }
    }
    // The next hand-in of this opening is checked against the cash as it is now, not as it was at opening.
    startNextAmount();
    rt::messageBox("提示", "上缴金额成功!", rt::Icon::Information, rt::Buttons::OK, 1);
}

}  // namespace sysmanager
