// Data clearing: the ticked kinds within the period (the end a whole day), three kinds whatever the period,
// one unit for the run (a kind without rows is no failure; a failing statement undoes every kind), and
// dates that are not dates refused before anything is asked.
#include "sm_fixture.h"

#include "tableservice/w_data_clear.h"

namespace smtest {
namespace {

using tableservice::w_data_clear;

class DataClearTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        exec("insert into operation_log (操作员, 操作时间, 操作内容) values ('a', '2026-03-01 08:00:00', 'x'), "
             "('a', '2026-03-31 23:59:59', 'y'), ('a', '2026-04-01 00:00:00', 'z')");
        exec("insert into checkout (单号, 结账时间) values ('1', '2026-03-10 12:00:00'), ('2', '2026-05-01 12:00:00')");
        exec("insert into bill_history (单号, 餐台编号, 结账时间) values ('1', 'A', '2026-03-10 12:00:00')");
        exec("insert into customer_register (顾客姓名, 登记时间) values ('甲', '2020-01-01 00:00:00')");
    }
    w_data_clear& window(const char* from, const char* to) {
        auto& w = open<w_data_clear>("w_data_clear");
        rt::user::type(*w.em_1, from);
        rt::user::type(*w.em_2, to);
        return w;
    }
};

TEST_F(DataClearTest, TickedKindsAreClearedForTheWholePeriodInOneUnit) {
    auto& w = window("2026-03-01", "2026-03-31");
    EXPECT_EQ(w.cbx[14]->name(), "cbx_15");
    rt::user::click(*w.cbx[1]);   // check-outs and their lines
    rt::user::click(*w.cbx[2]);   // customer register, whatever the period
    rt::user::click(*w.cbx[6]);   // bookings: none in the period, no failure
    rt::user::click(*w.cbx[7]);   // operation log
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(driver.messages()[messageCount() - 2].text, "您是否真的要将2026-03-01至2026-03-31的资料删除?");
    EXPECT_EQ(lastText(), "数据删除成功!");
    EXPECT_EQ(rows("select 操作内容 from operation_log"), (std::vector<std::string>{"z"}));
    EXPECT_EQ(rows("select 单号 from checkout"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(count("select count(*) from bill_history"), 0);
    EXPECT_EQ(count("select count(*) from customer_register"), 0);
    // the same run again finds nothing to delete and still succeeds
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "数据删除成功!");
}

TEST_F(DataClearTest, AFailingStatementUndoesEveryKind) {
    auto& w = window("2026-01-01", "2026-12-31");
    rt::user::click(*w.cbx[1]);
    rt::user::click(*w.cbx[7]);
    tx->failNthStatement(3, 10);  // the operation log's delete, after both of the check-outs'
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastMessage()->title, "错误信息");
    EXPECT_EQ(lastText(), "删除不成功!");
    EXPECT_EQ(count("select count(*) from checkout"), 2);
    EXPECT_EQ(count("select count(*) from bill_history"), 1);
    EXPECT_EQ(count("select count(*) from operation_log"), 3);
    EXPECT_FALSE(tx->inUnitOfWork());
}

TEST_F(DataClearTest, DatesThatAreNotDatesAreRefusedBeforeTheQuestion) {
    for (const char* bad : {"2026-13-01", "", "2026-03-01' or '1'='1", "abc"}) {
        auto& w = window("2026-03-01", bad);
        rt::user::click(*w.cbx[7]);
        driver.answer("ok");
        rt::user::click(*w.cb_1);
        EXPECT_EQ(lastMessage()->title, "警告");
        EXPECT_EQ(lastText(), "日期格式不对！");
        EXPECT_EQ(count("select count(*) from operation_log"), 3);
        rt::close(w);
    }
}

}  // namespace
}  // namespace smtest
