#include "tableservice/w_user_change_turn_yajin.h"

#include "runtime/core/system.h"
#include "runtime/sys/format.h"

namespace tableservice {

w_user_change_turn_yajin::w_user_change_turn_yajin() {
    declareClass("w_user_change_turn_yajin");
    setTitle("交班押金");
    setWindowType(rt::WindowType::Response);
    setCenter(true);
    setWidth(1300);
    setHeight(520);

    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("押金：");
    cb_1->move(60, 80);
    cb_1->resize(300, 90);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask("#########0.00", rt::EditMask::MaskType::Decimal);
    em_1->setTabOrder(10);
    em_1->move(400, 80);
    em_1->resize(800, 90);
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
        em_1->setFocus();
        return 0L;
    });
    em_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_2->setFocus();
        cb_2->triggerEvent("clicked");
        return 1L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        accept();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_user_change_turn_yajin::accept() {
    const rt::Decimal amount = rt::toDec(em_1->text());
    rt::closeWithReturn(*this, rt::Parm(amount.toDouble()));
    rt::message().powerObjectParm = amount;
}

std::optional<rt::Decimal> depositAnswer(const rt::Message& m) {
    if (const rt::Decimal* d = m.valueAs<rt::Decimal>()) return *d;
    return std::nullopt;
}

}  // namespace tableservice
