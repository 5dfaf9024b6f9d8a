#include "tableservice/w_customer_member_password.h"

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"

namespace tableservice {

w_customer_member_password::w_customer_member_password() {
    declareClass("w_customer_member_password");
    setTitle("会员密码");
    setWindowType(rt::WindowType::Response);
    setWidth(1300);
    setHeight(520);

    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("会员密码：");
    cb_1->move(60, 60);
    cb_1->resize(500, 80);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setPassword(true);
    sle_1->setTabOrder(10);
    sle_1->move(60, 160);
    sle_1->resize(1150, 90);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("确定");
    cb_2->setTabOrder(20);
    cb_2->move(400, 300);
    cb_2->resize(350, 100);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("取消");
    cb_3->setCancel(true);
    cb_3->setTabOrder(30);
    cb_3->move(820, 300);
    cb_3->resize(350, 100);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        is_card_no = rt::message().stringParm;
        sle_1->setFocus();
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_2->setFocus();
        cb_2->triggerEvent("clicked");
        return 1L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        check();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_member_password::check() {
    const std::string typed = sle_1->text();
    if (typed.empty()) {
        rt::messageBox("提示", kMemberPasswordEmpty, rt::Icon::Question, rt::Buttons::OK);
        return;
    }
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (rt::sql::Transaction* tx = corefun::SQLCA()) {
        if (tx->selectInto("select \"卡密码\" from member_card where \"会员卡号\" = ?", {&stored},
                           {rt::Value(is_card_no)}) != 0)
            stored = rt::Value::null(rt::Kind::String);
    }
    // No card, no stored password (null or empty) and a failed read are refused like a wrong password.
    const bool confirmed = !stored.isNull() && !stored.toString().empty() && rt::verifyPassword(typed, stored);
    if (!confirmed) {
        sle_1->setFocus();
        sle_1->selectText(1, static_cast<int>(rt::len(sle_1->text())));
        rt::messageBox("提示", kMemberPasswordWrong, rt::Icon::Question, rt::Buttons::OK);
        return;
    }
    rt::closeWithReturn(*this, rt::Parm("ok"));
}

}  // namespace tableservice
