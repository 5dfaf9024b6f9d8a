// Bills kept on account: the unit picker, the list of on-account bills, and their settlement as cash.
#include "co_fixture.h"

#include <sqlite3.h>

#include "runtime/core/user.h"
#include "tableservice/w_customer_tale_leave_debt_part.h"

namespace cotest {
namespace {

namespace user = rt::user;
using tableservice::w_customer_tale_check_out_leave;

class OnAccountTest : public CheckoutTest {
protected:
    w_customer_tale_check_out_leave& openSettlement() {
        auto w = rt::open("w_customer_tale_check_out_leave");
        return *dynamic_cast<w_customer_tale_check_out_leave*>(w.get());
    }
    // Checks `table` out on account to the unit in row `unitRow` of the picker.
    std::string onAccount(const std::string& table, int unitRow) {
        Window& w = openCheckout(table);
        user::click(*w.rb_3);
        driver.onModal("w_customer_tale_leave_debt_part", [unitRow](rt::Window& p) {
            auto& picker = dynamic_cast<tableservice::w_customer_tale_leave_debt_part&>(p);
            EXPECT_EQ(picker.dw_1->RowCount(), 3);
            tstest::TableTest::clickRow(*picker.dw_1, 0, "doubleclicked");  // below the rows: stays open
            EXPECT_TRUE(p.isValid());
            tstest::TableTest::clickRow(*picker.dw_1, unitRow, "doubleclicked");
        });
        driver.answer("yes");
        driver.answer("no");
        user::click(*w.cb_20);
        user::click(*w.cb_21);
        return text("select max(单号) from checkout where 单号 like '261216%'");
    }
    static std::vector<std::string> labels(rt::TreeView& tv) {
        std::vector<std::string> out;
        for (long h : tv.childrenOf(0)) out.push_back(tv.item(h)->label);
        return out;
    }
};

TEST_F(OnAccountTest, ListsSelectsAndSettlesOnAccountBills) {
    const std::string yesterday = text("select 单号 from checkout where 结账方式 = '挂帐'");
    const std::string a = onAccount("A03", 3);
    const std::string b = onAccount("A07", 2);
    EXPECT_EQ(text("select 挂帐单位 from checkout where 单号 = ?", {rt::Value(a)}), "市旅游局");
    EXPECT_EQ(text("select 挂帐单位 from checkout where 单号 = ?", {rt::Value(b)}), "华信贸易公司");

    auto& board = openBoard();
    auto& w = openSettlement();
    // Newest on top: the list's order reversed.
    EXPECT_EQ(labels(*w.tv_1), (std::vector<std::string>{b, a, yesterday}));

    // The settle button does nothing before a bill is selected.
    driver.clearRecords();
    user::click(*w.cb_20);
    EXPECT_EQ(messageCount(), 0u);

    user::clickItem(*w.tv_1, w.tv_1->childrenOf(0)[1]);
    EXPECT_EQ(w.dw_1->RowCount(), 3);
    EXPECT_EQ(w.cb_1->text(), a);
    EXPECT_EQ(corefun::globals().gs_checkout_no, a);
    EXPECT_EQ(w.cb_3->text(), "挂帐帐单");
    EXPECT_EQ(w.cb_7->text(), "市旅游局");
    EXPECT_EQ(w.cb_22->text(), "此单总金为66.00");
    EXPECT_EQ(w.em_4->text(), "66.00");

    // No to the question changes nothing.
    driver.answer("no");
    user::click(*w.cb_20);
    EXPECT_EQ(text("select 结账方式 from checkout where 单号 = ?", {rt::Value(a)}), "挂帐");

    corefun::globals().gs_operator_name = "op2";
    driver.answer("yes");
    driver.answer("yes");  // print
    user::click(*w.cb_20);
    EXPECT_EQ(text("select 结账方式 || '|' || 操作员 || '|' || money(应收金额) || '|' || 挂帐单位 from checkout where 单号 = ?",
                   {rt::Value(a)}),
              "现金|op2|66|市旅游局");
    EXPECT_EQ(count("select count(*) from bill_history where 单号 = ? and 结账方式 = '现金' and 结账操作员 = 'op2'",
                    {rt::Value(a)}),
              3);
    EXPECT_NE(printedText().find("宫保鸡丁"), std::string::npos);
    EXPECT_EQ(labels(*w.tv_1), (std::vector<std::string>{b, yesterday}));
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(w.cb_3->text(), "");
    EXPECT_NE(w.cb_1->text(), a);
    EXPECT_EQ(board.reloads, std::vector<std::string>{"全部"});
    // A second press acts on nothing (the number shown belongs to no bill).
    const std::size_t shown = messageCount();
    user::click(*w.cb_20);
    EXPECT_EQ(messageCount(), shown);

    // Settling the others leaves the placeholder, which is no bill.
    for (int i = 0; i < 2; ++i) {
        user::clickItem(*w.tv_1, w.tv_1->childrenOf(0)[0]);
        driver.answer("yes");
        driver.answer("no");
        user::click(*w.cb_20);
    }
    EXPECT_EQ(labels(*w.tv_1), std::vector<std::string>{"无挂帐帐单"});
    EXPECT_EQ(count("select count(*) from checkout where 结账方式 = '挂帐'"), 0);
    user::clickItem(*w.tv_1, w.tv_1->childrenOf(0)[0]);
    EXPECT_EQ(w.cb_1->text(), "无挂帐帐单");
    user::click(*w.cb_20);
    EXPECT_EQ(count("select count(*) from checkout where 结账方式 = '现金'"), 4);
}

TEST_F(OnAccountTest, AFailedSettlementLeavesTheBillWhollyOnAccount) {
    const std::string a = onAccount("A03", 1);
    auto& w = openSettlement();
    // The check-out row's update, the lines' update, the commit.
    for (int failAt : {1, 2, 3}) {
        SCOPED_TRACE(failAt);
        user::clickItem(*w.tv_1, w.tv_1->childrenOf(0)[0]);
        ASSERT_EQ(w.cb_1->text(), a);
        driver.answer("yes");
        driver.answer("ok");
        tx->failNthStatement(failAt, SQLITE_IOERR);
        user::click(*w.cb_20);
        EXPECT_EQ(lastMessage()->title, "错误");
        EXPECT_EQ(lastMessage()->text.rfind("结帐发生错误,错误原因", 0), 0u);
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(count("select count(*) from bill_history where 单号 = ? and 结账方式 = '挂帐'", {rt::Value(a)}), 3);
        EXPECT_EQ(text("select 结账方式 from checkout where 单号 = ?", {rt::Value(a)}), "挂帐");
    }
}

// Another desk settled the bill after this list was read: nothing is written and the operator is told.
TEST_F(OnAccountTest, ABillSettledElsewhereIsNotSettledAgain) {
    const std::string a = onAccount("A03", 1);
    auto& w = openSettlement();
    user::clickItem(*w.tv_1, w.tv_1->childrenOf(0)[0]);
    ASSERT_EQ(w.cb_1->text(), a);
    exec("update checkout set 结账方式 = '现金', 操作员 = 'other' where 单号 = ?", {rt::Value(a)});
    exec("update bill_history set 结账方式 = '现金', 结账操作员 = 'other' where 单号 = ?", {rt::Value(a)});
    corefun::globals().gs_operator_name = "op2";
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w.cb_20);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, tableservice::kNoLongerOnAccount);
    EXPECT_EQ(text("select 操作员 from checkout where 单号 = ?", {rt::Value(a)}), "other");
    EXPECT_EQ(count("select count(*) from bill_history where 单号 = ? and 结账操作员 = 'other'", {rt::Value(a)}), 3);
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(w.cb_3->text(), "");  // the list is read anew: the bill is gone from it
}

TEST_F(OnAccountTest, FunctionKeysDoNothingHere) {
    auto& w = openSettlement();
    user::key(*w.em_7, rt::KeyF3);
    user::key(*w.em_7, rt::KeyF4);
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(messageCount(), 0u);
}

}  // namespace
}  // namespace cotest
