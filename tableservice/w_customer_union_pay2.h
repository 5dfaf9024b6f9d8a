// Member-card payment of a bill. Opened modally with the amount due as its number parameter. The card number
// is checked (length, existence, state "启用"), then the card password (a card without a password cannot
// pay), the balance against the full amount and the discount rate of the card's type (0 < rate <= 1). The
// payment row, the points it earns and the charge of the card are written together; answers the payment
// number as text, or "0" when nothing was paid.
//
// The card that passed the checks is the card charged: typing another number disables the password entry
// until the new number passes the checks. Opened by the check-out with a `PaymentRequest`, it writes nothing
// and answers the checked `MemberPayment` as its value: the check-out writes the payment and the card charge
// in the one unit that closes the bill, after the window has closed.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"
#include "tableservice/desk_payment.h"

namespace rt::sql {
class UnitOfWork;
}

namespace tableservice {

class w_customer_union_pay2 : public rt::Window {
public:
    w_customer_union_pay2();

    rt::SingleLineEdit* sle_1;  // card number
    rt::SingleLineEdit* sle_2;  // card password (masked)
    rt::dw::DataWindow* dw_1;   // the member's card record, read only
    rt::EditMask* em_1;         // amount to pay
    rt::EditMask* em_2;
    rt::CommandButton* cb_5;    // pay
    rt::CommandButton* cb_6;    // cancel
    rt::CommandButton *cb_1, *cb_2, *cb_3, *cb_4;
    rt::StaticText *st_1, *st_2;
    rt::GroupBox *gb_1, *gb_2, *gb_3, *gb_4;

    void checkCard();
    void pay();

    // Kept for the window's life.
    std::string is_card_no;        // the card that passed the checks ("" while none has)
    std::string is_card_state;
    rt::Decimal idc_discounted;    // the amount after the card type's rate
    rt::Decimal idc_points;        // the points award of the payment

private:
    void answer(const std::string& text);
    bool answered_ = false;
    bool gatherOnly_ = false;  // opened by the check-out: answer the payment, write nothing
};

// Ends a member-card payment that did not get through: rolls the unit back, then says why (the balance,
// the card's state or its password changed since the checks; else the database's error after the prefix).
void failMemberPayment(rt::sql::UnitOfWork& unit, MemberPaid paid, const char* failurePrefix);
// Says why a card refused a payment after its checks (Short, NotInUse, PasswordWrong).
void showCardRefusal(MemberPaid paid);

inline constexpr const char* kCardLengthWrong = "卡号位数不正确";
inline constexpr const char* kCardMissing = "卡号不存在，请发行后再用";
inline constexpr const char* kCardNotInUse = "卡目前没有正常使用，请检查状态后再试";
inline constexpr const char* kCardPasswordWrong = "密码错误!";
inline constexpr const char* kCardBalanceShort = "卡余额不足，不能消费！";
inline constexpr const char* kCardRateWrong =
    "会员卡设置里面折扣设置错误，折扣率只能小于1，比如0.95这样格式!";
inline constexpr const char* kMemberPaymentError = "会员卡结账发生错误,错误原因";
inline constexpr const char* kMemberPaymentDone = "会员卡结账成功！";

}  // namespace tableservice
