/*
 * Asks for the password of one operation and closes with the answer "ok" only after the typed text
 * has been verified against the stored value. The constructor fixes the column to read and hands
 * check() to the base dialog as its OK action. check() refuses an empty entry, reads the column,
 * refuses an unset password and then verifies. Each refusal returns without closing, so the user
 * can try again or cancel.
 */
#include "tableservice/w_operation_password_prompt.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"

namespace tableservice {

w_operation_password_prompt::w_operation_password_prompt(std::string column, std::string notSetMessage,
                                                         bool enterPressesOk)
    : w_prompt_dialog("密码验证"), column_(std::move(column)), notSet_(std::move(notSetMessage)) {
    declareClass("w_operation_password_prompt");

    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("请输入操作密码：");
    st_1->move(60, 60);
    st_1->resize(1100, 70);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setPassword(true);
    sle_1->setTabOrder(10);
    sle_1->move(60, 150);
    sle_1->resize(1150, 90);
    // The field must exist before this call, because the Enter handler is attached to it. With
    // enterPressesOk false, Enter in the field does not run check().
    addButtons(*sle_1, [this] { check(); }, enterPressesOk);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        sle_1->setFocus();
        return 0L;
    });
}

void w_operation_password_prompt::check() {
    const std::string typed = sle_1->text();
    if (typed.empty()) {
        rt::messageBox("提示", kPasswordEmpty, rt::Icon::Question, rt::Buttons::OK);
        sle_1->setFocus();
        return;
    }
    // One password per operation, kept by the desk (no key): a missing row, a null or an empty value mean
    // "not set"; there is no built-in password to fall back on. A read that fails refuses with its reason.
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (rt::sql::Transaction* tx = corefun::SQLCA()) {
        // A column name cannot be a bound parameter, so it is joined into the statement. The
        // constructor's argument must therefore be a plain column name without quotes.
        const std::string sql = "select \"" + column_ + "\" from operation_password";
        const int rc = tx->selectInto(sql, {&stored});
        if (rc == -1) {
            rt::messageBox("错误", "读取操作密码失败,错误原因:" + corefun::dbFailureText(*tx), rt::Icon::StopSign,
                           rt::Buttons::OK);
            return;
        }
        // A result that is neither 0 nor -1, such as no row, is turned back into null, so it ends
        // in the "not set" branch below.
        if (rc != 0) stored = rt::Value::null(rt::Kind::String);
    }
    if (stored.isNull() || stored.toString().empty()) {
        rt::messageBox("提示", notSet_, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    // Without a transaction `stored` is still null and the branch above has already returned. The
    // test here guards the dereference that follows.
    if (!corefun::SQLCA() ||
        !rt::verifyAndUpgradePassword(*corefun::SQLCA(), typed, stored, {"operation_password", column_, "", rt::Value()})) {
        rt::messageBox("提示", kPasswordWrong, rt::Icon::Question, rt::Buttons::OK);
        sle_1->setFocus();
        sle_1->selectText(1, static_cast<int>(rt::len(sle_1->text())));
        return;
    }
    rt::closeWithReturn(*this, rt::Parm("ok"));
}

}  // namespace tableservice
