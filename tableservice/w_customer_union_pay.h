// Joint payment of a bill over up to four ways: two plain ways, a credit card and a savings card. Opened
// modally with the amount due as its number parameter, it writes the payment in a unit of its own and
// answers its number as text, "0" when nothing was paid (cancel, close box, a failed write rolled back).
//
// Opened by the check-out with a `PaymentRequest`, it writes nothing: it answers the checked `JointPayment`
// as its value, which the check-out writes in the one unit that closes the bill (no lock while the
// cashier types). Leaving without a payment answers "0" there too.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/sys/decimal.h"

namespace tableservice {

class w_customer_union_pay : public rt::Window {
public:
    w_customer_union_pay();

    rt::EditMask* em_1;  // amount due
    rt::EditMask* em_2;  // outstanding (zero once covered)
    rt::EditMask* em_7;  // change to give back
    rt::CheckBox* cbx_1;
    rt::EditMask* em_3;  // way 1
    rt::CheckBox* cbx_2;
    rt::EditMask* em_4;  // way 2
    rt::CheckBox* cbx_3;
    rt::EditMask* em_5;  // credit card amount
    rt::SingleLineEdit* sle_1;  // credit card number
    rt::CheckBox* cbx_4;
    rt::EditMask* em_6;  // savings card amount
    rt::SingleLineEdit* sle_2;  // savings card number
    rt::SingleLineEdit* sle_3;  // free text
    rt::CommandButton* cb_7;    // recalculate
    rt::CommandButton* cb_12;   // settle
    rt::CommandButton* cb_13;   // cancel
    rt::CommandButton *cb_1, *cb_2, *cb_3, *cb_4, *cb_5, *cb_6, *cb_8, *cb_9, *cb_10, *cb_11;
    rt::GroupBox *gb_1, *gb_2;

    // Where a recalculation runs: the change field's literal for a short total depends on it.
    enum class Trigger { Way1, OtherWay, Button, Settle };
    void recalculate(Trigger t);
    void settle();

private:
    static rt::Decimal amountOf(const rt::EditMask& e);
    void answer(const std::string& text);

    rt::Decimal idc_due_;
    bool answered_ = false;
    bool gatherOnly_ = false;  // opened by the check-out: answer the payment, write nothing
};

inline constexpr const char* kSavingsCardMissing = "储蓄卡支付请输入储蓄卡卡号";
inline constexpr const char* kCreditCardMissing = "信用卡支付请输入信用卡卡号";
inline constexpr const char* kJointPaymentError = "联合结帐发生错误,错误原因";

}  // namespace tableservice
