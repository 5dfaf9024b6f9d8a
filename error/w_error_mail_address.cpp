/*
 * A modal window with one edit field, used as a question. The static ask() opens it by class name,
 * so the class must be registered, and the buttons hand their answer back through the shared
 * message object.
 */
#include "error/w_error_mail_address.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace error_lib {

w_error_mail_address::w_error_mail_address() {
    declareClass("w_error_mail_address");
    setTitle("邮件地址");
    setWindowType(rt::WindowType::Response);
    resize(1600, 520);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("收件人:");
    st_1->move(40, 60);
    st_1->resize(300, 72);
    sle_address = add<rt::SingleLineEdit>("sle_address");
    sle_address->move(360, 50);
    sle_address->resize(1160, 88);
    sle_address->setTabOrder(10);
    cb_ok = add<rt::CommandButton>("cb_ok");
    cb_ok->setText("确定(&O)");
    cb_ok->move(700, 300);
    cb_ok->resize(360, 100);
    cb_ok->setTabOrder(20);
    cb_ok->setDefault(true);
    cb_cancel = add<rt::CommandButton>("cb_cancel");
    cb_cancel->setText("取消(&C)");
    cb_cancel->move(1120, 300);
    cb_cancel->resize(360, 100);
    cb_cancel->setTabOrder(30);
    cb_cancel->setCancel(true);

    on("open", [this](rt::EventArgs&) {
        sle_address->setFocus();
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        rt::closeWithReturn(*this, rt::Parm(sle_address->text()));
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        rt::closeWithReturn(*this, rt::Parm(std::string()));
        return 0L;
    });
}

std::string w_error_mail_address::ask() {
    // Emptied first, so that closing the window without a button reads as "" and not as a string
    // left by an earlier window. Emptied again afterwards, so the typed text is not taken for
    // another window's parameter.
    rt::message().clear();
    rt::open("w_error_mail_address");
    std::string typed = rt::message().stringParm;
    rt::message().clear();
    return typed;
}

}  // namespace error_lib
