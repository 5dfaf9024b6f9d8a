// The period lists of the cash desk's own records: shift hand-overs, cash handed in and out, joint payments
// and member-card payments. Over a generated month with a row just outside each end, each list holds the
// period's rows and its totals equal an independent sum; an empty period gives the notice.
#include <gtest/gtest.h>

#include "runtime/core/user.h"
#include "salesreports/w_customar_member_pay_report.h"
#include "salesreports/w_customar_payee_report.h"
#include "salesreports/w_customar_union_pay_report.h"
#include "salesreports/w_openration_turn_down_money_report.h"
#include "salesreports/w_user_turn_report.h"
#include "tests/toolbar/report_fixture.h"
#include "toolbar/registration.h"

namespace {

using reporttest::at;

// Fills the four tables with 64 rows each, so that the tests can compare what a report window
// shows with sums taken straight from the database.
class CashDeskReportsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        // Both registrations come before any window is opened, since queryMarch opens windows by
        // class name.
        toolbar::registerClasses();
        salesreports::registerClasses();
        expectFailures = true;  // the notices ("无此范围统计数据！") are read from the driver's record
        // March 2024, two records a day with odd cents; the first a second before the month, the last at
        // the first second after it.
        const char* days = "with recursive n(i) as (select 0 union all select i + 1 from n where i < 63) ";
        // Rows 1 to 62 fall in March, two a day. The integer division gives the day and the odd
        // rows get 9 hours more: row 1 is 1 March 17:00, row 2 is 1 March 08:00 and row 62 is 31
        // March 08:00. So row 2, not row 1, is the earliest in the month.
        const char* when = "case i when 0 then '2024-02-29 23:59:59' when 63 then '2024-04-01 00:00:00' else "
                           "datetime('2024-03-01 08:00:00', '+' || ((i - 1) / 2) || ' days', '+' || ((i % 2) * 9) || ' hours') end";
        exec(std::string("insert into shift (operator_id, successor_id, handover_time, cash_on_hand, deposit, "
                         "handover_amount, cash_after) ") + days + "select 'op' || (i % 3), 'op' || ((i + 1) % 3), " +
             when + ", 1000000 + i * 1301, 50000, 800000 + i * 997, 200000 + i * 304 from n");
        // Every third row is money handed out and the others are handed in, so both columns of the
        // report have something to add up.
        exec(std::string("insert into cash_handover (kind, operator_id, account_id, handover_time, amount, remark) ") +
             days + "select case i % 3 when 2 then '下放营业款' else '上缴营业款' end, 'op' || (i % 3), 'acc' || (i % 4), " +
             when + ", 300000 + i * 1234, '第' || i || '次' from n");
        // The parts add up to the amount due: 500000 + 200000 + (100000 + i * 101) + 100000 =
        // 900000 + i * 101, with no change given.
        exec(std::string("insert into joint_payment (单号, 应收金额, 方式一金额, 方式二金额, 信用卡金额, 信用卡号, "
                         "储蓄卡金额, 储蓄卡号, 找零, 付款时间, 操作员) ") + days +
             "select printf('J%04d', i), 900000 + i * 101, 500000, 200000, 100000 + i * 101, '6222' || i, 100000, "
             "'9555' || i, 0, " + when + ", 'op1' from n");
        exec(std::string("insert into member_payment (单号, 会员卡号, 折前金额, 折扣率, 付款时间, 折后金额, 操作员, "
                         "会员姓名) ") + days + "select printf('M%04d', i), printf('1000%04d', i % 7), 1000000 + i * 77, "
             "9000, " + when + ", (1000000 + i * 77) * 9 / 10, 'op2', '会员' || (i % 7) from n");
    }
    // Reads a single total from the database. SQL gives null for a sum over no rows, which counts
    // as 0 here.
    rt::Decimal sum(const std::string& select) {
        rt::Value total;
        EXPECT_EQ(tx->selectInto(select, {&total}), 0) << tx->SQLErrText;
        return total.isNull() ? rt::Decimal(0) : rt::Decimal::fromText(total.toString());
    }
    // Lets the grid add up its own column over all its rows, so the result depends on the rows it
    // really loaded and not on a second query.
    rt::Decimal gridTotal(inventory::w_period_report& w, const std::string& column) {
        return rt::Decimal::fromText(w.dw_1->Describe("evaluate('sum(" + column + " for all)', 1)"));
    }
    // Opens the report, chooses the current month (本月) and presses F4 to run the query. The month
    // follows from `now`, so a test must set that first; with a date in May this queries May. The
    // caller uses the window through the returned reference after the local handle is gone, so the
    // window has to stay open.
    template <class W>
    W& queryMarch(const char* cls) {
        auto w = rt::open<W>(cls);
        EXPECT_TRUE(w);
        w->uo_1->of_set_section(rt::Value("本月"));
        rt::user::key(*w, rt::KeyF4);
        return *w;
    }
};

TEST_F(CashDeskReportsTest, EachListHoldsThePeriodsRowsAndTheirTotals) {
    now = at(2024, 3, 31, 23, 59, 59);
    // Both ends are inclusive, which leaves out row 0 and row 63, one second away on either side.
    const std::string march = " between '2024-03-01 00:00:00' and '2024-03-31 23:59:59'";

    auto& shifts = queryMarch<salesreports::w_user_turn_report>("w_user_turn_report");
    EXPECT_EQ(shifts.title(), "营业员交班报表");
    EXPECT_EQ(shifts.dw_1->RowCount(), 62);
    EXPECT_EQ(shifts.dw_1->GetItemString(1, "handover_time").rfind("2024-03-01 08:00", 0), 0u);
    EXPECT_EQ(gridTotal(shifts, "handover_amount"),
              sum("select money(sum(handover_amount)) from shift where handover_time" + march));

    auto& cash = queryMarch<salesreports::w_openration_turn_down_money_report>("w_openration_turn_down_money_report");
    EXPECT_EQ(cash.title(), "营业款查询");
    EXPECT_EQ(cash.dw_1->RowCount(), 62);
    // Handed in and handed out each in their own column, with their own totals.
    EXPECT_EQ(gridTotal(cash, "hand_in"),
              sum("select money(sum(amount)) from cash_handover where kind = '上缴营业款' and handover_time" + march));
    EXPECT_EQ(gridTotal(cash, "hand_out"),
              sum("select money(sum(amount)) from cash_handover where kind = '下放营业款' and handover_time" + march));
    // Without this, the comparison above would also pass if both totals were zero.
    EXPECT_FALSE(gridTotal(cash, "hand_out") == rt::Decimal(0));

    auto& joint = queryMarch<salesreports::w_customar_union_pay_report>("w_customar_union_pay_report");
    EXPECT_EQ(joint.title(), "联合结账明细报表");
    EXPECT_EQ(joint.dw_1->RowCount(), 62);
    EXPECT_EQ(joint.dw_1->GetItemString(1, "单号"), "J0002");  // in time order: 08:00 before 17:00
    for (const char* c : {"应收金额", "信用卡金额"})
        EXPECT_EQ(gridTotal(joint, c), sum(std::string("select money(sum(\"") + c + "\")) from joint_payment where 付款时间" + march))
            << c;

    auto& member = queryMarch<salesreports::w_customar_member_pay_report>("w_customar_member_pay_report");
    EXPECT_EQ(member.title(), "会员结账明细报表");
    EXPECT_EQ(member.dw_1->RowCount(), 62);
    for (const char* c : {"折前金额", "折后金额"})
        EXPECT_EQ(gridTotal(member, c), sum(std::string("select money(sum(\"") + c + "\")) from member_payment where 付款时间" + march))
            << c;
}

TEST_F(CashDeskReportsTest, AnEmptyPeriodGivesTheNoticeAndNothingToPrint) {
    // The latest row is dated 1 April 00:00:00, so May has none.
    now = at(2024, 5, 10, 12, 0, 0);
    for (const char* cls : {"w_user_turn_report", "w_openration_turn_down_money_report", "w_customar_union_pay_report",
                            "w_customar_member_pay_report"}) {
        SCOPED_TRACE(cls);
        // Opened through the common base class, which is enough for the grid and the keys and lets
        // one loop serve all four reports.
        auto& w = queryMarch<inventory::w_period_report>(cls);  // May: no records
        EXPECT_EQ(w.dw_1->RowCount(), 0);
        EXPECT_EQ(driver.messages().back().text, inventory::kNoData);
        // F5 asks to print. With no rows it must add a different notice, so the last message
        // changes between the two checks.
        rt::user::key(w, rt::KeyF5);
        EXPECT_EQ(driver.messages().back().text, inventory::kNothingToPrint);
        rt::close(w);
    }
}

}  // namespace
