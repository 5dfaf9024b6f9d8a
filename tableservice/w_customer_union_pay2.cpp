/*
 * Takes payment of a bill from a member's stored-value card. Enter in the number box runs
 * checkCard, which keeps an accepted number in is_card_no and opens the password box; Enter there,
 * or the settle button, runs pay. pay checks password, balance and rate, asks the cashier, then
 * either hands the gathered MemberPayment to the caller or writes it itself. The two free
 * functions at the end turn a payment that did not get through into a rollback and a message.
 */
#include "tableservice/w_customer_union_pay2.h"

#include "card/card_account.h"
#include "card/card_definitions.h"

#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/desk_payment.h"
#include "tableservice/table_ops_common.h"
#include "runtime/sys/text.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

namespace tableservice {

namespace {

constexpr const char* kAmountFormat = "####0.00";

}  // namespace

w_customer_union_pay2::w_customer_union_pay2() {
    card::registerCardDefinitions();
    declareClass("w_customer_union_pay2");
    setTitle("会员卡结帐");
    setWindowType(rt::WindowType::Response);
    setWidth(2000);
    setHeight(1200);

    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("会员卡");
    gb_1->move(40, 20);
    gb_1->resize(1900, 260);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("卡号：");
    st_1->move(80, 100);
    st_1->resize(200, 70);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(300, 90);
    sle_1->resize(600, 90);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("密码：");
    st_2->move(1000, 100);
    st_2->resize(200, 70);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setPassword(true);
    sle_2->setTabOrder(20);
    sle_2->move(1220, 90);
    sle_2->resize(600, 90);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->setText("会员资料");
    gb_2->move(40, 300);
    gb_2->resize(1900, 400);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(80, 360);
    dw_1->resize(1820, 320);
    dw_1->SetDataObject(card::kMemberCardDataObject);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->setText("消费金额");
    gb_3->move(40, 720);
    gb_3->resize(1900, 200);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask(kAmountFormat, rt::EditMask::MaskType::Decimal);
    em_1->setDisplayOnly(true);
    em_1->move(300, 780);
    em_1->resize(500, 90);
    em_2 = add<rt::EditMask>("em_2");
    em_2->setMask(kAmountFormat, rt::EditMask::MaskType::Decimal);
    em_2->setDisplayOnly(true);
    em_2->setVisible(false);
    em_2->move(1000, 780);
    em_2->resize(500, 90);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->move(40, 940);
    gb_4->resize(1900, 200);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_4 = add<rt::CommandButton>("cb_4");
    for (rt::CommandButton* b : {cb_1, cb_2, cb_3, cb_4}) b->setVisible(false);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("结帐");
    cb_5->setTabOrder(30);
    cb_5->move(900, 990);
    cb_5->resize(400, 110);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("取消");
    cb_6->setCancel(true);
    cb_6->setTabOrder(40);
    cb_6->move(1400, 990);
    cb_6->resize(400, 110);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        // The check-out asks for the payment only; opened with a bare amount the window stores it itself.
        rt::Decimal due;
        // valueAs gives null when the message carries no PaymentRequest. The number parameter is
        // then the amount due, and gatherOnly_ stays false, so pay writes the payment.
        if (const PaymentRequest* r = rt::message().valueAs<PaymentRequest>()) {
            gatherOnly_ = true;
            due = r->due;
        } else {
            due = rt::Decimal::fromDouble(rt::message().doubleParm);
        }
        // The amount lives on only as this text: pay parses em_1 back into a decimal, so nothing
        // beyond the two decimals of the format reaches the payment.
        em_1->setText(rt::formatDecimal(due, kAmountFormat));
        // em_2 is invisible and just mirrors the amount; pay reads em_1.
        em_2->setText(em_1->text());
        dw_1->Modify("datawindow.readonly=yes");
        dw_1->SetTransObject(&sqlca());
        dw_1->Reset();
        // Shows an empty card record until checkCard retrieves the real one.
        dw_1->InsertRow(0);
        dw_1->SetColumn("会员卡号");
        sle_1->setFocus();
        // While the password box is disabled pay returns at once, so the settle button does
        // nothing before a card is accepted.
        sle_2->setEnabled(false);
        return 0L;
    });
    // The fallback "0" depends on answered_, so every path that closes with a result must set it
    // before closing: answer() does, and so does the gathering branch of pay.
    answerZeroUnlessAnswered(*this, answered_);
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        checkCard();
        return 1L;
    });
    // Another card number typed: the password entry waits until that number has passed the checks.
    sle_1->on("editchanged", [this](rt::EventArgs&) {
        // Clearing the number blocks pay by itself, since its guard tests is_card_no as well as
        // the password box. The previous card's record stays on show until the next accepted
        // number is retrieved.
        is_card_no.clear();
        sle_2->setEnabled(false);
        return 0L;
    });
    sle_2->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        pay();
        return 1L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        pay();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        answer("0");
        return 0L;
    });
}

// Tests length, then existence, then state, each refusal ending in a message and an early return.
// A wrong length leaves the typed text for correction, while an unknown or unusable card empties
// the box and takes the focus back to it.
void w_customer_union_pay2::checkCard() {
    rt::sql::Transaction& tx = sqlca();
    const std::string typed = sle_1->text();
    // An empty refusal text means that the number is accepted.
    if (const std::string refused = card::cardNumberRefusal(card::requiredCardLength(tx), typed); !refused.empty()) {
        rt::messageBox("注意", refused, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    rt::Value count = rt::Value(0LL);
    // Counting first tells an unknown card from one in the wrong state: count(*) yields a row even
    // when no card matches, so zero is a plain answer here.
    tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count}, {rt::Value(typed)});
    if (count.toLong() == 0) {
        rt::messageBox("注意", kCardMissing, rt::Icon::Information, rt::Buttons::OK);
        sle_1->setText("");
        sle_1->setFocus();
        return;
    }
    rt::Value state = rt::Value(std::string());
    tx.selectInto("select \"卡状态\" from member_card where \"会员卡号\" = ?", {&state}, {rt::Value(typed)});
    // A null state becomes an empty text, which differs from "启用", so such a card is refused as
    // not in use.
    is_card_state = state.isNull() ? std::string() : state.toString();
    if (is_card_state != "启用") {
        rt::messageBox("注意", kCardNotInUse, rt::Icon::Information, rt::Buttons::OK);
        sle_1->setText("");
        sle_1->setFocus();
        return;
    }
    // From here on pay works with this copy, not with the text in sle_1. The password box is
    // enabled before the setFocus below, because a disabled control cannot take the focus.
    is_card_no = typed;
    sle_2->setEnabled(true);
    dw_1->SetTransObject(&tx);
    dw_1->Retrieve({rt::Value(is_card_no)});
    sle_2->setFocus();
}

void w_customer_union_pay2::pay() {
    // Only a card that passed the checks pays, and it is the card charged.
    if (is_card_no.empty() || !sle_2->enabled()) return;
    rt::sql::Transaction& tx = sqlca();

    // A card whose password was never set never pays; an empty password takes an empty entry.
    if (!card::checkCardPassword(tx, is_card_no, sle_2->text(), card::NoPassword::Refuse)) {
        rt::messageBox("警告", card::cardPasswordRefusal(tx, is_card_no, kCardPasswordWrong), rt::Icon::StopSign,
                       rt::Buttons::OK);
        return;
    }
    // Type and name come from the record checkCard retrieved; without a current row, row 1 is
    // read.
    const std::string cardType = dw_1->GetItemString(dw_1->GetRow() > 0 ? dw_1->GetRow() : 1, "卡类型");

    const rt::Decimal amount = rt::toDec(em_1->text());
    rt::Value balance = rt::Value(rt::Decimal(0));
    tx.selectInto("select \"卡余额\" from member_card where \"会员卡号\" = ?", {&balance}, {rt::Value(is_card_no)});
    // The balance must cover the amount before the discount. With 100.00 due, a rate of 0.9 and
    // 95.00 on the card, the payment is refused although 90.00 would be charged.
    if (balance.isNull() || balance.toDecimal() < amount) {
        rt::messageBox("提醒", kCardBalanceShort, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    rt::Value rate = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto("select \"折扣率\" from card_type where \"卡类型\" = ?", {&rate}, {rt::Value(cardType)});
    // A type without a rate, or a rate of zero or below, would give the bill away: refused like a rate above 1.
    if (rate.isNull() || rate.toDecimal().sign() <= 0 || rate.toDecimal() > rt::Decimal(1)) {
        rt::messageBox("提示", kCardRateWrong, rt::Icon::StopSign, rt::Buttons::OK);
        return;
    }
    const rt::Decimal r = rate.toDecimal();
    // Money is charged in cents.
    idc_discounted = card::cents(amount * r);
    const std::string member = dw_1->GetItemString(dw_1->GetRow() > 0 ? dw_1->GetRow() : 1, "会员姓名");

    const std::string question = "会员卡号：" + is_card_no + "\n姓名：" + member + "\n卡类型：" + cardType +
                                 "\n卡折扣率：" + rt::decimalText(r) + "\n消费金额：￥" + rt::trim(em_1->text()) +
                                 "元" + "\n\n打折后应付款数量为：￥" + rt::formatDecimal(idc_discounted, kAmountFormat) +
                                 "元\n是否确认会员卡结帐？";
    // Button 1 is Yes and also the default. Any other answer leaves the window open with the card
    // still accepted, so the cashier can settle again or cancel.
    if (rt::messageBox("操作提醒", question, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;

    MemberPayment p;
    p.card = is_card_no;
    p.member = member;
    // The password travels with the payment because the write can still answer PasswordWrong when
    // it was changed after the check above.
    p.typedPassword = sle_2->text();
    p.operatorId = corefun::globals().g_operator.user_id;
    p.amount = amount;
    p.rate = r;
    p.discounted = idc_discounted;
    // Read once, after the confirmation. The payment number below is drawn for this same time, so
    // number and payment agree on the day even around midnight.
    p.when = corefun::f_getdatetime();
    // answered_ is set by hand here because answer() can only carry text, and this result is the
    // payment itself.
    if (gatherOnly_) {
        answered_ = true;
        rt::closeWithReturn(*this, rt::Parm::any(p));
        return;
    }
    // The unit starts only after the question is answered, so it is not held open while the
    // cashier decides.
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误", kMemberPaymentError);
        return answer("0");
    }
    const std::string number = corefun::f_getjzhma2(p.when);  // read in the unit that stores it, of its day
    const MemberPaid paid = writeMemberPayment(tx, number, p, &idc_points);
    // The commit runs only when the write returned Done. That is why a Done passed to
    // failMemberPayment can only mean a failed commit.
    if (paid != MemberPaid::Done || unit.commit() != 0) {
        failMemberPayment(unit, paid, kMemberPaymentError);
        return answer("0");
    }
    dw_1->Retrieve({rt::Value(is_card_no)});  // the card as paid from shows under the success
    rt::messageBox("提示", kMemberPaymentDone, rt::Icon::Information, rt::Buttons::OK);
    answer(number);
}

// Repeats at write time the messages checkCard and pay show beforehand. Done and Failed are listed
// in place of a default label, so a compiler can warn when a new MemberPaid value is not handled
// here.
void showCardRefusal(MemberPaid paid) {
    switch (paid) {
        case MemberPaid::Short:  // another workstation spent it since the check
            rt::messageBox("提醒", kCardBalanceShort, rt::Icon::Information, rt::Buttons::OK);
            return;
        case MemberPaid::NotInUse:  // lost or disabled since the check
            rt::messageBox("注意", kCardNotInUse, rt::Icon::Information, rt::Buttons::OK);
            return;
        case MemberPaid::PasswordWrong:  // changed since the check
            rt::messageBox("警告", kCardPasswordWrong, rt::Icon::StopSign, rt::Buttons::OK);
            return;
        case MemberPaid::Done:
        case MemberPaid::Failed:
            return;
    }
}

void failMemberPayment(rt::sql::UnitOfWork& unit, MemberPaid paid, const char* failurePrefix) {
    if (paid == MemberPaid::Done || paid == MemberPaid::Failed) {  // Done: the commit failed
        corefun::failUnit(unit, "错误", failurePrefix);
        return;
    }
    // Rolled back before the message box opens, so the unit does not stay open until the cashier
    // closes the message.
    unit.rollback();
    showCardRefusal(paid);
}

void w_customer_union_pay2::answer(const std::string& text) {
    answered_ = true;
    rt::closeWithReturn(*this, rt::Parm(text));
}

}  // namespace tableservice
