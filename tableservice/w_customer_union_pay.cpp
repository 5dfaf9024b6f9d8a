/*
 * Takes payment of one amount split over up to four ways (cash, cheque, credit card, savings
 * card). The open event puts the amount due into em_1, each edit of a way's amount refreshes the
 * outstanding amount and the change through recalculate, and settle checks the entries and builds
 * a JointPayment. That record is either handed back to the opener or stored here under a new
 * number, depending on how the window was opened. Between the steps the amounts live in the
 * fields' text, so recalculate has to run before settle reads the change from em_7.
 */
#include "tableservice/w_customer_union_pay.h"

#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/checkout_service.h"
#include "tableservice/desk_payment.h"
#include "tableservice/table_ops_common.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

#include <utility>

namespace tableservice {

namespace {

// Serves both as the edit mask and as the format of amounts the code writes, so amountOf reads
// typed and computed texts of the same shape.
constexpr const char* kAmountFormat = "####0.00";

// Creates an amount box on the window, which owns it through add, and returns a plain pointer for
// the caller to keep. The default width suits the four ways; the three display boxes at the top
// pass a narrower one.
rt::EditMask* amountField(rt::Window& w, const char* name, int x, int y, int width = 400) {
    auto* e = w.add<rt::EditMask>(name);
    e->setMask(kAmountFormat, rt::EditMask::MaskType::Decimal);
    e->move(x, y);
    e->resize(width, 80);
    return e;
}

}  // namespace

w_customer_union_pay::w_customer_union_pay() {
    declareClass("w_customer_union_pay");
    setTitle("联合结帐");
    setWindowType(rt::WindowType::Response);
    setWidth(2000);
    setHeight(1300);

    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("应收");
    gb_1->move(40, 20);
    gb_1->resize(1900, 260);
    // The amounts end before the caption of the next one begins: a figure stands right, and a caption laid
    // over a field's end hides its last digits.
    em_1 = amountField(*this, "em_1", 300, 100, 350);
    // Display only: this text is the amount due that recalculate and settle calculate with, so
    // nobody may type over it.
    em_1->setDisplayOnly(true);
    em_2 = amountField(*this, "em_2", 900, 100, 350);
    em_2->setDisplayOnly(true);
    em_7 = amountField(*this, "em_7", 1500, 100, 350);
    em_7->setDisplayOnly(true);

    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->setText("支付方式");
    gb_2->move(40, 300);
    gb_2->resize(1900, 700);
    cbx_1 = add<rt::CheckBox>("cbx_1");
    cbx_1->setText("现金");
    // Cash starts ticked and its field stays enabled; the other three ways start disabled until
    // their boxes are ticked, so the initial states of box and field agree.
    cbx_1->setChecked(true);
    cbx_1->move(80, 380);
    cbx_1->resize(300, 80);
    em_3 = amountField(*this, "em_3", 400, 380);
    em_3->setTabOrder(10);
    cbx_2 = add<rt::CheckBox>("cbx_2");
    cbx_2->setText("支票");
    cbx_2->move(80, 480);
    cbx_2->resize(300, 80);
    em_4 = amountField(*this, "em_4", 400, 480);
    em_4->setTabOrder(20);
    em_4->setEnabled(false);
    cbx_3 = add<rt::CheckBox>("cbx_3");
    cbx_3->setText("信用卡");
    cbx_3->move(80, 600);
    cbx_3->resize(300, 80);
    em_5 = amountField(*this, "em_5", 400, 600);
    em_5->setTabOrder(30);
    em_5->setEnabled(false);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(40);
    sle_1->setEnabled(false);
    sle_1->move(1150, 600);
    sle_1->resize(650, 80);
    cbx_4 = add<rt::CheckBox>("cbx_4");
    cbx_4->setText("储蓄卡");
    cbx_4->move(80, 720);
    cbx_4->resize(300, 80);
    em_6 = amountField(*this, "em_6", 400, 720);
    em_6->setTabOrder(50);
    em_6->setEnabled(false);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setTabOrder(60);
    sle_2->setEnabled(false);
    sle_2->move(1150, 720);
    sle_2->resize(650, 80);
    // Each way's amount is money as the desk's amount boxes take it, named by its way's box.
    for (auto [box, amount] : {std::pair{cbx_1, em_3}, std::pair{cbx_2, em_4}, std::pair{cbx_3, em_5}, std::pair{cbx_4, em_6}})
        corefun::giveMeaning(*amount, corefun::Figure::Money, box->text());
    sle_3 = add<rt::SingleLineEdit>("sle_3");
    sle_3->setTabOrder(70);
    sle_3->move(400, 860);
    sle_3->resize(1400, 80);

    // Buttons without an action of their own (the layout's keypad and labels).
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_8 = add<rt::CommandButton>("cb_8");
    cb_9 = add<rt::CommandButton>("cb_9");
    cb_10 = add<rt::CommandButton>("cb_10");
    cb_11 = add<rt::CommandButton>("cb_11");
    const char* labels[] = {"应收金额", "未付金额", "找零", "方式一", "方式二",
                            "信用卡号", "储蓄卡号", "备注", "信用卡", "储蓄卡"};
    // Paired with the labels by index, so both lists must keep the same order and length. cb_7 is
    // left out because it is a working button with its own caption.
    rt::CommandButton* idle[] = {cb_1, cb_2, cb_3, cb_4, cb_5, cb_6, cb_8, cb_9, cb_10, cb_11};
    for (int i = 0; i < 10; ++i) {
        idle[i]->setText(labels[i]);
        // All ten are hidden first; the loop below shows the six that have a place, and cb_4,
        // cb_5, cb_10 and cb_11 stay hidden.
        idle[i]->setVisible(false);
    }
    // Six of them caption the fields beside them (amounts due, card numbers, remark); they do nothing.
    struct Place {
        rt::CommandButton* b;
        int x, y, w;
    };
    for (const Place& p : {Place{cb_1, 60, 100, 230}, Place{cb_2, 660, 100, 230}, Place{cb_3, 1260, 100, 230},
                           Place{cb_6, 820, 600, 320}, Place{cb_8, 820, 720, 320}, Place{cb_9, 80, 860, 300}}) {
        p.b->move(p.x, p.y);
        p.b->resize(p.w, 80);
        p.b->setTabOrder(0);
        p.b->setVisible(true);
    }

    cb_7 = add<rt::CommandButton>("cb_7");
    cb_7->setText("计算");
    cb_7->setTabOrder(80);
    cb_7->move(400, 1060);
    cb_7->resize(400, 110);
    cb_12 = add<rt::CommandButton>("cb_12");
    cb_12->setText("结帐");
    cb_12->setTabOrder(90);
    cb_12->move(900, 1060);
    cb_12->resize(400, 110);
    cb_13 = add<rt::CommandButton>("cb_13");
    cb_13->setText("取消");
    // Makes Esc act as this button, which answers "0".
    cb_13->setCancel(true);
    cb_13->setTabOrder(100);
    cb_13->move(1400, 1060);
    cb_13->resize(400, 110);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        // The check-out asks for the payment only; opened with a bare amount the window stores it itself.
        if (const PaymentRequest* r = rt::message().valueAs<PaymentRequest>()) {
            // From here on settle returns the gathered payment instead of writing it, so storing
            // it is left to the opener.
            gatherOnly_ = true;
            idc_due_ = r->due;
        } else {
            idc_due_ = rt::Decimal::fromDouble(rt::message().doubleParm);
        }
        // Later calculations read the due amount back from this text, not from idc_due_, so they
        // work with its two decimals.
        em_1->setText(rt::formatDecimal(idc_due_, kAmountFormat));
        // Nothing is paid yet, so the whole amount is outstanding.
        em_2->setText(em_1->text());
        em_3->setFocus();
        return 0L;
    });
    // Every way out that records no payment answers "0", the close box included.
    answerZeroUnlessAnswered(*this, answered_);

    cbx_1->on("clicked", [this](rt::EventArgs&) {
        em_3->setEnabled(cbx_1->checked());
        return 0L;
    });
    cbx_2->on("clicked", [this](rt::EventArgs&) {
        em_4->setEnabled(cbx_2->checked());
        return 0L;
    });
    // A card way opens its number field together with its amount, because settle demands a number
    // once the amount is above zero.
    cbx_3->on("clicked", [this](rt::EventArgs&) {
        em_5->setEnabled(cbx_3->checked());
        sle_1->setEnabled(cbx_3->checked());
        return 0L;
    });
    cbx_4->on("clicked", [this](rt::EventArgs&) {
        em_6->setEnabled(cbx_4->checked());
        sle_2->setEnabled(cbx_4->checked());
        return 0L;
    });
    em_3->on("editchanged", [this](rt::EventArgs&) {
        recalculate(Trigger::Way1);
        return 0L;
    });
    for (rt::EditMask* e : {em_4, em_5, em_6})
        e->on("editchanged", [this](rt::EventArgs&) {
            recalculate(Trigger::OtherWay);
            return 0L;
        });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        recalculate(Trigger::Button);
        return 0L;
    });
    cb_12->on("clicked", [this](rt::EventArgs&) {
        settle();
        return 0L;
    });
    cb_13->on("clicked", [this](rt::EventArgs&) {
        answer("0");
        return 0L;
    });
}

// Reads the field's current text on each call; no amount is cached, so a result is only as fresh
// as the field.
rt::Decimal w_customer_union_pay::amountOf(const rt::EditMask& e) { return rt::toDec(e.text()); }

void w_customer_union_pay::recalculate(Trigger) {
    // Exact decimals: amounts that cover the amount due in cents leave no remainder.
    const rt::Decimal total = amountOf(*em_3) + amountOf(*em_4) + amountOf(*em_5) + amountOf(*em_6);
    const rt::Decimal outstanding = amountOf(*em_1) - total;
    // An exact match is not above zero, so it takes the covered branch and gives 0.00 change.
    if (outstanding.sign() > 0) {
        em_2->setText(rt::formatDecimal(outstanding, kAmountFormat));
        em_7->setText(rt::formatDecimal(rt::Decimal(0), kAmountFormat));
    } else {
        // Covered: the field shows the amount due again (settle compares the two), the rest is change.
        em_2->setText(em_1->text());
        em_7->setText(rt::formatDecimal(total - amountOf(*em_1), kAmountFormat));
    }
}

// Runs the checks first, and each failed one returns with the window still open and the entries
// kept. Only then is the payment built, and from there each path closes the window.
void w_customer_union_pay::settle() {
    // A number is asked for only when the way is ticked and its amount is above zero; a ticked
    // card with 0.00 passes.
    if (cbx_4->checked() && amountOf(*em_6).sign() > 0 && sle_2->text().empty()) {
        rt::messageBox("提示", kSavingsCardMissing, rt::Icon::Information, rt::Buttons::OK);
        sle_2->setFocus();
        return;
    }
    if (cbx_3->checked() && amountOf(*em_5).sign() > 0 && sle_1->text().empty()) {
        rt::messageBox("提示", kCreditCardMissing, rt::Icon::Information, rt::Buttons::OK);
        sle_1->setFocus();
        return;
    }
    // Brings em_7 up to date with the amounts as they stand now, since the payment takes its
    // change from that field.
    recalculate(Trigger::Settle);
    // The check-out's own check: no way may carry a negative amount (it would let the other ways pay more
    // than the bill), and the ways must really cover the amount due (nothing typed covers nothing).
    const rt::Decimal total = amountOf(*em_3) + amountOf(*em_4) + amountOf(*em_5) + amountOf(*em_6);
    const PaymentFault fault =
        paymentFault(amountOf(*em_1), total, true, {amountOf(*em_3), amountOf(*em_4), amountOf(*em_5), amountOf(*em_6)});
    if (fault != PaymentFault::None) {
        rt::messageBox("提示", paymentFaultText(fault), rt::Icon::Information, rt::Buttons::OK);
        // Puts the cursor where the correction belongs: for a shortfall the first enabled way, for
        // another fault the first enabled way with a negative amount. With 50.00 in em_3 and -5.00
        // in an enabled em_4, em_4 gets the focus.
        for (rt::EditMask* e : {em_3, em_4, em_5, em_6})
            if (e->enabled() && (fault == PaymentFault::Short || amountOf(*e).isNegative())) {
                e->setFocus();
                break;
            }
        return;
    }

    JointPayment p;
    p.due = amountOf(*em_1);
    p.way1 = amountOf(*em_3);
    p.way2 = amountOf(*em_4);
    p.credit = amountOf(*em_5);
    p.creditNo = sle_1->text();
    p.savings = amountOf(*em_6);
    p.savingsNo = sle_2->text();
    p.change = amountOf(*em_7);
    p.remark = sle_3->text();
    // Taken once and used again for the number below, so the record and its number rest on the
    // same moment.
    p.when = corefun::f_getdatetime();
    p.operatorName = corefun::globals().g_operator.name;
    if (gatherOnly_) {
        // Set before closing, as in answer, so that the close does not replace the payment with
        // "0". The opener gets a JointPayment on success but the text "0" on cancel, and has to
        // tell the two apart.
        answered_ = true;
        rt::closeWithReturn(*this, rt::Parm::any(p));
        return;
    }
    rt::sql::Transaction& tx = sqlca();
    rt::sql::UnitOfWork unit(tx);
    // read in the unit storing it, of the payment's day
    const std::string number = unit.ok() ? corefun::f_getjzhma2(p.when) : std::string();
    // The order matters: the write is tried only in a working unit, and the commit only after the
    // write succeeded. A failure at any of the three ends in the same message and the answer "0".
    if (!unit.ok() || !writeJointPayment(tx, number, p) || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kJointPaymentError);
        answer("0");
        return;
    }
    // Reached only after the commit, so a number in the answer means the payment is stored.
    answer(number);
}

// Closes the window with a text answer: the payment's number, or "0" when none was recorded. The
// flag has to be set before the close, which would otherwise answer "0" itself.
void w_customer_union_pay::answer(const std::string& text) {
    answered_ = true;
    rt::closeWithReturn(*this, rt::Parm(text));
}

}  // namespace tableservice
