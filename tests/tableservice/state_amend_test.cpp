// Amending a bill's registration (only the guests and the remark are saved) and setting a table's state
// by hand (bookings dropped when a reserved table is released; an occupied table left alone).
#include "runtime/core/user.h"
#include "tableservice/w_customer_strart_table_edit.h"
#include "tableservice/w_edit_table_case.h"
#include "tests/tableservice/ts_fixture.h"

namespace {

using tableservice::w_customer_strart_table_edit;
using tableservice::w_edit_table_case;

class StateAmendTest : public tstest::TableTest {
protected:
    // W can't be deduced from a generic lambda, so callers name the dialog class explicitly.
    template <class W>
    void openDialog(const char* cls, const std::string& table, std::function<void(W&)> act) {
        // The script must be queued before the open below. The reference cast throws if the window
        // that appears is not a W.
        driver.onModal(cls, [act](rt::Window& w) { act(dynamic_cast<W&>(w)); });
        rt::app().open(cls, rt::Parm(table));
    }
};

TEST_F(StateAmendTest, AmendShowsTheRegistrationAndSavesGuestsAndRemarkOnly) {
    auto& board = openBoard();
    // With a room type chosen on the board, the save should trigger the filtered reload, recorded
    // as that type, and not a full one, recorded as "全部".
    board.ddlb_1->setText("包厢");
    openDialog<w_customer_strart_table_edit>("w_customer_strart_table_edit", "B02", [&](auto& w) {
        EXPECT_EQ(w.sle_2->text(), "B02");
        EXPECT_EQ(w.sle_1->text(), "包厢");
        EXPECT_EQ(w.em_1->text(), "100.00");
        EXPECT_EQ(w.em_2->text(), "8");
        EXPECT_EQ(w.ddlb_1->text(), "李娜");
        EXPECT_EQ(w.mle_1->text(), "公司聚餐");
        EXPECT_FALSE(w.ddlb_1->enabled());
        // An edit that must not be saved: the row read back below still has 100.00, while the
        // guests go from 8 to 10.
        w.em_1->setText("1.00");
        w.em_2->setText("10");
        w.mle_1->setText("生日宴");
        driver.answer(1);
        rt::user::click(*w.cb_ok);
        EXPECT_EQ(driver.lastMessage()->text, "信息修改成功.");
    });
    EXPECT_EQ(rows("select 初始消费, 宾客人数, 服务员, 备注 from bill where 主单餐台 = 'B02'"),
              std::vector<std::string>{"100.00|10|李娜|生日宴"});
    EXPECT_EQ(board.reloads, std::vector<std::string>{"包厢"});
}

TEST_F(StateAmendTest, AmendRefusesAnEmptyKeyAndAFailureRollsBack) {
    const auto before = rows("select * from bill order by id");
    openDialog<w_customer_strart_table_edit>("w_customer_strart_table_edit", "A03", [&](auto& w) {
        w.sle_2->setText("");
        driver.answer(1);
        rt::user::click(*w.cb_ok);
        EXPECT_EQ(driver.lastMessage()->title, "提醒");
        EXPECT_EQ(driver.lastMessage()->text, "主单不能为空");
        // The key is put back so that the second click gets past the empty check and reaches the
        // database, where the first statement is made to fail.
        w.sle_2->setText("A03");
        w.mle_1->setText("改");
        tx->failNthStatement(1, SQLITE_IOERR);
        driver.answer(1);
        rt::user::click(*w.cb_ok);
        // Only the prefix is compared, because the database's error text follows it.
        EXPECT_EQ(driver.lastMessage()->text.rfind("顾客开单信息修改发生错误,错误原因:", 0), 0u);
        EXPECT_TRUE(w.isValid());
        rt::user::click(*w.cb_cancel);
    });
    EXPECT_EQ(rows("select * from bill order by id"), before);
}

TEST_F(StateAmendTest, StateButtonsWriteTheirStateAndReleasingABookingDropsIt) {
    auto& board = openBoard();
    struct Case {
        const char* table;
        bool secondButton;  // "可供"; else cb_1 "停用"
        const char* after;
        long long bookingsAfter;
    };
    // The demo data already holds one booking for C02, so this makes two and shows that the
    // release deletes by table, not just one row.
    exec("insert into reservation (bkxm, spbh) values ('钱女士', 'C02')");
    const Case cases[] = {
        {"C02", true, "可供", 0},   // a reserved table: both bookings go
        {"A01", false, "停用", 0},
        {"A14", true, "可供", 0},
        {"Z99", false, "<null>", 0},  // no such table: nothing matches, the dialog still closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        openDialog<w_edit_table_case>("w_edit_table_case", c.table, [&](auto& w) {
            EXPECT_EQ(w.st_title->text(), "改变状态");
            EXPECT_TRUE(w.cb_1->enabled());
            // In this dialog cb_cancel writes "可供"; the button that leaves without a change is
            // cb_4.
            rt::user::click(c.secondButton ? *w.cb_cancel : *w.cb_1);
        });
        EXPECT_FALSE(rt::app().findWindow("w_edit_table_case"));
        EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = ?", {rt::Value(c.table)}), c.after);
        EXPECT_EQ(count("select count(*) from reservation where spbh = ?", {rt::Value(c.table)}), c.bookingsAfter);
    }
    // One reload per case, including Z99, where no row changed.
    EXPECT_EQ(board.reloads.size(), 4u);
    EXPECT_EQ(messageCount(), 0u);
}

TEST_F(StateAmendTest, AnOccupiedTableCannotBeChangedAndAFailedUpdateKeepsTheDialog) {
    openDialog<w_edit_table_case>("w_edit_table_case", "A03", [&](auto& w) {
        EXPECT_EQ(w.sle_2->text(), "占用");
        EXPECT_FALSE(w.cb_1->enabled());
        EXPECT_FALSE(w.cb_cancel->enabled());
        EXPECT_FALSE(w.cb_ok->enabled());
        rt::user::click(*w.cb_4);
    });
    // A reserved table released: the state, the bookings' deletion, the commit; a failure at any of them
    // leaves the state and the bookings together as they were.
    for (int failAt : {1, 2, 3}) {
        SCOPED_TRACE(failAt);
        openDialog<w_edit_table_case>("w_edit_table_case", "C02", [&](auto& w) {
            // Armed inside the script, so statements run while the dialog opens are not counted
            // and 1 means the state update.
            tx->failNthStatement(failAt, SQLITE_IOERR);
            driver.answer(1);
            rt::user::click(*w.cb_1);
            EXPECT_EQ(driver.lastMessage()->title, "提示");
            EXPECT_EQ(driver.lastMessage()->icon, rt::Icon::StopSign);
            EXPECT_EQ(driver.lastMessage()->text.rfind("修改状态发生错误,错误原因:", 0), 0u);
            EXPECT_FALSE(tx->inUnitOfWork());
            EXPECT_TRUE(w.isValid());
            rt::user::click(*w.cb_4);
        });
        // Checked on every pass, which also confirms that the next failure point starts from the
        // same reserved table with its one booking.
        EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = 'C02'"), "预定");
        EXPECT_EQ(count("select count(*) from reservation where spbh = 'C02'"), 1);
    }
}

}  // namespace
