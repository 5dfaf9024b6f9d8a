// The member-card payment: card checks, password, balance and rate refusals, the discounted amount, the
// points award by the points settings, the card charge, and all of it undone when one statement fails.
#include "bk_fixture.h"

#include "card/card_account.h"
#include "corefun/server_time.h"
#include "runtime/sys/format.h"
#include "tableservice/desk_payment.h"
#include "tableservice/w_customer_union_pay2.h"
#include "runtime/sql/unit_of_work.h"

namespace bktest {
namespace {

using tableservice::w_customer_union_pay2;
namespace user = rt::user;

class MemberPaymentTest : public DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        exec("insert into card_type (\"卡类型\", \"折扣率\") values ('九五卡', 9500), ('错折卡', 12000), ('零折卡', 0)");
        addCard("12345678", "王五", "九五卡", "启用", "300", rt::Value(rt::hashPassword("pw1")));
    }
    void addCard(const std::string& no, const std::string& name, const std::string& type, const std::string& state,
                 const std::string& balance, const rt::Value& password, const std::string& points = "0") {
        exec("insert into member_card (\"会员卡号\", \"会员姓名\", \"卡类型\", \"卡状态\", \"卡余额\", \"卡积分\", "
             "\"累计消费金额\", \"卡密码\") values (?, ?, ?, ?, ?, ?, ?, ?)",
             {rt::Value(no), rt::Value(name), rt::Value(type), rt::Value(state), rt::Value(rt::toDec(balance)),
              rt::Value(rt::toDec(points)), rt::Value(rt::Decimal(0)), password});
    }
    void setPoints(const std::string& basis, const std::string& sw, const rt::Value& minimum, const rt::Value& per) {
        exec("update points_setting set \"basis\" = ?, \"switch_1\" = ?, \"amount_1\" = ?, \"amount_3\" = ?",
             {rt::Value(basis), rt::Value(sw), minimum, per});
    }
    // As the check-out does it: the window only gathers the payment (no unit is open while the cashier types),
    // then a unit writes it under a number read inside it; the test ends that unit. Answers the number
    // written, "0" when nothing was gathered (the unit is open all the same, for the test to end).
    std::string payInCheckout(double due, std::function<void(w_customer_union_pay2&)> inside) {
        runModal("w_customer_union_pay2",
                 rt::Parm::any(tableservice::PaymentRequest{rt::Decimal::fromDouble(due)}), [&](rt::Window& w) {
                     auto& p = dynamic_cast<w_customer_union_pay2&>(w);
                     inside(p);
                     if (w.isValid()) user::click(*p.cb_6);
                 });
        std::optional<tableservice::MemberPayment> paid;
        if (const auto* p = rt::message().valueAs<tableservice::MemberPayment>()) paid = *p;
        if (!checkout || !checkout->ok()) checkout.emplace(*tx);
        EXPECT_TRUE(checkout->ok()) << tx->SQLErrText;
        if (!paid) return "0";
        const std::string number = corefun::f_getjzhma2();
        EXPECT_EQ(tableservice::writeMemberPayment(*tx, number, *paid), tableservice::MemberPaid::Done);
        return number;
    }
    std::optional<rt::sql::UnitOfWork> checkout;
    std::string pay(double due, std::function<void(w_customer_union_pay2&)> inside) {
        runModal("w_customer_union_pay2", rt::Parm(due), [&](rt::Window& w) {
            auto& p = dynamic_cast<w_customer_union_pay2&>(w);
            inside(p);
            if (w.isValid()) user::click(*p.cb_6);
        });
        return rt::message().stringParm;
    }
    // Types the card number and presses Enter; `answers` boxes are expected.
    void enterCard(w_customer_union_pay2& w, const std::string& no, int answers = 0) {
        for (int i = 0; i < answers; ++i) driver.answer("ok");
        user::type(*w.sle_1, no);
        user::key(*w.sle_1, rt::KeyEnter);
    }
    std::string card(const std::string& column, const std::string& no = "12345678") {
        return text("select money(\"" + column + "\") from member_card where \"会员卡号\" = ?", {rt::Value(no)});
    }
};

TEST_F(MemberPaymentTest, CardChecksRefuseLengthUnknownCardAndStateInOrder) {
    addCard("87654321", "李四", "九五卡", "挂失", "300", rt::Value(rt::hashPassword("x")));
    pay(100, [&](w_customer_union_pay2& w) {
        EXPECT_EQ(w.em_1->text(), "100.00");
        EXPECT_FALSE(w.sle_2->enabled());
        EXPECT_EQ(w.focusedControl(), w.sle_1);

        enterCard(w, "1234567", 1);
        EXPECT_EQ(lastMessage()->title, "注意");
        EXPECT_EQ(lastMessage()->text, tableservice::kCardLengthWrong);
        EXPECT_EQ(w.sle_1->text(), "1234567");
        EXPECT_FALSE(w.sle_2->enabled());

        enterCard(w, "11111111", 1);
        EXPECT_EQ(lastMessage()->text, tableservice::kCardMissing);
        EXPECT_EQ(w.sle_1->text(), "");

        enterCard(w, "87654321", 1);
        EXPECT_EQ(lastMessage()->text, tableservice::kCardNotInUse);
        EXPECT_EQ(w.sle_1->text(), "");
        EXPECT_FALSE(w.sle_2->enabled());

        enterCard(w, "12345678");
        EXPECT_TRUE(w.sle_2->enabled());
        EXPECT_EQ(w.focusedControl(), w.sle_2);
        EXPECT_EQ(w.dw_1->GetItemString(1, "会员姓名"), "王五");
        EXPECT_EQ(w.dw_1->GetItemString(1, "卡类型"), "九五卡");
    });
}

TEST_F(MemberPaymentTest, DiscountedPaymentChargesTheCardAndAwardsPointsInOneUnit) {
    setPoints("消费", "t", rt::Value(rt::Decimal(50)), rt::Value(rt::Decimal(10)));
    std::string answer = payInCheckout(100, [&](w_customer_union_pay2& w) {
        EXPECT_FALSE(tx->inUnitOfWork());  // the write lock waits until the cashier is done
        enterCard(w, "12345678");
        user::type(*w.sle_2, "pw1");
        driver.answer("yes");
        user::key(*w.sle_2, rt::KeyEnter);  // Enter in the password entry pays
    });
    ASSERT_NE(answer, "0");
    const auto& boxes = driver.messages();
    // Within the check-out the window says nothing of success: the check-out does, once all is stored.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "操作提醒");
    EXPECT_EQ(boxes[0].text,
              "会员卡号：12345678\n姓名：王五\n卡类型：九五卡\n卡折扣率：0.95\n消费金额：￥100.00元"
              "\n\n打折后应付款数量为：￥95.00元\n是否确认会员卡结帐？");
    EXPECT_EQ(boxes[0].buttons, rt::Buttons::YesNo);

    EXPECT_EQ(count("select count(*) from member_payment"), 0) << "the opener commits";
    ASSERT_EQ(checkout->commit(), 0);
    EXPECT_EQ(text("select \"单号\" || '|' || \"会员卡号\" || '|' || money(\"折前金额\") || '|' || money(\"折扣率\") "
                   "|| '|' || money(\"折后金额\") || '|' || \"操作员\" || '|' || \"会员姓名\" from member_payment"),
              answer + "|12345678|100|0.95|95|admin|王五");
    EXPECT_EQ(card("卡余额"), "205");
    EXPECT_EQ(card("累计消费金额"), "95");
    EXPECT_EQ(card("卡积分"), "10");  // 95 / 10 = 9.5, a half rounds up
}

TEST_F(MemberPaymentTest, PointsFollowThePointsSettings) {
    struct Case {
        const char* basis;
        const char* sw;
        int minimum;
        int perPoint;
        double due;  // full-rate card: the discounted amount equals the amount due
        const char* points;
    } cases[] = {
        {"消费", "t", 50, 10, 96, "10"}, {"消费", "t", 50, 10, 94, "9"}, {"消费", "t", 50, 10, 50, "5"},
        {"消费", "t", 50, 10, 49, "0"},  {"储值", "t", 50, 10, 96, "0"}, {"消费", "f", 50, 10, 96, "0"},
        {"消费", "t", 50, 0, 96, "0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.basis) + c.sw + " " + std::to_string(c.due));
        const std::string no = "9000000" + std::to_string(n++);
        addCard(no, "客" + no, "储值卡", "启用", "500", rt::Value(rt::hashPassword("p")));
        setPoints(c.basis, c.sw, rt::Value(rt::Decimal(c.minimum)), rt::Value(rt::Decimal(c.perPoint)));
        std::string answer = payInCheckout(c.due, [&](w_customer_union_pay2& w) {
            enterCard(w, no);
            user::type(*w.sle_2, "p");
            driver.answer("yes");
            user::click(*w.cb_5);
        });
        ASSERT_NE(answer, "0");
        checkout->commit();
        EXPECT_EQ(card("卡积分", no), c.points);
    }
}

TEST_F(MemberPaymentTest, RefusalsWriteNothing) {
    addCard("22222222", "无密码", "九五卡", "启用", "300", rt::Value::null(rt::Kind::String));
    addCard("33333333", "空密码", "九五卡", "启用", "300", rt::Value(std::string()));
    addCard("44444444", "少钱", "九五卡", "启用", "96", rt::Value(rt::hashPassword("p")));
    addCard("55555555", "错折", "错折卡", "启用", "300", rt::Value(rt::hashPassword("p")));
    addCard("66666666", "零折", "零折卡", "启用", "300", rt::Value(rt::hashPassword("p")));
    addCard("77777777", "无类型", "未知卡", "启用", "300", rt::Value(rt::hashPassword("p")));
    struct Case {
        const char* card;
        const char* password;
        const char* title;
        const char* text;
    } cases[] = {
        {"12345678", "PW1", "警告", tableservice::kCardPasswordWrong},
        {"22222222", "", "警告", card::kCardPasswordNotSet},     // a password never set never pays, and says so
        {"22222222", "x", "警告", card::kCardPasswordNotSet},
        {"33333333", "x", "警告", tableservice::kCardPasswordWrong},    // an empty password takes an empty entry only
        {"44444444", "p", "提醒", tableservice::kCardBalanceShort},     // 96 covers 95 but not 100
        {"55555555", "p", "提示", tableservice::kCardRateWrong},        // rate 1.2
        {"66666666", "p", "提示", tableservice::kCardRateWrong},        // rate 0
        {"77777777", "p", "提示", tableservice::kCardRateWrong},        // no rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + c.password);
        driver.clearRecords();
        std::string answer = payInCheckout(100, [&](w_customer_union_pay2& w) {
            enterCard(w, c.card);
            user::type(*w.sle_2, c.password);
            driver.answer("ok");
            user::click(*w.cb_5);
            EXPECT_TRUE(w.isValid());
        });
        EXPECT_EQ(answer, "0");
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, c.title);
        EXPECT_EQ(lastMessage()->text, c.text);
    }
    checkout->commit();
    EXPECT_EQ(count("select count(*) from member_payment"), 0);
    EXPECT_EQ(card("卡余额"), "300");
}

TEST_F(MemberPaymentTest, NoAtTheQuestionKeepsTheWindowOpenAndWritesNothing) {
    std::string answer = payInCheckout(100, [&](w_customer_union_pay2& w) {
        enterCard(w, "12345678");
        user::type(*w.sle_2, "pw1");
        driver.answer("no");
        user::click(*w.cb_5);
        EXPECT_TRUE(w.isValid());
    });
    EXPECT_EQ(answer, "0");
    checkout->commit();
    EXPECT_EQ(count("select count(*) from member_payment"), 0);
    EXPECT_EQ(card("卡余额"), "300");
}

TEST_F(MemberPaymentTest, TheCardCheckedIsTheCardCharged) {
    addCard("88888888", "另一张", "九五卡", "启用", "300", rt::Value(rt::hashPassword("pw1")));
    payInCheckout(100, [&](w_customer_union_pay2& w) {
        enterCard(w, "12345678");
        user::type(*w.sle_1, "88888888");  // typed, not checked
        EXPECT_FALSE(w.sle_2->enabled());
        user::click(*w.cb_5);
        EXPECT_TRUE(w.isValid());
    });
    EXPECT_EQ(messageCount(), 0u);
    checkout->commit();
    EXPECT_EQ(count("select count(*) from member_payment"), 0);
}

TEST_F(MemberPaymentTest, AFailureAtAnyStatementOfThePaymentLeavesAllOrNothing) {
    // Every statement of the click fails in turn: the payment is either stored whole (payment row, charge,
    // spending and points; a failed read of the points settings only leaves them as last loaded) or not at
    // all, with the failure told after the rollback.
    setPoints("消费", "t", rt::Value(rt::Decimal(50)), rt::Value(rt::Decimal(10)));
    // The statements before the question (password, balance, rate) are reads; from the payment's number
    // on, every statement of the click.
    int failures = 0;
    for (int failAt = 7; failAt <= 17; ++failAt) {
        SCOPED_TRACE(failAt);
        exec("delete from member_payment");
        exec("update member_card set \"卡余额\" = ?, \"卡积分\" = 0, \"累计消费金额\" = 0",
             {rt::Value(rt::Decimal(300))});
        driver.clearRecords();
        std::string answer = pay(100, [&](w_customer_union_pay2& w) {
            enterCard(w, "12345678");
            user::type(*w.sle_2, "pw1");
            driver.answer("yes");
            driver.answer("ok");
            tx->failNthStatement(failAt, 19);
            user::click(*w.cb_5);
            tx->failNthStatement(0, 0);
        });
        EXPECT_FALSE(tx->inUnitOfWork());
        ASSERT_FALSE(driver.messages().empty());
        EXPECT_EQ(driver.messages()[0].title, "操作提醒");
        if (answer == "0") {
            ++failures;
            EXPECT_EQ(count("select count(*) from member_payment"), 0);
            EXPECT_EQ(card("卡余额"), "300");
            EXPECT_EQ(card("卡积分"), "0");
            EXPECT_EQ(card("累计消费金额"), "0");
        } else {
            EXPECT_EQ(count("select count(*) from member_payment"), 1);
            EXPECT_EQ(card("卡余额"), "205");
            EXPECT_EQ(card("累计消费金额"), "95");
        }
    }
    // All but the number's read of the day's sequence (a failed read starts it afresh; the day is the
    // payment's own) and the four reads of the points settings: the points line the payment earns fails it
    // too.
    EXPECT_EQ(failures, 7);
}

// The window checks the password before any unit is open, so a plain password is stored hashed by that
// check at once (a unit of its own), whatever becomes of the check-out; the check-out's own check then
// verifies the hash.
TEST_F(MemberPaymentTest, APlainCardPasswordIsStoredHashedAtTheWindowsCheck) {
    addCard("22222222", "赵六", "九五卡", "启用", "300", rt::Value(std::string("pw2")));
    const std::string stored = "select \"卡密码\" from member_card where \"会员卡号\" = '22222222'";
    ASSERT_NE(payInCheckout(100, [&](w_customer_union_pay2& w) {
                  enterCard(w, "22222222");
                  user::type(*w.sle_2, "pw2");
                  driver.answer("yes");
                  user::key(*w.sle_2, rt::KeyEnter);
              }),
              "0");
    checkout->rollback();
    EXPECT_TRUE(rt::isPasswordHash(text(stored))) << text(stored);
    EXPECT_TRUE(rt::verifyPassword("pw2", rt::Value(text(stored))));
    EXPECT_EQ(card("卡余额", "22222222"), "300");
}

TEST_F(MemberPaymentTest, CancelAndCloseBoxAnswerZero) {
    EXPECT_EQ(pay(100, [&](w_customer_union_pay2& w) { user::click(*w.cb_6); }), "0");
    EXPECT_EQ(pay(100, [&](w_customer_union_pay2& w) { user::closeWindow(w); }), "0");
}

}  // namespace
}  // namespace bktest
