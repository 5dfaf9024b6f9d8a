// Cash hand-in and hand-out and the shift hand-over: both passwords, exact amounts, the cash on hand (the cash
// handed over to him and the deposit, cash check-outs, hand-outs, hand-ins), the hand-over in one unit, and
// the successor as the operator afterwards.
#include "sm_fixture.h"

#include <sqlite3.h>

#include "runtime/sql/password.h"
#include "sysmanager/cash_records.h"
#include "sysmanager/w_cash_form.h"
#include "sysmanager/w_operation_turn.h"
#include "sysmanager/w_sys_user_down_money.h"
#include "sysmanager/w_sys_user_up_money.h"
#include "tableservice/desk_payments_registration.h"
#include "tableservice/w_user_change_turn_yajin.h"

namespace smtest {
namespace {

class CashTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        tableservice::registerDeskPaymentClasses();
        for (const char* u : {"amy", "bob"})
            exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, ?, '1')",
                 {rt::Value(u), rt::Value(std::string(u) + "名"), rt::Value(rt::hashPassword(std::string(u) + "pw"))});
        corefun::globals().gs_operator_name = "amy";
        corefun::globals().g_operator.user_id = "amy";
        // amy's cash check-outs: 100.04 cash, 50 on account (not cash)
        exec("insert into checkout (单号, 实收金额, 操作员, 结账时间, 结账方式) values "
             "('1', 1000400, 'amy', '2026-01-01 10:00:00', '现金'), ('2', 500000, 'amy', '2026-01-01 11:00:00', '挂帐')");
    }
    void fill(sysmanager::w_cash_form& w, const char* account, const char* pw1, const char* pw2, const char* amount) {
        rt::user::select(*w.ddlb_1, w.ddlb_1->findItem(account));
        rt::user::type(*w.sle_2, pw1);
        rt::user::type(*w.sle_3, pw2);
        rt::user::type(*w.sle_5, amount);
        rt::user::focus(*w.mle_1);
    }
};

TEST_F(CashTest, HandInWithBothPasswordsAndExactAmounts) {
    auto& w = open<sysmanager::w_sys_user_up_money>("w_sys_user_up_money");
    EXPECT_EQ(w.sle_1->text(), "amy");
    // 100.04 of cash is shown to the cent, and amounts are checked against it as held.
    EXPECT_EQ(w.sle_4->text(), "100.04");
    ASSERT_EQ(w.ddlb_1->totalItems(), 2);  // admin and bob: never himself, never sys
    fill(w, "bob", "amypw", "wrong", "100");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "密码输入不正确!");
    // Below zero: refused as the box is left, by its name, the box keeping the focus and the figure typed.
    driver.answer("ok");
    fill(w, "bob", " amypw ", "bobpw", "-3");
    EXPECT_EQ(lastText(), "金额不能小于零，请重新输入!");
    EXPECT_EQ(w.focusedControl(), w.sle_5);
    EXPECT_EQ(w.sle_5->text(), "-3");
    // Above the cash on hand: it becomes the cash on hand (the form's own rule), read as typed first.
    rt::user::type(*w.sle_5, "1,000");
    rt::user::focus(*w.mle_1);
    EXPECT_EQ(rt::Decimal::parse(w.sle_5->text()), rt::Decimal::fromText("100.04"));
    EXPECT_EQ(w.sle_6->text(), "0.00");
    fill(w, "bob", " amypw ", "bobpw", "100.05");
    EXPECT_EQ(w.sle_5->text(), "100.05");  // its whole part is the cash's: kept...
    const auto before = messageCount();
    rt::user::click(*w.cb_1);  // ...but a cent above the cash on hand: refused without a word
    EXPECT_EQ(messageCount(), before);
    EXPECT_EQ(w.focusedControl(), w.sle_5);
    // The amount holds cents: a third decimal is refused by name as the box is left, and letters never get
    // in.
    driver.answer("ok");
    fill(w, "bob", " amypw ", "bobpw", "60.015");
    EXPECT_EQ(lastText(), "金额只能输入最多 16 位整数和 2 位小数。");
    EXPECT_EQ(w.focusedControl(), w.sle_5);
    rt::user::type(*w.sle_5, "6x0.02");
    rt::user::focus(*w.mle_1);
    EXPECT_EQ(w.sle_5->text(), "60.02");
    EXPECT_EQ(w.sle_6->text(), "40.02");
    driver.answer("no");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(count("select count(*) from cash_handover"), 0);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "上缴金额成功!");
    EXPECT_EQ(rows("select kind, operator_id, account_id, money(amount) from cash_handover"),
              (std::vector<std::string>{"上缴营业款|amy|bob|60.02"}));
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy"), rt::Decimal::fromText("40.02"));
    EXPECT_EQ(w.sle_4->text(), "40.02");  // read again for the next hand-in
    // Exactly what is left is handed in, to the cent.
    fill(w, "bob", "amypw", "bobpw", "40.02");
    EXPECT_EQ(w.sle_6->text(), "0.00");
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "上缴金额成功!");
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy"), rt::Decimal(0));
    EXPECT_EQ(w.sle_4->text(), "0.00");
}

TEST_F(CashTest, CashOnHandCountsWhatTheDeskKeptNotTheChangeHandedBack) {
    // 100 paid for a 66.00 bill, 34 handed back: the desk keeps 66; a row without change keeps all it took.
    exec("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式) values "
         "('3', 660000, 1000000, 1000000, 340000, 'amy', '2026-01-01 12:00:00', '现金')");
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy"), rt::Decimal::fromText("166.04"));
    auto& w = open<sysmanager::w_sys_user_up_money>("w_sys_user_up_money");
    EXPECT_EQ(w.sle_4->text(), "166.04");
}

// The cash of a check-out is cash whatever its kind: the cash way of a joint payment less its change
// counts (the cheque does not), a card payment brings no cash, and a joint check-out filed by an earlier
// version (its payment under the number before the check-out's) is found all the same.
TEST_F(CashTest, CashOnHandCountsTheCashWayOfJointCheckOuts) {
    exec("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式) values "
         "('26010100004', 750000, 750000, 750000, 0, 'amy', '2026-01-01 12:00:00', '联合结帐'), "
         "('26010100006', 300000, 300000, 300000, 0, 'amy', '2026-01-01 13:00:00', '联合结帐'), "
         "('26010100007', 900000, 900000, 900000, 0, 'amy', '2026-01-01 14:00:00', '会员结帐')");
    exec("insert into joint_payment (单号, 应收金额, 方式一金额, 方式二金额, 信用卡金额, 储蓄卡金额, 找零, 付款时间, 操作员) values "
         "('26010100004', 750000, 500000, 300000, 0, 0, 50000, '2026-01-01 12:00:00', 'amy'), "
         "('26010100005', 300000, 100000, 0, 250000, 0, 50000, '2026-01-01 13:00:00', 'amy')");
    exec("insert into member_payment (单号, 会员卡号, 折前金额, 折扣率, 付款时间, 折后金额, 操作员) values "
         "('26010100007', NULL, 900000, 9000, '2026-01-01 14:00:00', 810000, 'amy')");
    // 100.04 of the cash check-out, 50 - 5 and 10 - 5 of the joint ones' cash ways.
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy"), rt::Decimal::fromText("150.04"));
    auto& w = open<sysmanager::w_sys_user_up_money>("w_sys_user_up_money");
    EXPECT_EQ(w.sle_4->text(), "150.04");
}

// A hand-out adds to the cash on hand but is limited as a hand-in is: above zero and not above the cash
// on hand.
TEST_F(CashTest, HandOutRaisesTheCashWithinTheHandInLimits) {
    exec("update app_user set u_password = ? where u_id = 'admin'", {rt::Value(rt::hashPassword("admin"))});
    exec("delete from checkout");
    auto& empty = open<sysmanager::w_sys_user_down_money>("w_sys_user_down_money");
    EXPECT_EQ(empty.sle_4->text(), "0.00");
    fill(empty, "admin", "amypw", "admin", "200");
    EXPECT_EQ(empty.sle_5->text(), "0.00");  // above the cash on hand: the cash on hand
    const auto before = messageCount();
    rt::user::click(*empty.cb_1);  // nothing to hand out: refused without a word
    EXPECT_EQ(messageCount(), before);
    EXPECT_EQ(count("select count(*) from cash_handover"), 0);
    rt::close(empty);

    // a large cash on hand has no 32-bit limit (and is shown to the cent)
    exec("insert into checkout (单号, 实收金额, 操作员, 结账时间, 结账方式) values "
         "('1', 987654321099400, 'amy', '2026-01-01 10:00:00', '现金')");
    auto& w = open<sysmanager::w_sys_user_down_money>("w_sys_user_down_money");
    EXPECT_EQ(w.sle_4->text(), "98765432109.94");
    fill(w, "admin", "amypw", "admin", "98765432110");
    EXPECT_EQ(w.sle_5->text(), "98765432109.94");
    EXPECT_EQ(w.sle_6->text(), "197530864219.88");
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "上缴金额成功!");
    EXPECT_EQ(rows("select kind, money(amount) from cash_handover"),
              (std::vector<std::string>{"下放营业款|98765432109.94"}));
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy"), rt::Decimal::fromText("197530864219.88"));
}

TEST_F(CashTest, ShiftHandOverMakesTheSuccessorTheOperatorInOneUnit) {
    // Only a user who may log in is offered: bob once he has a rights row.
    {
        auto& none = open<sysmanager::w_operation_turn>("w_operation_turn");
        EXPECT_EQ(none.ddlb_1->findItem("bob"), -1);
        rt::close(none);
    }
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values "
         "('bob', 'm_main', 'm_add', '顾客开台（Ｐ）', '1')");
    auto& w = open<sysmanager::w_operation_turn>("w_operation_turn");
    exec("delete from user_right where u_id = 'bob'");
    EXPECT_EQ(w.sle_4->text(), "100.04");
    EXPECT_EQ(w.sle_5->text(), "100.04");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "请选择接班人.");
    rt::user::select(*w.ddlb_1, w.ddlb_1->findItem("bob"));
    rt::user::type(*w.sle_3, "bobpw ");  // spaces count here
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "接班人密码不对,不能接班!");
    rt::user::type(*w.sle_3, "bobpw");
    // a successor whose rights rows went while the window stood open is refused before the deposit is
    // asked: the frame cannot run for him
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "未找到接班人的用户权限,请先设置用户权限,不能接班!");
    EXPECT_EQ(count("select count(*) from shift"), 0);
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values "
         "('bob', 'm_main', 'm_add', '顾客开台（Ｐ）', '1')");
    // the deposit prompt cancelled: nothing happens
    driver.onModal("w_user_change_turn_yajin", [](rt::Window& d) { rt::close(d); });
    rt::user::click(*w.cb_1);
    EXPECT_EQ(count("select count(*) from shift"), 0);
    // a failure at any statement of its unit (the cash on hand read again, the shift row, its id for the
    // printout, the two on-duty marks) rolls the whole hand-over back
    for (int n : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(n);
        driver.onModal("w_user_change_turn_yajin", [this, n](rt::Window& d) {
            auto& p = dynamic_cast<tableservice::w_user_change_turn_yajin&>(d);
            rt::user::type(*p.em_1, "20.5");
            tx->failNthStatement(n, 10);
            p.accept();
        });
        driver.answer("ok");
        rt::user::click(*w.cb_1);
        tx->failNthStatement(0, 0);
        EXPECT_EQ(lastMessage()->title, "错误");
        EXPECT_EQ(lastText().rfind("用户交班发生错误,错误原因", 0), 0u);
        EXPECT_EQ(count("select count(*) from shift"), 0);
        EXPECT_EQ(text("select on_duty from app_user where u_id = 'bob'"), "<null>");
        EXPECT_EQ(corefun::globals().gs_operator_name, "amy");
    }

    exec("update app_user set mdbh = case u_id when 'amy' then 'S01' else 'S02' end");
    driver.onModal("w_user_change_turn_yajin", [](rt::Window& d) {
        auto& p = dynamic_cast<tableservice::w_user_change_turn_yajin&>(d);
        rt::user::type(*p.em_1, "20.5");
        p.accept();
    });
    driver.answer("ok");
    driver.answer("no");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(driver.messages()[messageCount() - 2].text, "用户已交班当前用户[bob].");
    EXPECT_EQ(rows("select operator_id, successor_id, money(cash_on_hand), money(deposit), money(handover_amount), "
                   "money(cash_after) from shift"),
              (std::vector<std::string>{"amy|bob|100.04|20.5|100.04|0"}));
    EXPECT_EQ(text("select on_duty from app_user where u_id = 'bob'"), "1");
    EXPECT_EQ(corefun::globals().gs_operator_name, "bob");
    EXPECT_EQ(corefun::globals().g_operator.user_id, "bob");
    // The outgoing operator's store code is what the run keeps.
    EXPECT_EQ(corefun::globals().g_operator.code.toString(), "S01");
    EXPECT_FALSE(w.cb_1->enabled());
    // bob holds what amy handed him and the deposit; it has left her
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "bob"), rt::Decimal::fromText("120.54"));
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy"), rt::Decimal(0));

    // bob is on duty now: nobody can hand over to him again until he hands over himself
    corefun::globals().gs_operator_name = "admin";
    rt::close(w);
    auto& again = open<sysmanager::w_operation_turn>("w_operation_turn");
    rt::user::select(*again.ddlb_1, again.ddlb_1->findItem("bob"));
    rt::user::type(*again.sle_3, "bobpw");
    driver.answer("ok");
    rt::user::click(*again.cb_1);
    EXPECT_EQ(lastText(), "该接班人正当班,没有做交班处理,不能再接班!");
}

// The hand-over goes on only on what it could read: a failed on-duty check of the successor, or a failed read
// of the server's clock (the hand-over's time), refuses it with the database's reason and writes nothing.
TEST_F(CashTest, AHandOverWhoseChecksCannotBeReadIsRefused) {
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values "
         "('bob', 'm_main', 'm_add', '顾客开台（Ｐ）', '1')");
    auto& w = open<sysmanager::w_operation_turn>("w_operation_turn");
    rt::user::select(*w.ddlb_1, w.ddlb_1->findItem("bob"));
    rt::user::type(*w.sle_3, "bobpw");
    // the on-duty check is the second read (after the password's): no deposit prompt opens
    tx->failNthStatement(2, 10);
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    tx->failNthStatement(0, 0);
    EXPECT_EQ(lastMessage()->title, "错误");
    EXPECT_EQ(lastText().rfind("用户交班发生错误,错误原因", 0), 0u) << lastText();
    EXPECT_EQ(count("select count(*) from shift"), 0);
    // the server's clock cannot be read (its function fails on the program's connection)
    ASSERT_EQ(sqlite3_create_function(
                  tx->handle(), "getdate", 0, SQLITE_UTF8, nullptr,
                  [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_error(c, "no clock", -1); }, nullptr,
                  nullptr),
              SQLITE_OK);
    driver.onModal("w_user_change_turn_yajin", [](rt::Window& d) {
        auto& p = dynamic_cast<tableservice::w_user_change_turn_yajin&>(d);
        rt::user::type(*p.em_1, "20.5");
        p.accept();
    });
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastMessage()->title, "错误");
    EXPECT_EQ(lastText().rfind("用户交班发生错误,错误原因", 0), 0u) << lastText();
    EXPECT_NE(lastText().find("no clock"), std::string::npos) << lastText();
    EXPECT_EQ(count("select count(*) from shift"), 0);
    EXPECT_EQ(text("select on_duty from app_user where u_id = 'bob'"), "<null>");
    EXPECT_EQ(corefun::globals().gs_operator_name, "amy");
    EXPECT_TRUE(w.cb_1->enabled());
}

}  // namespace
}  // namespace smtest
