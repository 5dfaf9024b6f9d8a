/*
 * Builds a popup with one masked edit under a prompt, then fills that edit from the opening
 * parameter.
 */
#include "card/w_member_password_check.h"

#include "runtime/core/application.h"

namespace card {

w_member_password_check::w_member_password_check() {
    declareClass("w_member_password_check");
    setTitle("会员卡密码");
    setWindowType(rt::WindowType::Popup);
    setWidth(1400);
    setHeight(600);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setPassword(true);
    sle_1->move(500, 200);
    sle_1->resize(800, 90);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("请输入会员卡密码");
    st_2->move(100, 60);
    st_2->resize(1200, 70);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("密码：");
    st_1->move(100, 210);
    st_1->resize(380, 70);
    on("open", [this](rt::EventArgs&) {
        // The parameter is copied into is_parm when the window opens, so later changes to the
        // shared message leave it alone.
        is_parm = rt::message().stringParm;
        sle_1->setText(is_parm);
        return 0L;
    });
}

}  // namespace card
