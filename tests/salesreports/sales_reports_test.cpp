// The in-house consumption list and the sales by category over generated data: each report's rows and
// totals equal the test's own queries; the edge cases of the category totals (amounts of no account,
// lines without a category, a category that nets to zero, a check-out due nothing) and an empty period.
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/registration.h"
#include "printing/w_printtool.h"
#include "runtime/core/user.h"
#include "salesreports/w_customar_payee_report.h"
#include "salesreports/w_customar_saleing_report.h"
#include "salesreports/w_goods_sales_rank_report.h"
#include "search/registration.h"
#include "search/w_dw_filter.h"
#include "tests/common/goods_sales_month.h"
#include "tests/toolbar/report_fixture.h"
#include "toolbar/registration.h"

namespace {

using reporttest::at;
using salesmonth::dec;

class SalesReportsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        toolbar::registerClasses();
        printing::registerPrintToolClasses();
        printing::registerClasses();
        salesreports::registerClasses();
        search::registerClasses();
        expectFailures = true;
        // Items in four categories and one without a category; a month of check-outs of five lines each,
        // received short of the amount due on every third; one just after the month.
        exec("insert into consumption_item (xmbm, xmlb, xmmc, 单价) values ('A1', '01', '按摩', 880000), "
             "('A2', '02', '啤酒', 120000), ('A3', '03', '茶位', 50000), ('A4', '04', '双人套餐', 1980000), "
             "('A5', null, '杂项', 10000)");
        exec("insert into checkout (单号, 结账时间, 应收金额, 实收金额, 结账方式) "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 89) "
             "select printf('B%04d', i), datetime('2024-03-01 10:00:00', '+' || (i / 3) || ' days', '+' || (i % 3) || ' hours'), "
             "0, 0, '现金' from n");
        exec("insert into bill_history (单号, 消费项目, 单价, 数量, 总金, 结账时间) "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 449) "
             "select printf('B%04d', i / 5), case i % 5 when 0 then '按摩' when 1 then '啤酒' when 2 then '茶位' "
             "when 3 then '双人套餐' else '杂项' end, 10000, 1 + i % 3, (i * 3331 % 400000 + 1) * 100, "
             "datetime('2024-03-01 10:00:00', '+' || (i / 15) || ' days', '+' || ((i / 5) % 3) || ' hours') from n");
        // Amounts due are the sums of the lines; every third check-out received 0.93 of it, rounded to cents.
        exec("update checkout set 应收金额 = (select sum(总金) from bill_history h where h.单号 = checkout.单号)");
        exec("update checkout set 实收金额 = case when cast(substr(单号, 2) as integer) % 3 = 0 "
             "then (应收金额 * 93 / 100 / 100) * 100 else 应收金额 end");
        exec("insert into checkout (单号, 结账时间, 应收金额, 实收金额) values ('B9999', '2024-04-01 00:00:00', 10000, 10000)");
        exec("insert into bill_history (单号, 消费项目, 数量, 总金, 结账时间) values "
             "('B9999', '按摩', 1, 10000, '2024-04-01 00:00:00')");
    }
    std::string lastText() const { return driver.messages().empty() ? "" : driver.messages().back().text; }
    struct Row {
        std::string lb;
        long long cs;
        rt::Decimal zje, syje;
    };
    // The categories of the period, asked directly: what each check-out took (its cash payment less the
    // change) is spread over its lines with an amount in the order they were stored, each category of the
    // check-out taking the cents of the running total less those of the total before it, so the shares
    // of a check-out add up to what it took. `unlabelled` gets the shares of the lines of no category.
    std::vector<Row> expected(const char* start, const char* end, rt::Decimal* unlabelled = nullptr) {
        struct Part {
            std::string key, lb;
            long long cs;
            rt::Decimal amount;
            rt::Value taken;
        };
        std::vector<Part> parts;
        rt::sql::Cursor c = tx->open(
            "select h.单号, c.消费项目类别名称, sum(h.数量), money(sum(h.总金)), "
            " money((select case k.结账方式 when '现金' then coalesce(k.宾客支付, k.实收金额) - coalesce(k.找零, 0) "
            " else 0 end from checkout k where k.单号 = h.单号)) "
            " from bill_history h left join consumption_item i on i.xmmc = h.消费项目 "
            " left join item_category c on c.消费项目类别编号 = i.xmlb "
            " where h.结账时间 >= ? and h.结账时间 <= ? and h.总金 != 0 group by h.单号, c.消费项目类别名称 "
            " order by min(h.结账时间), min(h.id)",
            {rt::Value(start), rt::Value(end)});
        while (c.next())
            parts.push_back({c.get(0).toString(), c.get(1).isNull() ? "" : c.get(1).toString(), c.get(2).toLong(),
                             dec(c.get(3)), c.get(4)});
        c.close();
        auto cents = [](const rt::Decimal& taken, const rt::Decimal& part, const rt::Decimal& whole) {
            return (taken * part).div(whole).value_or(rt::Decimal(0)).round(2);
        };
        std::vector<Row> rows;
        if (unlabelled) *unlabelled = rt::Decimal(0);
        for (const Part& p : parts) {
            rt::Decimal whole, running;
            for (const Part& q : parts)
                if (q.key == p.key) whole = whole + q.amount;
            for (const Part& q : parts) {
                if (q.key != p.key) continue;
                running = running + q.amount;
                if (&q == &p) break;
            }
            const bool shared = !p.taken.isNull() && !whole.isZero();
            const rt::Decimal share = shared ? cents(dec(p.taken), running, whole) -
                                                   cents(dec(p.taken), running - p.amount, whole)
                                             : rt::Decimal(0);
            if (p.lb.empty()) {
                if (unlabelled) *unlabelled = *unlabelled + share;
                continue;
            }
            auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.lb == p.lb; });
            if (at == rows.end()) at = rows.insert(rows.end(), Row{p.lb, 0, {}, {}});
            at->cs += p.cs;
            at->zje = at->zje + p.amount;
            at->syje = at->syje + share;
        }
        std::erase_if(rows, [](const Row& r) { return r.zje.isZero(); });
        return rows;
    }
    void expectReport(salesreports::w_goods_sales_rank_report& w, const std::vector<Row>& want) {
        ASSERT_EQ(w.dw_1->RowCount(), static_cast<long>(want.size()));
        for (long r = 1; r <= w.dw_1->RowCount(); ++r) {
            const Row& e = want[static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(w.dw_1->GetItemString(r, "lb"), e.lb);
            EXPECT_EQ(static_cast<long long>(w.dw_1->GetItemNumber(r, "cs")), e.cs) << e.lb;
            EXPECT_EQ(w.dw_1->GetItemDecimal(r, "zje"), e.zje) << e.lb;
            EXPECT_EQ(w.dw_1->GetItemDecimal(r, "syje"), e.syje) << e.lb;
        }
    }
};

TEST_F(SalesReportsTest, CategoriesOfTheMonthTieToTheStoredLinesAndTheTakings) {
    now = at(2024, 3, 31, 23, 59, 59);
    auto w = rt::open<salesreports::w_goods_sales_rank_report>("w_goods_sales_rank_report");
    ASSERT_TRUE(w);
    w->uo_1->of_set_section(rt::Value("本月"));
    rt::user::key(*w, rt::KeyF4);
    const auto want = expected("2024-03-01 00:00:00", "2024-03-31 23:59:59");
    ASSERT_EQ(want.size(), 4u);  // the lines without a category are left out
    expectReport(*w, want);
    EXPECT_EQ(w->dw_1->GetItemString(1, "lb"), "服务类");  // the order the labels first came in
    // The settled shares, those of the lines of no category with them, add up to the month's takings.
    rt::Value received;
    tx->selectInto("select money(sum(实收金额)) from checkout where 结账时间 between '2024-03-01' and '2024-03-31 23:59:59'",
                   {&received});
    rt::Decimal unlabelled, shares;
    expected("2024-03-01 00:00:00", "2024-03-31 23:59:59", &unlabelled);
    for (const Row& r : want) shares = shares + r.syje;
    EXPECT_EQ(shares + unlabelled, dec(received));
    EXPECT_EQ(rt::Decimal::fromText(w->dw_1->Describe("evaluate('sum(zje for all)', 1)")),
              want[0].zje + want[1].zje + want[2].zje + want[3].zje);
    // The same query again: the same list, not doubled.
    rt::user::key(*w, rt::KeyF4);
    expectReport(*w, want);
    // Over the whole history the figures tie in the same way. (This month holds nearly every check-out of
    // the fixture, so their takings are read all at once; the edge cases' day holds few, picked out.)
    w->uo_1->of_set_section(rt::Value("自定义"));
    w->uo_1->uo_start->of_set_date(rt::Value(rt::Date{2000, 1, 1}));
    w->uo_1->uo_end->of_set_date(rt::Value(rt::Date{2030, 12, 31}));
    rt::user::key(*w, rt::KeyF4);
    const auto whole = expected("2000-01-01 00:00:00", "2030-12-31 23:59:59");
    ASSERT_GT(whole.size(), 0u);
    expectReport(*w, whole);
    w->uo_1->of_set_section(rt::Value("本月"));
    rt::user::key(*w, rt::KeyF4);
    expectReport(*w, want);
    // Print: the layout tool gets the list.
    rt::user::key(*w, rt::KeyF5);
    EXPECT_NE(rt::app().findWindow("w_printtool"), nullptr);
}

TEST_F(SalesReportsTest, CategoryEdgeCases) {
    // A category that nets to zero, an amount of nothing, a check-out due nothing, a label with a quote, a
    // reversed period.
    exec("insert into item_category (消费项目类别编号, 消费项目类别名称) values ('06', '酒''水')");
    exec("insert into consumption_item (xmbm, xmlb, xmmc) values ('A6', '06', '红酒')");
    // Z2's lines come to 7.00, the check-out was due 6.00 after its discount: 10.00 paid, 4.00 back.
    exec("insert into checkout (单号, 结账时间, 应收金额, 实收金额, 宾客支付, 找零, 结账方式) values "
         "('Z1', '2024-05-02 12:00:00', 0, 0, 0, 0, '现金'), "
         "('Z2', '2024-05-02 13:00:00', 60000, 100000, 100000, 40000, '现金')");
    exec("insert into bill_history (单号, 消费项目, 数量, 总金, 结账时间) values "
         "('Z1', '啤酒', 2, 30000, '2024-05-02 12:00:00'), ('Z1', '啤酒', 1, -30000, '2024-05-02 12:00:00'), "
         "('Z1', '茶位', 4, 0, '2024-05-02 12:00:00'), ('Z1', '茶位', 5, null, '2024-05-02 12:00:00'), "
         "('Z1', '按摩', 1, 20000, '2024-05-02 12:00:00'), ('Z2', '按摩', 1, 50000, '2024-05-02 13:00:00'), "
         "('Z2', '啤酒', 1, 10000, '2024-05-02 13:00:00'), ('Z3', '啤酒', 1, -10000, '2024-05-02 14:00:00'), "
         "('Z2', '红酒', 3, 10000, '2024-05-02 13:00:00')");
    now = at(2024, 5, 2, 23, 0, 0);
    auto w = rt::open<salesreports::w_goods_sales_rank_report>("w_goods_sales_rank_report");
    rt::user::key(*w, rt::KeyF4);  // 本日
    // 按摩: Z1 (took nothing: no share) and Z2 (4.29 of the 6.00 over 5.00 of 7.00; 红酒 the rest after
    // 啤酒's 0.85: 0.86); 啤酒 nets to 0 and goes; 茶位 took nothing; the
    // quoted label is a label like any other.
    ASSERT_EQ(w->dw_1->RowCount(), 2);
    EXPECT_EQ(w->dw_1->GetItemString(2, "lb"), "酒'水");
    EXPECT_EQ(w->dw_1->GetItemDecimal(2, "syje"), rt::Decimal::fromText("0.86"));
    EXPECT_EQ(w->dw_1->GetItemString(1, "lb"), "服务类");
    EXPECT_EQ(w->dw_1->GetItemNumber(1, "cs"), 2);
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "zje"), rt::Decimal::fromText("7.00"));
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "syje"), rt::Decimal::fromText("4.29"));
    expectReport(*w, expected("2024-05-02 00:00:00", "2024-05-02 23:00:00"));
    // A period with no sales: an empty list, no notice; then nothing to print.
    now = at(2024, 6, 2, 23, 0, 0);
    w->uo_1->of_set_section(rt::Value("本日"));
    const std::size_t seen = driver.messages().size();
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    EXPECT_EQ(driver.messages().size(), seen);
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
    // A start after the end is not refused: it finds nothing.
    w->uo_1->of_set_section(rt::Value("自定义"));
    w->uo_1->uo_start->of_set_date(rt::Value(rt::Date{2024, 5, 3}));
    w->uo_1->uo_end->of_set_date(rt::Value(rt::Date{2024, 5, 1}));
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    EXPECT_EQ(driver.messages().size(), seen + 1);
}

TEST_F(SalesReportsTest, InHouseConsumptionListsEveryOpenLineWithItsTotals) {
    // Seven occupied tables with their open bills, and their lines.
    exec("insert into bill (主单餐台, 餐台类型) with recursive n(i) as (select 0 union all select i + 1 from n "
         "where i < 6) select printf('T%02d', i), printf('T%02d', i) from n");
    exec("insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员) "
         "with recursive n(i) as (select 0 union all select i + 1 from n where i < 59) "
         "select printf('T%02d', i % 7), '啤酒', 120000, 1 + i % 4, (1 + i % 4) * 120000 + i * 37, "
         "datetime('2024-03-05 18:00:00', '+' || i || ' minutes'), 'admin' from n");
    auto w = rt::open<salesreports::w_customar_saleing_report>("w_customar_saleing_report");
    ASSERT_TRUE(w);
    rt::Value n, amount;
    tx->selectInto("select count(*), money(sum(总金)) from bill_item", {&n, &amount});
    ASSERT_EQ(w->dw_1->RowCount(), n.toLong());
    rt::Decimal sum;
    for (long r = 1; r <= w->dw_1->RowCount(); ++r) sum = sum + w->dw_1->GetItemDecimal(r, "总金");
    EXPECT_EQ(sum, dec(amount));
    EXPECT_EQ(rt::Decimal::fromText(w->dw_1->Describe("evaluate('sum(总金 for all)', 1)")), dec(amount));
    // A condition on the table narrows the list to that table's lines; one that matches nothing tells so and
    // shows every line again.
    auto condition = [&](const char* table) {
        driver.onModal("w_dw_filter", [table](rt::Window& f) {
            auto& filter = dynamic_cast<search::w_dw_filter&>(f);
            auto& g = *filter.dw_1;
            g.SetRow(1);
            g.SetColumn("s_field");
            g.SetText("c餐台编号");
            g.AcceptText();
            g.SetColumn("s_compare");
            g.SetText("=");
            g.AcceptText();
            g.SetColumn("s_value");
            g.SetText(table);
            g.AcceptText();
            rt::user::click(*filter.cb_1);
        });
    };
    condition("T03");
    rt::user::click(*w->cb_查询);
    tx->selectInto("select count(*) from bill_item where 餐台编号 = 'T03'", {&n});
    EXPECT_EQ(w->dw_1->RowCount(), n.toLong());
    EXPECT_EQ(w->dw_1->GetRow(), 1);
    condition("T99");
    rt::user::click(*w->cb_查询);
    EXPECT_EQ(lastText(), widgets::kGridListNothingFound);
    EXPECT_EQ(w->dw_1->RowCount(), 60);
    // Export with the headings; then the print goes to the layout tool under its title.
    const std::string file = (std::filesystem::current_path() / "在店.xls").string();
    driver.answerFileSave(file);
    rt::user::click(*w->cb_导入excel);
    EXPECT_EQ(lastText(), "存储文件成功!");
    EXPECT_TRUE(std::filesystem::exists(file));
    rt::user::click(*w->cb_保存);
    auto* tool = dynamic_cast<printing::w_printtool*>(rt::app().findWindow("w_printtool"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->is_title, "在店宾客消费明细");
}

}  // namespace
