// The check-out of one occupied table: the guest tree of its bill group, the bill lines and totals, the
// payment boxes, the check-out type, and the three check-outs (ordinary, joint, member card). Opened with
// the table number as its text parameter; stays open after each check-out.
#pragma once

#include <optional>
#include <string>

#include "corefun/window_utils.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"
#include "tableservice/checkout_closing.h"
#include "tableservice/checkout_service.h"

namespace tableservice {

class w_customer_tale_check_out_leave1 : public rt::Window {
public:
    w_customer_tale_check_out_leave1();

    // Controls in declaration order.
    rt::SingleLineEdit* sle_1;  // remark
    rt::EditMask* em_6;         // guest payment
    rt::RadioButton *rb_5, *rb_4, *rb_3, *rb_2, *rb_1;  // 退单 免费 挂帐 签单 现金
    rt::CommandButton *cb_1, *cb_2, *cb_3, *cb_4, *cb_5;  // captions: number, -, table, -, total
    rt::dw::DataWindow* dw_1;   // the group's bill lines
    rt::CommandButton* cb_12;
    rt::EditMask* em_2;         // amount received
    rt::CommandButton* cb_15;
    rt::EditMask* em_4;         // amount due
    rt::CommandButton *cb_16, *cb_17;
    rt::CommandButton* cb_18;   // joint check-out (F9)
    rt::CommandButton* cb_19;   // member-card check-out (F7)
    rt::CommandButton* cb_20;   // ordinary check-out (F3)
    rt::CommandButton* cb_21;   // close (F4)
    rt::CommandButton *cb_22, *cb_25;
    rt::TreeView* tv_1;         // guest tree
    rt::GroupBox *gb_1, *gb_3, *gb_5;
    rt::dw::DataWindow* dw_2;   // the group's tables for the tree
    rt::dw::DataWindow* dw_3;
    rt::CommandButton* cb_23;
    rt::TreeView* tv_2;
    rt::dw::DataWindow* dw_4;   // the group's bill records
    rt::dw::DataWindow* dw_5;   // printable bill
    rt::EditMask* em_7;         // change; function keys
    rt::CommandButton* cb_14;
    rt::SingleLineEdit* sle_3;
    rt::dw::DataWindow* dw_6;
    rt::GroupBox *gb_4, *gb_2, *gb_6;

    // Instance variables.
    std::string is_table_no;
    std::string is_master_table;
    std::string is_checkout_table;
    std::string is_checkout_type = "现金";
    std::string is_credit_unit;
    rt::Value id_total = rt::Value(rt::Decimal(0));  // null once a line has no amount
    rt::Decimal id_discount;                          // tenths; 0 = none
    long il_handle = 0;

    // Window functions.
    void wf_fill_group_tree();
    void wf_show_total();

private:
    void openWindow();
    void selectItem(long handle);
    void paymentChanged();
    void wholeMoneySelection();
    void functionKeys();
    void pressButton(rt::CommandButton& b);
    void ordinaryCheckout();
    void cardOrJointCheckout(CheckoutKind kind);
    // The amounts of the payment boxes; a box that holds no amount is refused with a message: nullopt.
    std::optional<CheckoutPayment> typedAmounts();
    // Settles the lines and bills shown as `table`'s check-out through the check-out service and shows the
    // outcome; `done`, when given, is told once it is stored.
    bool settleShown(const std::string& table, const CheckoutPayment& p, const char* done);
    void setAmountTexts(const rt::Value& due);
    // The check-out type of the radio button checked.
    std::string checkedType() const;
    // The group's lines, bills and amounts read again after the closing found them changed.
    void rereadBill();
    void setPresetPayment(const std::string& text);
    std::string filterOfGroup(const std::string& table, const std::string& head) const;
    std::string groupHeadOf(const std::string& table) const;
    std::string readRule(const char* column) const;
    bool askPassword(const char* prompt, bool withParm);
    // True when `table` has an open bill to settle; otherwise says why (or that the read failed): false.
    bool hasBillToSettle(const std::string& table);

    bool busy_ = false;  // a check-out is running: a second press does nothing
};

inline constexpr const char* kNoGuest = "无在店宾客";
inline constexpr const char* kCheckoutFailure = "结帐发生错误,错误原因";
inline constexpr const char* kPrintQuestion = "结帐成功，是否打印结帐单?";
inline constexpr const char* kRemarkRequired = "免费和退单操作必须填写备注!";
inline constexpr const char* kCreditUnitRequired = "挂帐结帐,请输挂帐单位.";
inline constexpr const char* kJointNotCash = "联合结帐，结帐类型必须为现金结账!";
inline constexpr const char* kMemberNotCash = "会员结帐，结帐类型必须为现金结账!";
inline constexpr const char* kAmountUnreadable = "无效,请重新输入.";  // after the amount's name

// The prompts that guard the special check-out types.
inline constexpr const char* kPromptSigned = "w_customer_exit_passord";          // 签单
inline constexpr const char* kPromptFree = "w_customer_free_passord";            // 免费
inline constexpr const char* kPromptOnAccount = "w_customer_signature_passord";  // 挂帐
inline constexpr const char* kPromptCancel = "w_customer_write_password";        // 退单

// A decimal as the totals show it ("#####.00") and as plain text.
std::string moneyText(const rt::Decimal& d);
std::string plainMoney(const rt::Decimal& d);
using corefun::selectWholeMoney;
// The amounts the cashier types at a check-out (实收金额, 宾客支付, 找零) are money as the desk's amount boxes
// take it: refused as they are left, by their captions, while out of that range.
void givePaymentMeanings(rt::EditMask& received, rt::EditMask& paid, rt::EditMask& change);

}  // namespace tableservice
