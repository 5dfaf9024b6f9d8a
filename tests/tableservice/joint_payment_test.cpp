// The joint payment: display of the amounts while typing, the card-number checks, the cover check, the
// gathered payment the check-out stores, and the row the window stores when opened on its own.
#include "bk_fixture.h"

#include "tableservice/checkout_service.h"
#include "tableservice/w_customer_union_pay.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"
#include "tableservice/desk_payment.h"

namespace bktest {
namespace {

using tableservice::w_customer_union_pay;
namespace user = rt::user;

// Both helpers click cb_13 if the window is still open after the test's steps, so the modal loop
// ends even when a payment was refused.
class JointPaymentTest : public DeskTest {
protected:
    // As the check-out opens it: the window only gathers the payment and answers it; it writes nothing and no
    // unit of work is open while the cashier types.
    std::optional<tableservice::JointPayment> gather(double due, std::function<void(w_customer_union_pay&)> inside) {
        // The parameter type is what tells the two modes apart: a PaymentRequest makes the window
        // gather only, while the bare number in pay() makes it store the payment.
        runModal("w_customer_union_pay", rt::Parm::any(tableservice::PaymentRequest{rt::Decimal::fromDouble(due)}),
                 [&](rt::Window& w) {
                     EXPECT_FALSE(tx->inUnitOfWork());
                     inside(dynamic_cast<w_customer_union_pay&>(w));
                     EXPECT_FALSE(tx->inUnitOfWork());
                     // An accepted payment has already closed the window, hence the validity check
                     // before cancelling.
                     if (w.isValid()) user::click(*dynamic_cast<w_customer_union_pay&>(w).cb_13);
                 });
        // Holds for accepted payments too, since storing them is left to the opener.
        EXPECT_EQ(count("select count(*) from joint_payment"), 0);
        // The answer counts as a payment only if it has this type; after a cancel the message
        // holds no JointPayment and the result is empty.
        if (const auto* p = rt::message().valueAs<tableservice::JointPayment>()) return *p;
        return std::nullopt;
    }
    // Opened on its own: it stores the payment itself and answers its number.
    std::string pay(double due, std::function<void(w_customer_union_pay&)> inside) {
        // Here the answer is text: the number of the stored payment, or "0" when nothing was paid.
        runModal("w_customer_union_pay", rt::Parm(due), [&](rt::Window& w) {
            inside(dynamic_cast<w_customer_union_pay&>(w));
            if (w.isValid()) user::click(*dynamic_cast<w_customer_union_pay&>(w).cb_13);
        });
        return rt::message().stringParm;
    }
    static void enable(rt::CheckBox& b) {
        // A click toggles the box, so one that is already ticked must be left alone or it would be
        // switched off.
        if (!b.checked()) user::click(b);
    }
};

TEST_F(JointPaymentTest, OpenShowsTheAmountDueTwice) {
    // Covers a whole amount, one below 1 that needs its leading zero, and one above a thousand
    // that must show no separator. Nothing is confirmed; pay() cancels each window.
    for (auto [due, shown] : {std::pair{100.0, "100.00"}, {0.5, "0.50"}, {1234.5, "1234.50"}}) {
        pay(due, [&](w_customer_union_pay& w) {
            EXPECT_EQ(w.em_1->text(), shown);
            EXPECT_EQ(w.em_2->text(), shown);
        });
    }
}

TEST_F(JointPaymentTest, TwoWaysThatCoverTheBillAnswerThePaymentForTheOpenerToStore) {
    const auto paid = gather(100, [&](w_customer_union_pay& w) {
        user::type(*w.em_3, "60");
        enable(*w.cbx_2);
        user::type(*w.em_4, "40");
        // Covered: the outstanding field shows the amount due again, no change.
        EXPECT_EQ(w.em_2->text(), "100.00");
        // 60 + 40 - 100 leaves no change.
        EXPECT_EQ(w.em_7->text(), "0.00");
        user::click(*w.cb_7);
        EXPECT_EQ(w.em_2->text(), "100.00");
        user::type(*w.sle_3, "两位客人");
        user::click(*w.cb_12);
    });
    ASSERT_TRUE(paid);
    // Joined into one text so that a failure shows all six amounts at once. decimalText gives 100
    // where the window shows 100.00.
    EXPECT_EQ(rt::decimalText(paid->due) + "/" + rt::decimalText(paid->way1) + "/" + rt::decimalText(paid->way2) + "/" +
                  rt::decimalText(paid->credit) + "/" + rt::decimalText(paid->savings) + "/" +
                  rt::decimalText(paid->change),
              "100/60/40/0/0/0");
    // No card way was used, so both card numbers stay empty.
    EXPECT_EQ(paid->remark + "|" + paid->operatorName + "|" + paid->creditNo + "|" + paid->savingsNo, "两位客人|admin||");
}

TEST_F(JointPaymentTest, OnItsOwnItStoresThePaymentUnderItsNumber) {
    const std::string answer = pay(100, [&](w_customer_union_pay& w) {
        user::type(*w.em_3, "60");
        enable(*w.cbx_2);
        user::type(*w.em_4, "40");
        user::click(*w.cb_12);
    });
    ASSERT_EQ(answer.size(), 11u);  // yymmdd + five digits
    // The window opened its own unit of work to store the payment and must have ended it by the
    // time it answers.
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(text("select \"单号\" || '/' || money(\"方式一金额\") || '/' || money(\"方式二金额\") from joint_payment"),
              answer + "/60/40");
}

TEST_F(JointPaymentTest, OverpaymentShowsAndAnswersTheChange) {
    const auto paid = gather(100, [&](w_customer_union_pay& w) {
        user::type(*w.em_3, "120.5");
        // With 120.5 against 100 the outstanding field goes back to the amount due instead of
        // showing a negative rest; the surplus of 20.5 appears only as change.
        EXPECT_EQ(w.em_2->text(), "100.00");
        EXPECT_EQ(w.em_7->text(), "20.50");
        user::click(*w.cb_12);
    });
    ASSERT_TRUE(paid);
    EXPECT_EQ(rt::decimalText(paid->change), "20.5");
}

TEST_F(JointPaymentTest, ShortTotalShowsWhatIsMissingAndAnswersNothing) {
    const auto paid = gather(100, [&](w_customer_union_pay& w) {
        user::type(*w.em_3, "30");
        // 100 - 30 = 70 is still missing.
        EXPECT_EQ(w.em_2->text(), "70.00");
        EXPECT_EQ(w.em_7->text(), "0.00");
        enable(*w.cbx_2);
        // A second way of zero leaves the sum at 30. The change has to stay at 0.00 and not turn
        // into -70, also after the click on cb_7.
        user::type(*w.em_4, "0");
        EXPECT_EQ(w.em_7->text(), "0.00");
        user::click(*w.cb_7);
        EXPECT_EQ(w.em_7->text(), "0.00");
        // The reply is queued before the click because the message box opens, and waits, inside
        // it.
        driver.answer("ok");
        user::click(*w.cb_12);
        // A refusal keeps the window open with its amounts, so the cashier can correct them. The
        // "0" checked below comes from the cancel in gather().
        EXPECT_TRUE(w.isValid());
        EXPECT_EQ(w.em_2->text(), "70.00");
    });
    EXPECT_FALSE(paid);
    EXPECT_EQ(rt::message().stringParm, "0");
    // Refused in the check-out's words, not without a word.
    ASSERT_EQ(messageCount(), 1u);
    EXPECT_EQ(lastMessage()->text, tableservice::kShortPayment);
}

TEST_F(JointPaymentTest, DecimalAmountsCoverTheBillExactly) {
    // In binary doubles 10.10 + 20.20 is 30.299999999999997, less than 30.30, and the bill would
    // seem uncovered. The sum has to be taken in decimals, although the amount due arrives as a
    // double.
    std::string answer = pay(30.30, [&](w_customer_union_pay& w) {
        user::type(*w.em_3, "10.10");
        enable(*w.cbx_2);
        user::type(*w.em_4, "20.20");
        EXPECT_EQ(w.em_2->text(), "30.30");
        user::click(*w.cb_12);
    });
    EXPECT_NE(answer, "0");
}

TEST_F(JointPaymentTest, NothingTypedOrANegativeAmountPaysNothing) {
    const auto paid = gather(100, [&](w_customer_union_pay& w) {
        driver.answer("ok");
        user::click(*w.cb_12);
        EXPECT_TRUE(w.isValid());
        EXPECT_EQ(lastMessage()->text, tableservice::kShortPayment);
        // 150 - 50 = 100 equals the amount due, so the cover check alone would let this pass; the
        // sign of the single amounts has to be checked as well.
        user::type(*w.em_3, "150");
        enable(*w.cbx_2);
        user::type(*w.em_4, "-50");
        driver.answer("ok");
        user::click(*w.cb_12);
        EXPECT_TRUE(w.isValid());
        EXPECT_EQ(lastMessage()->text, tableservice::kNegativePayment);
    });
    EXPECT_FALSE(paid);
    // One message for each of the two refusals.
    EXPECT_EQ(messageCount(), 2u);
}

TEST_F(JointPaymentTest, CardWaysNeedTheirNumbersSavingsCardFirst) {
    const auto paid = gather(100, [&](w_customer_union_pay& w) {
        enable(*w.cbx_3);
        enable(*w.cbx_4);
        // 50 + 50 covers the 100, so only the missing card numbers can hold the payment back.
        user::type(*w.em_5, "50");
        user::type(*w.em_6, "50");
        driver.answer("ok");
        user::click(*w.cb_12);
        // A failed ASSERT leaves only this lambda, not the test; gather() still closes the window
        // afterwards.
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, "提示");
        EXPECT_EQ(lastMessage()->text, tableservice::kSavingsCardMissing);
        // Each refusal puts the focus in the field that has to be filled in: sle_2 for the savings
        // card, then sle_1 for the credit card.
        EXPECT_EQ(w.focusedControl(), w.sle_2);
        user::type(*w.sle_2, "6222");
        driver.answer("ok");
        user::click(*w.cb_12);
        EXPECT_EQ(lastMessage()->text, tableservice::kCreditCardMissing);
        EXPECT_EQ(w.focusedControl(), w.sle_1);
        user::type(*w.sle_1, "  ");  // blanks pass and are written as typed
        user::click(*w.cb_12);
    });
    ASSERT_TRUE(paid);
    EXPECT_EQ("[" + paid->creditNo + "][" + paid->savingsNo + "]", "[  ][6222]");
}

TEST_F(JointPaymentTest, UntickedWayKeepsItsAmountInTheTotalAndAsksNoCardNumber) {
    const auto paid = gather(100, [&](w_customer_union_pay& w) {
        enable(*w.cbx_4);
        user::type(*w.em_6, "50");
        // This second click unticks the way and disables its fields, but the 50 typed before
        // stays. With 50 in em_3 the total reaches 100, and no savings card number is asked for.
        user::click(*w.cbx_4);
        EXPECT_FALSE(w.em_6->enabled());
        EXPECT_FALSE(w.sle_2->enabled());
        user::type(*w.em_3, "50");
        user::click(*w.cb_12);
    });
    ASSERT_TRUE(paid);
    EXPECT_EQ(rt::decimalText(paid->savings), "50");
}

TEST_F(JointPaymentTest, FailedInsertIsReportedRolledBackAndAnswersZero) {
    std::string answer = pay(100, [&](w_customer_union_pay& w) {
        user::type(*w.em_3, "100");
        // One read for the time and two for the number make three statements, so the fourth is the
        // insert. Another statement ahead of the insert would shift this count.
        tx->failNthStatement(4, 19 /* SQLITE_CONSTRAINT */);  // server time, number (2 reads), then the insert
        driver.answer("ok");
        user::click(*w.cb_12);
    });
    EXPECT_EQ(answer, "0");
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "错误");
    // rfind with position 0 tests for a prefix, so the message may go on with further detail after
    // the fixed text.
    EXPECT_EQ(lastMessage()->text.rfind(tableservice::kJointPaymentError, 0), 0u);
    EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(count("select count(*) from joint_payment"), 0);
}

TEST_F(JointPaymentTest, CancelAndTheCloseBoxAnswerZero) {
    // The click closes the window inside the lambda, so pay() skips its own cancel; the close box
    // on the next line has to give the same answer.
    EXPECT_EQ(pay(100, [&](w_customer_union_pay& w) { user::click(*w.cb_13); }), "0");
    EXPECT_EQ(pay(100, [&](w_customer_union_pay& w) { user::closeWindow(w); }), "0");
}

}  // namespace
}  // namespace bktest
