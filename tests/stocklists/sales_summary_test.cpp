// The goods sales summary over a generated month: per goods item, for every cashier and category or
// narrowed to one of each, the rows and totals equal the test's own query over the stored sale lines; the
// print copy goes to the preview with the period, the cashier and the category of the last query that ran.
#include <gtest/gtest.h>

#include "printing/registration.h"
#include "runtime/core/user.h"
#include "stocklists/w_goods_basic_kucun_search.h"
#include "stocklists/w_xshz_sp.h"
#include "tests/common/goods_sales_month.h"
#include "tests/toolbar/report_fixture.h"
#include "toolbar/pfc_n_cst_resize.h"
#include "toolbar/registration.h"

namespace {

using reporttest::at;
using salesmonth::dec;

class GoodsSalesSummaryTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        toolbar::registerClasses();
        printing::registerClasses();
        stocklists::registerClasses();
        expectFailures = true;
        rt::sql::UnitOfWork unit(*tx);
        for (const char* s : salesmonth::kStatements) ASSERT_EQ(tx->execute(s), 0) << s << tx->SQLErrText;
        ASSERT_EQ(unit.commit(), 0);
    }
    std::string lastText() const { return driver.messages().empty() ? "" : driver.messages().back().text; }
};

TEST_F(GoodsSalesSummaryTest, PerGoodsItemForEveryOrOneCashierAndCategory) {
    now = at(2024, 3, 31, 23, 59, 59);
    auto w = rt::open<stocklists::w_xshz_sp>("w_xshz_sp");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sle_收银员->text(), "");
    ASSERT_EQ(w->dw_2->RowCount(), 3);  // the categories
    w->uo_1->of_set_section(rt::Value("本月"));
    struct Case {
        const char* cashier;   // the box's text
        const char* category;
        const char* op;        // what the test's query narrows to ("" none)
        const char* lb;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"c1|张三", "", "c1", ""},
        {"", "C2|零食", "", "零食"},
        {"c2|李四", "C1|饮料", "c2", "饮料"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cashier) + "/" + c.category);
        w->sle_收银员->setText(c.cashier);
        w->sle_商品类别->setText(c.category);
        rt::user::key(*w, rt::KeyF4);
        rt::sql::Cursor q = tx->open(std::string("select a.bianhao, money(sum(a.shu)), money(sum(a.jine)) from ") +
                                         salesmonth::kAllLines + " a left join goods g on g.商品编号 = a.bianhao "
                                         "where a.t >= '2024-03-01 00:00:00' and a.t <= '2024-03-31 23:59:59' "
                                         "and (? = '' or a.op = ?) and (? = '' or g.商品类别 = ?) "
                                         "group by a.bianhao order by a.bianhao",
                                     {rt::Value(c.op), rt::Value(c.op), rt::Value(c.lb), rt::Value(c.lb)});
        long row = 0;
        rt::Decimal amount, shown;
        while (q.next()) {
            ++row;
            ASSERT_LE(row, w->dw_1->RowCount());
            EXPECT_EQ(w->dw_1->GetItemString(row, "bianhao"), q.get(0).toString());
            EXPECT_EQ(w->dw_1->GetItemDecimal(row, "shu"), dec(q.get(1)));
            EXPECT_EQ(w->dw_1->GetItemDecimal(row, "jine"), dec(q.get(2)));
            amount = amount + dec(q.get(2));
        }
        ASSERT_GT(row, 0);
        EXPECT_EQ(w->dw_1->RowCount(), row);
        EXPECT_EQ(rt::Decimal::fromText(w->dw_1->Describe("evaluate('sum(jine for all)', 1)")), amount);
        const std::string cashierName = *c.cashier ? std::string(c.cashier).substr(3) : "";
        EXPECT_EQ(w->is_cashier_name, cashierName);
    }
    // The month's total over every cashier and category ties to the lines of the month.
    rt::Value all;
    tx->selectInto(std::string("select money(sum(jine)) from ") + salesmonth::kAllLines +
                       " a where a.t >= '2024-03-01 00:00:00' and a.t <= '2024-03-31 23:59:59'",
                   {&all});
    w->sle_收银员->setText("");
    w->sle_商品类别->setText("");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(rt::Decimal::fromText(w->dw_1->Describe("evaluate('sum(jine for all)', 1)")), dec(all));

    // A refused period leaves the rows and the heading of the query that ran.
    w->sle_收银员->setText("c3|王五");
    w->uo_1->of_set_section(rt::Value("自定义"));
    w->uo_1->uo_start->of_set_date(rt::Value(rt::Date{2024, 4, 2}));
    w->uo_1->uo_end->of_set_date(rt::Value(rt::Date{2024, 4, 1}));
    const long rows = w->dw_1->RowCount();
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(lastText(), toolbar::kStartAfterEnd);
    EXPECT_EQ(w->dw_1->RowCount(), rows);
    EXPECT_EQ(w->is_cashier_name, "");
    rt::user::key(*w, rt::KeyF5);
    rt::Window* preview = rt::app().findWindow("w_dw_print_preview_popup");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(w->dw_print->RowCount(), rows);
    EXPECT_EQ(w->dw_print->Describe("t_开始时间.Text"), "2024-03-01 00:00:00");
    EXPECT_EQ(w->dw_print->Describe("t_终止时间.Text"), "至 2024-03-31 23:59:59");
    EXPECT_EQ(w->dw_print->Describe("t_销售员.Text"), "");
    rt::close(*preview);
    // Printing twice holds exactly the report's rows.
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(w->dw_print->RowCount(), rows);
    rt::close(*rt::app().findWindow("w_dw_print_preview_popup"));
}

TEST_F(GoodsSalesSummaryTest, EmptyPeriodAndTheLayout) {
    now = at(2024, 6, 1, 9, 0, 0);
    auto w = rt::open<stocklists::w_xshz_sp>("w_xshz_sp");
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
    rt::user::key(*w, rt::KeyF4);  // 本日: nothing sold
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    EXPECT_EQ(lastText(), inventory::kNoData);
    // Wider and taller: the list grows by the change and the buttons move with the corner.
    ASSERT_NE(w->resizeService(), nullptr);
    const int dwWidth = w->dw_1->width(), dwHeight = w->dw_1->height(), bx = w->cb_1->x(), by = w->cb_1->y();
    const int cw = w->cb_1->width();
    const int dx = 400, dy = 300;
    rt::user::resizeWindow(*w, w->width() + dx, w->height() + dy);
    EXPECT_NEAR(w->dw_1->width() - dwWidth, w->cb_1->x() - bx, 2);
    EXPECT_NEAR(w->dw_1->height() - dwHeight, w->cb_1->y() - by, 2);
    EXPECT_GT(w->cb_1->x(), bx);
    EXPECT_EQ(w->cb_1->width(), cw);
    rt::close(*w);
}

}  // namespace
