// The check-out reports by check-out type and by operator over a generated month: each report's rows and
// total equal an independent query, and the reports by type and by operator add up to the same takings.
// The takings are what the desk kept (the guest's payment less the change) and what the card paid; a
// signed or on-account bill brought nothing in. The operator is picked by name, stored by login id.
#include <gtest/gtest.h>

#include "printing/registration.h"
#include "printing/w_printtool.h"
#include "runtime/core/user.h"
#include "salesreports/w_customar_leave_report.h"
#include "salesreports/w_customar_payee_opention_report.h"
#include "salesreports/w_customar_payee_report.h"
#include "tests/toolbar/report_fixture.h"
#include "toolbar/registration.h"

namespace {

using reporttest::at;

class CheckoutReportsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        toolbar::registerClasses();
        salesreports::registerClasses();
        printing::registerPrintToolClasses();
        expectFailures = true;  // the notices ("无此范围统计数据！") are read from the driver's record
        // A month of check-outs: three a day over four types and three operators, odd cents, the guest's
        // payment above the amount kept by the change; one just outside each end of the month. Each card
        // check-out has its card payment under its number, at 0.9 of what was due.
        exec("insert into app_user (u_id, u_name) values ('01', '张三'), ('02', '李四'), ('03', '王五')");
        exec("insert into checkout (单号, 餐台编号, 开台时间, 结账时间, 应收金额, 实收金额, 宾客支付, 找零, 结账方式, 操作员) "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 92) "
             "select printf('B%04d', i), 'T' || (i % 7), "
             "datetime('2024-03-01 00:00:00', '+' || (i / 3) || ' days', '+' || (10 + (i % 3) * 4) || ' hours'), "
             "datetime('2024-03-01 00:00:00', '+' || (i / 3) || ' days', '+' || (11 + (i % 3) * 4) || ' hours', '+' || (i % 60) || ' minutes'), "
             "1000000 + i * 12345, 1000000 + i * 12345 + (i % 5) * 50000, 1000000 + i * 12345 + (i % 5) * 50000, "
             "(i % 5) * 50000, case i % 4 when 0 then '现金' when 1 then '挂帐' when 2 then '会员结帐' else '签单' end, "
             "printf('%02d', 1 + i % 3) from n");
        exec("insert into member_payment (单号, 折前金额, 折后金额, 付款时间) select 单号, 应收金额, "
             "(应收金额 * 9 / 10 / 100) * 100, 结账时间 from checkout where 结账方式 = '会员结帐'");
        exec("insert into checkout (单号, 结账时间, 应收金额, 实收金额, 结账方式, 操作员) values "
             "('X0001', '2024-02-29 23:59:59', 50000, 50000, '现金', '01'), "
             "('X0002', '2024-04-01 00:00:00', 70000, 70000, '现金', '01')");
    }
    // What one check-out brought in, asked of the raw records kind by kind.
    static constexpr const char* kTaken =
        "case 结账方式 when '现金' then 宾客支付 - 找零 "
        "when '会员结帐' then (select 折后金额 from member_payment m where m.单号 = checkout.单号) else 0 end";
    std::pair<long, rt::Decimal> expected(const std::string& column, const std::string& value, const char* start,
                                          const char* end) {
        rt::Value n, total;
        const std::string picked = column == "操作员" ? "(select u_id from app_user where u_name = ?)" : "?";
        EXPECT_EQ(tx->selectInto(std::string("select count(*), money(sum(") + kTaken +
                                     ")) from checkout where 结账时间 between ? and ? and \"" + column + "\" = " + picked,
                                 {&n, &total}, {rt::Value(start), rt::Value(end), rt::Value(value)}),
                  0)
            << tx->SQLErrText;
        return {static_cast<long>(n.toLong()), total.isNull() ? rt::Decimal(0) : rt::Decimal::fromText(total.toString())};
    }
    rt::Decimal takings(const char* start, const char* end) {
        rt::Value total;
        EXPECT_EQ(tx->selectInto(std::string("select money(sum(") + kTaken + ")) from checkout where 结账时间 between ? and ?",
                                 {&total},
                                 {rt::Value(start), rt::Value(end)}),
                  0);
        return rt::Decimal::fromText(total.toString());
    }
    // Picks `value`, queries and answers the rows and the grid's own total.
    std::pair<long, rt::Decimal> report(inventory::w_pick_report& w, const std::string& value) {
        w.sle_1->setText(value);
        rt::user::key(w, rt::KeyF4);
        rt::Decimal sum;
        for (long r = 1; r <= w.dw_1->RowCount(); ++r) sum = sum + w.dw_1->GetItemDecimal(r, "ssje");
        if (w.dw_1->RowCount() > 0) {
            EXPECT_EQ(rt::Decimal::fromText(w.dw_1->Describe("evaluate('sum(ssje for all)', 1)")), sum);
        }
        return {w.dw_1->RowCount(), sum};
    }
    template <class W>
    W& open(const char* cls) {
        auto w = rt::open<W>(cls);
        EXPECT_TRUE(w);
        return *w;
    }
};

TEST_F(CheckoutReportsTest, ByTypeAndByOperatorTieToTheStoredRowsAndToTheTakings) {
    struct Period {
        const char* preset;
        rt::DateTime now;
        const char* start;
        const char* end;
    };
    const Period periods[] = {
        {"本月", at(2024, 3, 31, 23, 59, 59), "2024-03-01 00:00:00", "2024-03-31 23:59:59"},
        {"本日", at(2024, 3, 15, 23, 59, 59), "2024-03-15 00:00:00", "2024-03-15 23:59:59"},
    };
    for (const Period& p : periods) {
        now = p.now;
        auto& byType = open<salesreports::w_customar_payee_report>("w_customar_payee_report");
        auto& byOperator = open<salesreports::w_customar_payee_opention_report>("w_customar_payee_opention_report");
        ASSERT_EQ(byType.dw_2->RowCount(), 4);  // the types met in the check-outs
        ASSERT_GE(byOperator.dw_2->RowCount(), 3);  // the users, those of the seed among them
        byType.uo_1->of_set_section(rt::Value(p.preset));
        byOperator.uo_1->of_set_section(rt::Value(p.preset));
        rt::Decimal typeSum, operatorSum;
        for (const char* kind : {"现金", "挂帐", "会员结帐", "签单"}) {
            const auto got = report(byType, kind);
            EXPECT_EQ(got, expected("结账方式", kind, p.start, p.end)) << p.preset << " " << kind;
            typeSum = typeSum + got.second;
        }
        for (const char* op : {"张三", "李四", "王五"}) {
            const auto got = report(byOperator, op);
            EXPECT_EQ(got, expected("操作员", op, p.start, p.end)) << p.preset << " " << op;
            operatorSum = operatorSum + got.second;
        }
        EXPECT_EQ(typeSum, takings(p.start, p.end)) << p.preset;
        EXPECT_EQ(operatorSum, typeSum) << p.preset;
        rt::close(byType);
        rt::close(byOperator);
    }
}

TEST_F(CheckoutReportsTest, PickRefusalsAndAnEmptyPeriod) {
    now = at(2024, 5, 10, 12, 0, 0);
    auto& w = open<salesreports::w_customar_leave_report>("w_customar_leave_report");
    const size_t seen = driver.messages().size();
    w.sle_1->setText("   ");
    rt::user::key(w, rt::KeyF4);
    ASSERT_EQ(driver.messages().size(), seen + 1);
    EXPECT_EQ(driver.messages().back().text, "请选择结账方式");
    // May holds no check-outs: an empty report with its notice.
    w.sle_1->setText("现金");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(driver.messages().back().text, inventory::kNoData);
    rt::user::key(w, rt::KeyF5);
    EXPECT_EQ(driver.messages().back().text, inventory::kNothingToPrint);
}

// The print button (and F5) of a check-out report hands the report's own list to the layout tool, which
// lays it out, previews and prints it; the report preview is not opened from these windows.
TEST_F(CheckoutReportsTest, PrintHandsTheQueriedListToTheLayoutTool) {
    now = at(2024, 3, 31, 23, 59, 59);
    auto& w = open<salesreports::w_customar_payee_report>("w_customar_payee_report");
    w.uo_1->of_set_section(rt::Value("本月"));
    const auto got = report(w, "现金");
    ASSERT_GT(got.first, 0);
    rt::user::key(w, rt::KeyF5);
    auto* tool = dynamic_cast<printing::w_printtool*>(application.findWindow("w_printtool"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(application.findWindow("w_dw_print_preview_popup"), nullptr);
    EXPECT_EQ(tool->dw_2->RowCount(), got.first) << "the tool shares the queried rows";
    EXPECT_EQ(tool->is_title, "收银明细报表");
    EXPECT_EQ(tool->is_footer, "todaypage");
    EXPECT_EQ(tool->ii_title_underline.toLong(), 1);
    EXPECT_EQ(tool->ii_footer_align.toLong(), 3);
    EXPECT_FALSE(tool->dw_3->visible()) << "the operator chooses the columns first";
    rt::close(*tool);
    // A press and release of the left button over the button, as the front end reports them.
    application.deliver([&] { w.uo_cb_3->triggerEvent("lbuttondown", {rt::Value(1L), rt::Value(10L), rt::Value(10L)}); });
    application.deliver([&] { w.uo_cb_3->triggerEvent("lbuttonup", {rt::Value(0L), rt::Value(10L), rt::Value(10L)}); });
    EXPECT_NE(application.findWindow("w_printtool"), nullptr) << "the button takes the same path as F5";
}

// Each check-out report prints under its own menu text and asks for what its list offers when nothing is
// picked; none prints under another window's title.
TEST_F(CheckoutReportsTest, EachReportPrintsUnderItsOwnTitleAndAsksForItsOwnPick) {
    struct Case {
        const char* cls;
        const char* value;
        const char* refusal;
        const char* title;
    };
    const Case cases[] = {
        {"w_customar_payee_report", "现金", "请选择结账方式", "收银明细报表"},
        {"w_customar_leave_report", "现金", "请选择结账方式", "离店宾客消费明细"},
        {"w_customar_payee_opention_report", "张三", "请选择营业员", "营业员收银查询报表"},
    };
    now = at(2024, 3, 31, 23, 59, 59);
    for (const Case& c : cases) {
        auto& w = open<inventory::w_pick_report>(c.cls);
        w.sle_1->setText("");
        rt::user::key(w, rt::KeyF4);
        EXPECT_EQ(driver.messages().back().text, c.refusal) << c.cls;
        w.uo_1->of_set_section(rt::Value("本月"));
        ASSERT_GT(report(w, c.value).first, 0) << c.cls;
        rt::user::key(w, rt::KeyF5);
        auto* tool = dynamic_cast<printing::w_printtool*>(application.findWindow("w_printtool"));
        ASSERT_NE(tool, nullptr) << c.cls;
        EXPECT_EQ(tool->is_title, c.title) << c.cls;
        rt::close(*tool);
        rt::close(w);
    }
}

}  // namespace
