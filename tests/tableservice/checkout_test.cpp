// The check-outs: ordinary (cash, signed bill, on account, free, cancelled bill) with their checks and
// operation passwords, joint and member-card check-outs through the payment windows, on single tables and
// merged groups; what is written, what is freed, what is printed, and that a failure anywhere in a
// check-out leaves nothing behind.
#include "co_fixture.h"
#include "tableservice/checkout_print.h"

#include <sqlite3.h>

#include "runtime/core/user.h"
#include "runtime/sys/format.h"
#include "tableservice/w_customer_tale_leave_debt_part.h"
#include "tableservice/w_customer_union_pay.h"
#include "tableservice/w_customer_union_pay2.h"

namespace cotest {
namespace {

namespace user = rt::user;

class CheckoutKinds : public CheckoutTest {
protected:
    // Answers the operation-password prompt `cls` by typing `typed` and pressing OK (closing it with
    // Cancel when it stays open); `answers` message boxes are expected in between.
    void promptAnswers(const std::string& cls, const std::string& typed, int answers = 0) {
        driver.onModal(cls, [this, typed, answers](rt::Window& p) {
            for (int i = 0; i < answers; ++i) driver.answer("ok");
            auto* sle = &p.controlAs<rt::SingleLineEdit>("sle_1");
            user::type(*sle, typed);
            user::click(p.controlAs<rt::CommandButton>("cb_2"));
            if (p.isValid()) user::click(p.controlAs<rt::CommandButton>("cb_3"));
        });
    }
    void pickUnit(int row) {
        driver.onModal("w_customer_tale_leave_debt_part", [row](rt::Window& p) {
            auto& picker = dynamic_cast<tableservice::w_customer_tale_leave_debt_part&>(p);
            tstest::TableTest::clickRow(*picker.dw_1, row, "doubleclicked");
            if (p.isValid()) user::closeWindow(p);
        });
    }
    // Presses the ordinary check-out, confirming and answering the print question.
    void checkOut(Window& w, bool print = false) {
        driver.answer("yes");
        driver.answer(print ? "yes" : "no");
        user::click(*w.cb_20);
    }
    void payJointly(const std::string& way1) {
        driver.onModal("w_customer_union_pay", [way1](rt::Window& p) {
            auto& pay = dynamic_cast<tableservice::w_customer_union_pay&>(p);
            user::type(*pay.em_3, way1);
            user::click(*pay.cb_12);
            if (p.isValid()) user::click(*pay.cb_13);
        });
    }
    void payByCard(const std::string& card, const std::string& password) {
        driver.onModal("w_customer_union_pay2", [this, card, password](rt::Window& p) {
            auto& pay = dynamic_cast<tableservice::w_customer_union_pay2&>(p);
            user::type(*pay.sle_1, card);
            user::key(*pay.sle_1, rt::KeyEnter);
            user::type(*pay.sle_2, password);
            user::click(*pay.cb_5);
            if (p.isValid()) user::click(*pay.cb_6);
        });
    }
    std::string lastNumber() { return text("select max(单号) from checkout where 单号 like '261216%'"); }
};

TEST_F(CheckoutKinds, TheBillLayoutIsTheOneTheSettingsNameWhenPrinting) {
    // The settings change while the window is open (or after an earlier bill): the print follows them.
    exec("update print_setting set 结账单格式 = 'dataw_bill', A4格式 = '0'");
    Window& w = openCheckout("A03");
    EXPECT_EQ(w.dw_5->DataObject(), "dataw_bill");
    exec("update print_setting set A4格式 = '1'");
    user::type(*w.em_6, "66");
    checkOut(w, true);
    EXPECT_EQ(w.dw_5->DataObject(), "dataw_a4");
    ASSERT_FALSE(printer->sheets().empty());
    EXPECT_NE(printedText().find("宫保鸡丁"), std::string::npos);
}

TEST_F(CheckoutKinds, CashCheckOutOfOneTableWritesHistoryAndRowFreesTheTableAndPrints) {
    auto& board = openBoard();
    Window& w = openCheckout("A03");
    user::type(*w.em_6, "700");
    user::type(*w.sle_1, " 备注 ");
    w.dw_5->Modify("datawindow.print.filename='bill.prn'");
    checkOut(w, true);

    EXPECT_EQ(rows("select 单号, 餐台编号, 消费项目, money(单价), 数量, money(总金), 操作员, 结账时间, 结账操作员, 结账方式 "
                   "from bill_history where 单号 like '261216%' order by id"),
              (std::vector<std::string>{
                  "26121600001|A03|宫保鸡丁|28|1|28|admin|2026-12-16 10:00:00|admin|现金",
                  "26121600001|A03|青岛啤酒|8|4|32|admin|2026-12-16 10:00:00|admin|现金",
                  "26121600001|A03|米饭|2|3|6|admin|2026-12-16 10:00:00|admin|现金"}));
    EXPECT_EQ(rows("select 单号, money(应收金额), money(实收金额), money(宾客支付), money(找零), 操作员, 结账时间, 备注, "
                   "结账方式, 开台时间 is not null, 餐台编号, 挂帐单位 from checkout where 单号 like '261216%'"),
              std::vector<std::string>{"26121600001|66|700|700|634|admin|2026-12-16 10:00:00| 备注 |现金|1|A03|"});
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A03'"), 0);
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'A03'"), 0);
    EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = 'A03'"), "可供");
    EXPECT_EQ(count("select count(*) from table_service where 餐台编号 = 'A03' and 结束时间 is null"), 0);
    // Other tables untouched.
    EXPECT_EQ(count("select count(*) from bill"), 2);
    EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = 'A07'"), "占用");

    // The bill printed from the stored check-out.
    ASSERT_FALSE(printer->sheets().empty());
    EXPECT_EQ(printer->settings().outputFile, "bill.prn");
    const std::string printed = printedText();
    for (const char* s : {"宫保鸡丁", "青岛啤酒", "26121600001", "结账单", "66.00"})
        EXPECT_NE(printed.find(s), std::string::npos) << s << "\n" << printed;

    // The window after the check-out.
    EXPECT_EQ(board.reloads, std::vector<std::string>{"全部"});
    EXPECT_EQ(w.cb_1->text(), "26121600002");
    EXPECT_EQ(corefun::globals().gs_checkout_no, "26121600002");
    EXPECT_EQ(w.is_checkout_table, "");
    EXPECT_EQ(w.cb_3->text(), "A03");
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(roots(*w.tv_1), std::vector<std::string>{"无在店宾客"});
    // A second press settles nothing.
    user::click(*w.cb_20);
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 1);
}

// Every kind of check-out on a single table and on a merged group of three: the history lines, the
// check-out row with its amount and unit, the bills and lines gone, every table of the group free.
TEST_F(CheckoutKinds, EveryKindClosesASingleTableAndAMergedGroupWhole) {
    const char* kinds[] = {"现金", "签单", "挂帐", "免费", "退单", "联合结帐", "会员结帐"};
    exec("update member_card set 卡密码 = ?, 卡余额 = ? where 会员卡号 = '10000001'",
         {rt::Value(rt::hashPassword("pw1")), rt::Value(rt::Decimal(1000))});
    rt::Decimal charged(0), joint(0);
    for (const bool merged : {false, true}) {
        for (const std::string kind : kinds) {
            SCOPED_TRACE(kind + (merged ? " merged" : " single"));
            openBill("C01", {{"锅贴", "12.5"}, {"茶位", "3"}});
            if (merged) {
                openBill("C03", {{"汤面", "20"}});
                openBill("C04", {{"包厢费", "30"}});
                merge("C03", "C01");
                merge("C04", "C01");
            }
            const std::string due = merged ? "65.5" : "15.5";
            Window& w = openCheckout("C01");
            EXPECT_EQ(w.em_4->text(), merged ? "65.50" : "15.50");
            for (rt::RadioButton* rb : {w.rb_1, w.rb_2, w.rb_3, w.rb_4, w.rb_5})
                if (rb->text() == kind) user::click(*rb);
            user::type(*w.sle_1, "备注");
            driver.answer("yes");
            if (kind == "联合结帐") {
                payJointly(due);
                joint += rt::Decimal::fromText(due);
            } else if (kind == "会员结帐") {
                payByCard("10000001", "pw1");
                driver.answer("yes");  // the discounted amount
                driver.answer("ok");   // paid
                charged += rt::Decimal::fromText(due);
            } else if (kind == "挂帐") {
                pickUnit(1);
            }
            driver.answer("no");
            user::click(kind == "联合结帐" ? *w.cb_18 : kind == "会员结帐" ? *w.cb_19 : *w.cb_20);
            const std::string no = lastNumber();
            EXPECT_EQ(count("select count(*) from bill_history where 单号 = ? and 结账方式 = ?", {rt::Value(no), rt::Value(kind)}),
                      merged ? 4 : 2);
            // A joint or card payment is filed under the check-out's own number, so its report and the cash
            // report agree.
            if (kind == "联合结帐") EXPECT_EQ(count("select count(*) from joint_payment where 单号 = ?", {rt::Value(no)}), 1);
            if (kind == "会员结帐") EXPECT_EQ(count("select count(*) from member_payment where 单号 = ?", {rt::Value(no)}), 1);
            EXPECT_EQ(text("select money(应收金额) || '|' || 结账方式 || '|' || 餐台编号 || '|' || coalesce(挂帐单位, '-') || '|' || 备注 "
                           "from checkout where 单号 = ?",
                           {rt::Value(no)}),
                      due + "|" + kind + "|C01|" + (kind == "挂帐" ? "东方建筑公司" : kind == "联合结帐" || kind == "会员结帐" ? "-" : "") +
                          "|备注");
            EXPECT_EQ(count("select count(*) from bill where 主单餐台 in ('C01', 'C03', 'C04')"), 0);
            EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 in ('C01', 'C03', 'C04')"), 0);
            EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 in ('C01', 'C03', 'C04') and 餐台状态 = '可供'"), 3);
            EXPECT_EQ(w.is_checkout_type, "现金");
            EXPECT_TRUE(w.rb_1->checked());
            EXPECT_EQ(count("select count(*) from bill"), 3);  // the demo's own bills stay open
            user::click(*w.cb_21);
        }
    }
    EXPECT_EQ(text("select money(sum(折后金额)) from member_payment where 会员卡号 = '10000001'"), rt::decimalText(charged));
    EXPECT_EQ(text("select money(卡余额) from member_card where 会员卡号 = '10000001'"),
              rt::decimalText(rt::Decimal(1000) - charged));
    EXPECT_EQ(text("select money(sum(应收金额)) from joint_payment"), rt::decimalText(joint));
}

TEST_F(CheckoutKinds, ShortCashPaymentIsRefusedAndEqualPasses) {
    Window& w = openCheckout("A03");
    user::type(*w.em_6, "65.99");
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_20);
    EXPECT_EQ(lastMessage()->text, "宾客支付金额不足,不能结帐.");
    EXPECT_EQ(w.focusedControl(), w.em_6);
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);
    user::type(*w.em_6, "66");
    checkOut(w);
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 1);
}

TEST_F(CheckoutKinds, NoToTheQuestionWritesNothing) {
    const auto before = deskState();
    Window& w = openCheckout("A03");
    driver.answer("no");
    user::click(*w.cb_20);
    EXPECT_EQ(deskState(), before);
}

// Signed bill, free and cancelled bill with the password rule off, on with the right password, on with a
// wrong one, and on with no password stored.
TEST_F(CheckoutKinds, OperationPasswordsGuardTheSpecialTypes) {
    struct Type {
        const char* type;
        const char* column;
        const char* prompt;
        const char* notSet;
    } types[] = {
        {"签单", "签单密码", "w_customer_exit_passord", "没有设置密码,请设置后签单密码后再记入帐单."},
        {"免费", "免费密码", "w_customer_free_passord", "没有设置密码,请设置免费密码后再记入帐单."},
        {"退单", "退单密码", "w_customer_write_password", "没有设置密码,请设置后挂账密码后再记入帐单."},
    };
    int closed = 0;
    for (const Type& t : types) {
        SCOPED_TRACE(t.type);
        for (const std::string mode : {"off", "right", "wrong", "notset"}) {
            SCOPED_TRACE(mode);
            openBill("C01", {{"锅贴", "12.5"}});
            exec(std::string("update operation_password set ") + t.column + " = null");
            setRule(t.type, mode == "off" ? "不需要" : "需要");
            if (mode == "right" || mode == "wrong") setPassword(t.column, "secret");
            Window& w = openCheckout("C01");
            for (rt::RadioButton* rb : {w.rb_2, w.rb_4, w.rb_5})
                if (rb->text() == t.type) user::click(*rb);
            user::type(*w.sle_1, "招待");
            driver.answer("yes");
            if (mode == "right") promptAnswers(t.prompt, "secret");
            if (mode == "wrong") promptAnswers(t.prompt, "Secret", 1);
            if (mode == "notset") promptAnswers(t.prompt, "secret", 1);
            const bool settles = mode == "off" || mode == "right";
            if (settles) driver.answer("no");
            user::click(*w.cb_20);
            if (mode == "notset") {
                bool shown = false;
                for (const auto& m : driver.messages()) shown = shown || m.text == t.notSet;
                EXPECT_TRUE(shown);
            }
            EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'C01'"), settles ? 0 : 1);
            if (settles) {
                ++closed;
                EXPECT_EQ(text("select 结账方式 || '|' || 备注 from checkout where 单号 = ?", {rt::Value(lastNumber())}),
                          std::string(t.type) + "|招待");
                EXPECT_EQ(w.is_checkout_type, "现金");
                EXPECT_TRUE(w.rb_1->checked());
            } else {
                exec("delete from bill_item where 餐台编号 = 'C01'");
                exec("delete from bill where 主单餐台 = 'C01'");
            }
            user::click(*w.cb_21);
            driver.clearRecords();
        }
    }
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), closed);
}

TEST_F(CheckoutKinds, FreeAndCancelledBillsNeedARemarkAndBlanksDoNotCount) {
    Window& w = openCheckout("A03");
    user::click(*w.rb_4);
    user::type(*w.sle_1, "   ");
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_20);
    EXPECT_EQ(lastMessage()->title, "提示:");
    EXPECT_EQ(lastMessage()->text, "免费和退单操作必须填写备注!");
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);
    // The joint and member-card check-outs ask for the remark before anything else.
    driver.clearRecords();
    driver.answer("ok");
    user::click(*w.cb_18);
    ASSERT_EQ(messageCount(), 1u);
    EXPECT_EQ(lastMessage()->text, "免费和退单操作必须填写备注!");
}

TEST_F(CheckoutKinds, CancelledBillTimeLimit) {
    exec("update cancel_limit_setting set 退台时间 = 30");
    struct Case {
        const char* opened;
        bool refused;
    } cases[] = {{"2026-12-16 09:29:00", true}, {"2026-12-16 09:30:00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        openBill("C01", {{"锅贴", "12.5"}}, c.opened);
        Window& w = openCheckout("C01");
        user::click(*w.rb_5);
        user::type(*w.sle_1, "点错");
        driver.answer("yes");
        if (c.refused) {
            driver.answer("ok");
        } else {
            driver.answer("no");
        }
        user::click(*w.cb_20);
        if (c.refused) {
            EXPECT_EQ(driver.messages()[1].text, "不能退单,退单时间已经超过规定内的30分钟.");
            EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'C01'"), 1);
            exec("delete from bill_item where 餐台编号 = 'C01'");
            exec("delete from bill where 主单餐台 = 'C01'");
        } else {
            EXPECT_EQ(count("select count(*) from checkout where 结账方式 = '退单' and 餐台编号 = 'C01'"), 1);
        }
        user::click(*w.cb_21);
        driver.clearRecords();
    }
}

TEST_F(CheckoutKinds, OnAccountNeedsAUnitAndItsPassword) {
    Window& w = openCheckout("A03");
    user::click(*w.rb_3);
    // The picker closed without a pick: refused, no password asked.
    driver.onModal("w_customer_tale_leave_debt_part", [](rt::Window& p) { user::closeWindow(p); });
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_20);
    EXPECT_EQ(lastMessage()->text, "挂帐结帐,请输挂帐单位.");
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);

    setRule("挂帐", "需要");
    setPassword("挂帐密码", "onacct");
    pickUnit(3);
    promptAnswers("w_customer_signature_passord", "onacct");
    checkOut(w);
    EXPECT_EQ(text("select 结账方式 || '|' || 挂帐单位 from checkout where 单号 = ?", {rt::Value(lastNumber())}),
              "挂帐|市旅游局");
    // A cash check-out afterwards in the same window writes no unit.
    user::click(*w.rb_1);
    user::clickItem(*w.tv_1, itemOf(*w.tv_1, "无在店宾客"));
}

TEST_F(CheckoutKinds, JointAndCardCheckOutsStartFromCashAndACancelledPaymentWritesNothing) {
    const auto before = deskState();
    Window& w = openCheckout("A07");
    // Type not cash: confirmed first, then refused.
    user::click(*w.rb_2);
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_19);
    EXPECT_EQ(driver.messages()[1].text, "会员结帐，结帐类型必须为现金结账!");
    user::click(*w.rb_1);
    // The payment window cancelled: nothing written, type unchanged.
    driver.onModal("w_customer_union_pay", [](rt::Window& p) {
        EXPECT_EQ(dynamic_cast<tableservice::w_customer_union_pay&>(p).em_1->text(), "26.00");
        user::click(*dynamic_cast<tableservice::w_customer_union_pay&>(p).cb_13);
    });
    driver.answer("yes");
    user::click(*w.cb_18);
    EXPECT_EQ(w.is_checkout_type, "现金");
    EXPECT_EQ(deskState(), before);
}

TEST_F(CheckoutKinds, CardCheckOutChargesOnceAndWritesTheSessionOperator) {
    exec("update member_card set 卡密码 = ? where 会员卡号 = '10000001'", {rt::Value(rt::hashPassword("pw1"))});
    corefun::globals().g_operator.name = "op1";
    Window& w = openCheckout("A07");
    payByCard("10000001", "pw1");
    for (const char* a : {"yes", "yes", "ok", "no"}) driver.answer(a);
    user::click(*w.cb_19);
    const std::string no = lastNumber();
    EXPECT_EQ(text("select 结账方式 || '|' || 操作员 from checkout where 单号 = ?", {rt::Value(no)}), "会员结帐|op1");
    EXPECT_EQ(count("select count(*) from bill_history where 单号 = ? and 结账操作员 = 'op1'", {rt::Value(no)}), 2);
    EXPECT_EQ(text("select money(卡余额) from member_card where 会员卡号 = '10000001'"), "474");
    EXPECT_EQ(w.cb_3->text(), "");
    EXPECT_EQ(w.is_checkout_table, "A07");
    // The card payment is filed under the check-out's own number.
    EXPECT_EQ(text("select 单号 from member_payment"), no);
    // Pressed again: nothing opens and nothing is charged.
    const std::size_t opened = driver.windowsOpened().size();
    user::click(*w.cb_19);
    EXPECT_EQ(driver.windowsOpened().size(), opened);
    EXPECT_EQ(count("select count(*) from member_payment"), 1);
}

// A failure at any statement of the closing (and at its commit) after a joint or card payment: the error
// text is shown, nothing of the payment, the card charge or the closing remains, and the window's type is
// cash again.
TEST_F(CheckoutKinds, AFailureAnywhereInTheClosingLeavesEverythingUntouched) {
    exec("update member_card set 卡密码 = ?, 卡余额 = ? where 会员卡号 = '10000001'",
         {rt::Value(rt::hashPassword("pw1")), rt::Value(rt::Decimal(100000))});
    merge("A07", "A03");
    const auto before = deskState();
    for (const bool card : {false, true}) {
        // The open-time read, five history lines, the check-out row, the group statements (joint: an update
        // and a delete per bill record; card: none per record, one more delete); failing after the last one
        // fails the commit.
        const int total = card ? 1 + 5 + 1 + 5 : 1 + 5 + 1 + 2 * 2 + 4;
        for (int failAfter = 1; failAfter <= total; ++failAfter) {
            SCOPED_TRACE(std::string(card ? "card" : "joint") + " after " + std::to_string(failAfter));
            int statements = 0;
            tableservice::setClosingStatementHook([&](int n) {
                statements = n;
                if (n == failAfter) tx->failNthStatement(1, SQLITE_IOERR);
            });
            Window& w = openCheckout("A03");
            driver.answer("yes");
            if (card) {
                payByCard("10000001", "pw1");
                driver.answer("yes");  // no success box: the closing fails before anything is stored
            } else {
                payJointly("92");
            }
            driver.answer("ok");  // the failure message
            user::click(card ? *w.cb_19 : *w.cb_18);
            tableservice::setClosingStatementHook({});
            const auto& boxes = driver.messages();
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().title, "错误");
            EXPECT_EQ(boxes.back().text.rfind("结帐发生错误,错误原因", 0), 0u);
            EXPECT_EQ(deskState(), before);
            // the type is the checked button's again, so the next check-out is not refused for it
            EXPECT_EQ(w.is_checkout_type, "现金");
            user::click(*w.cb_21);
            driver.clearRecords();
            tx->failNthStatement(0, 0);
            EXPECT_EQ(statements, failAfter);
        }
    }
}

// A device that has no printer behind it, as the desktop's print system answers without one.
class NoPrinterDevice : public rt::dw::PrintDevice {
public:
    bool open(const rt::dw::PrintJobSettings&) override { return false; }
    rt::draw::Canvas* beginPage() override { return nullptr; }
    bool endPage() override { return false; }
    bool writeRaw(std::string_view) override { return false; }
    bool close() override { return false; }
    void cancel() override {}
    std::string error() const override { return "没有安装打印机"; }
};

TEST_F(CheckoutKinds, AYesToPrintWithoutAPrinterSaysSoAndHowToChooseOne) {
    widgets::setPrintDeviceProvider([] { return std::make_unique<NoPrinterDevice>(); });
    Window& w = openCheckout("A03");
    user::type(*w.em_6, "700");
    driver.answer("yes");
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_20);
    ASSERT_EQ(messageCount(), 3u);
    EXPECT_EQ(lastMessage()->title, tableservice::kBillNotPrintedTitle);
    EXPECT_EQ(lastMessage()->text, std::string(tableservice::kBillNotPrinted) + "没有安装打印机\r\n" +
                                       tableservice::kHowToSetUpPrinter);
    // The check-out itself stands.
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A03'"), 0);
    EXPECT_EQ(count("select count(*) from checkout where 餐台编号 = 'A03'"), 1);
}

TEST_F(CheckoutKinds, ARowThatMustChangeAndChangesNoneFailsWithAnEmptyText) {
    Window& w = openCheckout("A03");
    // The table row vanishes behind the window's back: the last update changes no row.
    exec("delete from dining_table where 餐台编号 = 'A03'");
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_20);
    EXPECT_EQ(lastMessage()->text, "结帐发生错误,错误原因");
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A03'"), 1);
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);
}

// Lines added, removed or changed by another window while the check-out is open: the closing would delete
// lines it never put into the history (or bill lines already gone), or settle a line at the amount it had
// when it was read, so it is refused and nothing is written.
TEST_F(CheckoutKinds, LinesChangedBehindTheWindowRefuseTheClosing) {
    struct Case {
        const char* change;
        long linesAdded;
    };
    const Case cases[] = {
        {"insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 主单餐台, 餐台类型) "
         "values ('A03', '米饭', 20000, 1, 20000, 'A03', 'A03')",
         1},
        {"delete from bill_item where rowid = (select min(rowid) from bill_item where 餐台编号 = 'A03')", -1},
        // a timed service given more time: as many lines, one of them with a new quantity and amount
        {"update bill_item set 数量 = 数量 + 1, 总金 = 总金 + 单价 where rowid = (select min(rowid) from bill_item "
         "where 餐台编号 = 'A03')",
         0},
        {"update bill_item set 总金 = 总金 + 1 where rowid = (select max(rowid) from bill_item where 餐台编号 = 'A03')",
         0},
        // one line taken away and another put in its place: as many lines, not the same ones
        {"update bill_item set id = id + 1000 where rowid = (select min(rowid) from bill_item where 餐台编号 = 'A03')",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Window& w = openCheckout("A03");
        const long lines = count("select count(*) from bill_item");
        const std::string before = text("select group_concat(id || '/' || 数量 || '/' || 总金) from bill_item");
        exec(c.change);
        const std::string changed = text("select group_concat(id || '/' || 数量 || '/' || 总金) from bill_item");
        driver.answer("yes");
        driver.answer("ok");
        user::click(*w.cb_20);
        EXPECT_EQ(lastMessage()->text, "结帐发生错误,错误原因帐单已有变动,请重新打开结帐窗口.");
        EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A03'"), 1);
        EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);
        EXPECT_EQ(count("select count(*) from bill_history where 单号 like '261216%'"), 0);
        EXPECT_EQ(count("select count(*) from bill_item"), lines + c.linesAdded);
        EXPECT_NE(changed, before);
        EXPECT_EQ(text("select group_concat(id || '/' || 数量 || '/' || 总金) from bill_item"), changed);
        user::click(*w.cb_21);
        driver.clearRecords();
    }
}

// After the refusal, joint or ordinary, the window shows the bill as it is now and keeps the type of the
// checked button (a refused joint closing used to leave its own type behind); the next check-out settles
// the bill as it is then.
TEST_F(CheckoutKinds, AfterLinesChangedTheNextCheckOutSettlesTheBillAsItIsNow) {
    Window& w = openCheckout("A03");
    std::string total;
    for (rt::CommandButton* button : {w.cb_18, w.cb_20}) {
        SCOPED_TRACE(button->text());
        const std::string due = w.em_4->text();
        exec("update bill_item set 数量 = 数量 + 1, 总金 = 总金 + 单价 where rowid = (select min(rowid) from bill_item "
             "where 餐台编号 = 'A03')");
        total = text("select money(sum(总金)) from bill_item where 餐台编号 = 'A03'");
        user::type(*w.em_6, "900");
        if (button == w.cb_18) payJointly("900");
        driver.answer("yes");
        driver.answer("ok");
        user::click(*button);
        EXPECT_EQ(lastMessage()->text, "结帐发生错误,错误原因帐单已有变动,请重新打开结帐窗口.");
        EXPECT_NE(w.em_4->text(), due);
        EXPECT_EQ(rt::Decimal::parse(w.em_4->text()), rt::Decimal::parse(total));
        EXPECT_EQ(w.is_checkout_type, "现金");
        EXPECT_EQ(count("select count(*) from joint_payment"), 0);
        driver.clearRecords();
    }
    user::type(*w.em_6, "900");
    checkOut(w);
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A03'"), 0);
    EXPECT_EQ(text("select money(应收金额) || ' ' || 结账方式 from checkout where 餐台编号 = 'A03'"), total + " 现金");
    EXPECT_EQ(text("select money(sum(总金)) from bill_history where 餐台编号 = 'A03'"), total);
}

}  // namespace
}  // namespace cotest
