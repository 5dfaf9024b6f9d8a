// Opening a bill: the bill row, the room-fee line (only for a table whose fee read at open is above 0,
// with the amount as typed), the table's state and the waiter's service row, committed together.
#include "runtime/core/user.h"
#include "tableservice/w_customer_strart_table.h"
#include "tests/tableservice/ts_fixture.h"

namespace {

using tableservice::w_customer_strart_table;

// Drives the bill-opening dialog the way an operator would and then compares the rows it left in
// the database. Checks on the open dialog run inside the callback given to openDialog; checks on
// stored rows run after openDialog returns, when the dialog is gone. Failures are armed on the
// shared transaction and message answers are queued on the shared driver, both before the click
// that uses them.
class OpenBillTest : public tstest::TableTest {
protected:
    // Opens the dialog for `table`; `act` runs while it waits, as the operator would.
    void openDialog(const std::string& table, std::function<void(w_customer_strart_table&)> act) {
        // The handler must be registered before the open below, which runs the dialog modally and
        // returns only once it has closed. `act` is captured by copy, so the handler keeps its
        // own.
        driver.onModal("w_customer_strart_table", [act](rt::Window& w) { act(dynamic_cast<w_customer_strart_table&>(w)); });
        rt::app().open("w_customer_strart_table", rt::Parm(table));
    }
};

TEST_F(OpenBillTest, FeeCasesDecideTheRoomFeeLineAndItsAmount) {
    struct Case {
        const char* table;
        const char* typedFee;  // nullptr: the fee as shown
        const char* shownFee;
        const char* billFee;
        // Serves twice: as the expected number of bill_item rows and, when it is not 0, as the
        // switch for checking the line's content.
        long long feeLines;
    };
    // Only A01 has no line, as both its shown and its billed fee are 0. B05 keeps one because
    // 100.00 was shown, A02 gets one because 20 was typed.
    const Case cases[] = {
        {"B01", nullptr, "100.00", "100.00", 1},
        {"B03", "45", "100.00", "45.00", 1},
        {"A01", nullptr, "0.00", "0.00", 0},
        {"A02", "20", "0.00", "20.00", 1},  // a fee typed on a free table is the bill's, and its line charges it
        {"B05", "0", "100.00", "0.00", 1},   // a room's fee waived: its line is there at 0, nothing charged
    };
    auto& board = openBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        openDialog(c.table, [&](w_customer_strart_table& w) {
            EXPECT_EQ(w.sle_2->text(), c.table);
            EXPECT_EQ(w.em_1->text(), c.shownFee);
            EXPECT_FALSE(w.sle_1->text().empty());
            EXPECT_EQ(w.ddlb_1->text(), "张伟");
            if (c.typedFee) w.em_1->setText(c.typedFee);
            w.em_2->setText("4");
            // Item 2 is 李娜, not the preselected 张伟, so a save that ignored the choice would fail
            // the row checks below.
            w.ddlb_1->selectItem(2);
            w.ddlb_1->setText(w.ddlb_1->item(2));
            w.mle_1->setText("靠窗");
            rt::user::click(*w.cb_ok);
        });
        EXPECT_FALSE(rt::app().findWindow("w_customer_strart_table"));
        EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = ?", {rt::Value(c.table)}), "占用");
        // 餐台类型 is expected to hold the table number again, hence c.table twice. The room type is
        // read from dining_table, so the same check fits halls and rooms.
        EXPECT_EQ(rows("select 主单餐台, 餐台类型, 初始消费, 宾客人数, 服务员, 备注, 开台时间, 操作员, 包厢类型 from bill "
                       "where 主单餐台 = ?",
                       {rt::Value(c.table)}),
                  std::vector<std::string>{std::string(c.table) + "|" + c.table + "|" + c.billFee +
                                           "|4|李娜|靠窗|2026-12-16 10:00:00|admin|" +
                                           text("select 包厢类型 from dining_table where 餐台编号 = ?", {rt::Value(c.table)})});
        EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = ?", {rt::Value(c.table)}), c.feeLines);
        if (c.feeLines) {
            // The quantity is 1, so unit price and total are both the billed fee: B03 gives
            // 包厢费|1|45.00|45.00|B03|B03.
            EXPECT_EQ(rows("select 消费项目, 数量, 单价, 总金, 主单餐台, 餐台类型, 消费开始时间, 操作员 from bill_item where 餐台编号 = ?",
                           {rt::Value(c.table)}),
                      std::vector<std::string>{std::string("包厢费|1|") + c.billFee + "|" + c.billFee + "|" + c.table + "|" +
                                               c.table + "|2026-12-16 10:00:00|admin"});
        }
        EXPECT_EQ(rows("select 服务员, 开始时间 from table_service where 餐台编号 = ?", {rt::Value(c.table)}),
                  std::vector<std::string>{"李娜|2026-12-16 10:00:00"});
    }
    // The round parentheses choose the count-and-value constructor: five copies of 全部, one reload
    // for each bill opened.
    EXPECT_EQ(board.reloads, (std::vector<std::string>(std::size(cases), "全部")));
    EXPECT_EQ(messageCount(), 0u);
}

TEST_F(OpenBillTest, TheBoardReloadsTheRoomTypeItShowsAndTheFollowOnWindowTakesTheDialogsTable) {
    auto& board = openBoard();
    // Set before the dialog opens, because the reload after the save has to use the type shown at
    // that moment.
    board.ddlb_1->setText("包厢");
    openDialog("B04", [&](w_customer_strart_table& w) {
        rt::user::click(*w.cbx_1);
        rt::user::click(*w.cb_ok);
    });
    EXPECT_EQ(board.reloads, std::vector<std::string>{"包厢"});
    rt::Window* sale = rt::app().findWindow("w_customer_strart_sale");
    ASSERT_TRUE(sale);
    // The shared message holds an empty string by now, yet the sale window shows B04, so its table
    // does not depend on what the message holds afterwards.
    EXPECT_EQ(rt::message().stringParm, "");
    EXPECT_EQ(sale->findControl("st_6")->text(), "B04");
}

TEST_F(OpenBillTest, AFailureAfterTheBillRowLeavesNothingAndTheDialogOpen) {
    const auto before = billState();
    // The second, third and fourth statements of the save fail in turn (room-fee line, state, commit).
    for (int failing : {2, 3, 5}) {
        SCOPED_TRACE(failing);
        openDialog("B05", [&](w_customer_strart_table& w) {
            w.em_2->setText("6");
            // Armed just before the click, so statements run while the dialog opened are not
            // counted. Loop values 2, 3 and 5 fail the third, fourth and sixth statements from
            // here.
            tx->failNthStatement(failing + 1, SQLITE_CONSTRAINT_CHECK);  // the first is the server clock
            driver.answer(1);
            rt::user::click(*w.cb_ok);
            ASSERT_TRUE(driver.lastMessage());
            EXPECT_EQ(driver.lastMessage()->title, "错误");
            EXPECT_EQ(driver.lastMessage()->icon, rt::Icon::StopSign);
            // rfind with position 0 is a prefix test; the reason that follows the prefix is left
            // open.
            EXPECT_EQ(driver.lastMessage()->text.rfind("顾客开单发生错误,错误原因:", 0), 0u);
            EXPECT_TRUE(w.isValid());
            EXPECT_EQ(w.em_2->text(), "6");
            // The failed save leaves the dialog waiting, so it must be cancelled for openDialog to
            // return and the next round to start.
            rt::user::click(*w.cb_cancel);
        });
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(billState(), before);
        EXPECT_EQ(count("select count(*) from table_service where 餐台编号 = 'B05'"), 0);
    }
}

TEST_F(OpenBillTest, AnOccupiedTableGetsNoSecondBill) {
    // A03 is already occupied. The dialog still opens for it, and the refusal comes only from the
    // save.
    const auto before = billState();
    openDialog("A03", [&](w_customer_strart_table& w) {
        driver.answer(1);
        rt::user::click(*w.cb_ok);
        EXPECT_EQ(driver.lastMessage()->text.rfind("顾客开单发生错误,错误原因:", 0), 0u);
        rt::user::click(*w.cb_cancel);
    });
    EXPECT_EQ(billState(), before);
}

TEST_F(OpenBillTest, WithoutWaitersTheBillAndServiceRowGetAnEmptyWaiter) {
    // The waiters go before the dialog opens, because its list is already expected to be empty
    // inside the callback.
    exec("delete from waiter");
    openDialog("A04", [&](w_customer_strart_table& w) {
        EXPECT_EQ(w.ddlb_1->totalItems(), 0);
        EXPECT_EQ(w.ddlb_1->text(), "");
        rt::user::click(*w.cb_ok);
    });
    EXPECT_EQ(text("select 服务员 from bill where 主单餐台 = 'A04'"), "");
    EXPECT_EQ(text("select 服务员 from table_service where 餐台编号 = 'A04'"), "");
    EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = 'A04'"), "占用");
}

}  // namespace
