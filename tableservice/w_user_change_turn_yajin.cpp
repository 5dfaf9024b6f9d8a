#include "tableservice/w_user_change_turn_yajin.h"

#include "corefun/figure_meanings.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"

namespace tableservice {

w_user_change_turn_yajin::w_user_change_turn_yajin() : w_prompt_dialog("交班押金") {
    declareClass("w_user_change_turn_yajin");
    setCenter(true);

    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("押金：");
    cb_1->move(60, 80);
    cb_1->resize(300, 90);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask("#########0.00", rt::EditMask::MaskType::Decimal);
    em_1->setTabOrder(10);
    em_1->move(400, 80);
    em_1->resize(800, 90);
    // The deposit's own bound, told as the field is left and again by 确定.
    corefun::giveBound(*em_1, "押金", [](const rt::Value& v) {
        return !v.isNull() && v.toDecimal().isNegative() ? std::string(kNegativeDeposit) : std::string();
    });
    addButtons(*em_1, [this] { accept(); });

    on("open", [this](rt::EventArgs&) {
        em_1->setFocus();
        return 0L;
    });
}

void w_user_change_turn_yajin::accept() {
    // A deposit is money handed over with the shift: never less than nothing.
    if (!corefun::fieldsPass({em_1})) return;
    const rt::Decimal amount = rt::toDec(em_1->text());
    rt::closeWithReturn(*this, rt::Parm(amount.toDouble()));
    rt::message().powerObjectParm = amount;
}

std::optional<rt::Decimal> depositAnswer(const rt::Message& m) {
    if (const rt::Decimal* d = m.valueAs<rt::Decimal>()) return *d;
    return std::nullopt;
}

}  // namespace tableservice
