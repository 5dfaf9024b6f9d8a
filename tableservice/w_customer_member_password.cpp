/*
 * Asks for a member card's password and answers "ok" once it is confirmed. The open event keeps
 * the card number, and check(), run from the dialog's buttons, reads that card's stored password
 * and has the password helper compare it with the typed text. A refusal keeps the window open for
 * another try.
 */
#include "tableservice/w_customer_member_password.h"

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"

namespace tableservice {

w_customer_member_password::w_customer_member_password() : w_prompt_dialog("会员密码") {
    declareClass("w_customer_member_password");

    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("会员密码：");
    cb_1->move(60, 60);
    cb_1->resize(500, 80);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setPassword(true);
    sle_1->setTabOrder(10);
    sle_1->move(60, 160);
    sle_1->resize(1150, 90);
    addButtons(*sle_1, [this] { check(); });

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        is_card_no = rt::message().stringParm;
        sle_1->setFocus();
        return 0L;
    });
}

void w_customer_member_password::check() {
    const std::string typed = sle_1->text();
    // An empty entry is turned away before the database is read.
    if (typed.empty()) {
        rt::messageBox("提示", kMemberPasswordEmpty, rt::Icon::Question, rt::Buttons::OK);
        return;
    }
    // Null means no password to compare with; a read that does not answer 0 sets it back to null,
    // which the test below refuses.
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (rt::sql::Transaction* tx = corefun::SQLCA()) {
        if (tx->selectInto("select \"卡密码\" from member_card where \"会员卡号\" = ?", {&stored},
                           {rt::Value(is_card_no)}) != 0)
            stored = rt::Value::null(rt::Kind::String);
    }
    // No card, no stored password (null or empty) and a failed read are refused like a wrong password.
    const bool confirmed = !stored.isNull() && !stored.toString().empty() && corefun::SQLCA() &&
                           rt::verifyAndUpgradePassword(*corefun::SQLCA(), typed, stored,
                                                        {"member_card", "卡密码", "会员卡号", rt::Value(is_card_no)});
    if (!confirmed) {
        // The whole entry is selected, so the next typing replaces the wrong password.
        sle_1->setFocus();
        sle_1->selectText(1, static_cast<int>(rt::len(sle_1->text())));
        rt::messageBox("提示", kMemberPasswordWrong, rt::Icon::Question, rt::Buttons::OK);
        return;
    }
    rt::closeWithReturn(*this, rt::Parm("ok"));
}

}  // namespace tableservice
