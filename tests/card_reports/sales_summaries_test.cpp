// The goods sales summaries of one goods item and by business day over a generated month: rows and totals
// equal the test's own queries over the stored sale lines, an empty period is an empty report, and the
// print goes through the preview with the period (and the goods name) in its heading.
#include <gtest/gtest.h>

#include "card/reports/w_xshz_sp_date.h"
#include "card/reports/w_xshz_yyr.h"
#include "printing/registration.h"
#include "runtime/core/user.h"
#include "tests/common/goods_sales_month.h"
#include "tests/toolbar/report_fixture.h"
#include "toolbar/registration.h"

namespace {

using reporttest::at;
using salesmonth::dec;

class SalesSummaryTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        toolbar::registerClasses();
        printing::registerClasses();
        card::registerReportClasses();
        expectFailures = true;  // notices are read from the driver's record
        rt::sql::UnitOfWork unit(*tx);
        for (const char* s : salesmonth::kStatements) ASSERT_EQ(tx->execute(s), 0) << s << tx->SQLErrText;
        ASSERT_EQ(unit.commit(), 0);
    }
    std::string lastText() const { return driver.messages().empty() ? "" : driver.messages().back().text; }
    // Count, quantity and amount of the lines of one goods (by barcode) in the period, asked directly.
    std::tuple<long, rt::Decimal, rt::Decimal> expectedGoods(const char* barcode, const char* start, const char* end) {
        rt::Value n, shu, jine;
        EXPECT_EQ(tx->selectInto(std::string("select count(*), money(sum(a.shu)), money(sum(a.jine)) from ") +
                                     salesmonth::kAllLines + " a, goods g where g.商品编号 = a.bianhao and g.商品条码 = ? "
                                     "and a.t >= ? and a.t <= ?",
                                 {&n, &shu, &jine}, {rt::Value(barcode), rt::Value(start), rt::Value(end)}),
                  0)
            << tx->SQLErrText;
        return {static_cast<long>(n.toLong()), dec(shu), dec(jine)};
    }
    rt::Decimal total(rt::dw::DataWindow& dw, const char* column) {
        rt::Decimal sum;
        for (long r = 1; r <= dw.RowCount(); ++r) sum = sum + dw.GetItemDecimal(r, column);
        // the report's own summary line says the same
        if (dw.RowCount() > 0) {
            EXPECT_EQ(rt::Decimal::fromText(dw.Describe(std::string("evaluate('sum(") + column + " for all)', 1)")), sum);
        }
        return sum;
    }
    rt::Window* openPreview() { return rt::app().findWindow("w_dw_print_preview_popup"); }
};

TEST_F(SalesSummaryTest, OneGoodsItemOverTheMonthTiesToTheStoredLines) {
    now = at(2024, 3, 31, 23, 59, 59);
    auto w = rt::open<card::w_xshz_sp_date>("w_xshz_sp_date");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_2->RowCount(), 12);
    w->uo_1->of_set_section(rt::Value("本月"));
    for (int g : {1, 2, 7, 12}) {
        char barcode[16];
        std::snprintf(barcode, sizeof barcode, "6900%02d", g);
        // Typing the barcode moves the list to its value; Enter takes it into the box.
        rt::user::type(*w->sle_1, barcode);
        w->ue_key_down(rt::KeyEnter);
        EXPECT_EQ(w->sle_1->text(), std::string(barcode) + "|商品" + std::to_string(g));
        rt::user::key(*w, rt::KeyF4);
        const auto [n, shu, jine] = expectedGoods(barcode, "2024-03-01 00:00:00", "2024-03-31 23:59:59");
        ASSERT_GT(n, 0);
        EXPECT_EQ(w->dw_1->RowCount(), n) << barcode;
        EXPECT_EQ(total(*w->dw_1, "shu"), shu) << barcode;
        EXPECT_EQ(total(*w->dw_1, "jine"), jine) << barcode;
        EXPECT_EQ(w->is_goods_name, "商品" + std::to_string(g));
        w->sle_1->setText("");
    }
    // The print copy in the preview: the rows of the report, the period and the goods name in its heading.
    rt::user::key(*w, rt::KeyF5);
    rt::Window* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(w->dw_print->RowCount(), w->dw_1->RowCount());
    EXPECT_EQ(w->dw_print->Describe("t_开始时间.Text"), "2024-03-01 00:00:00");
    EXPECT_EQ(w->dw_print->Describe("t_终止时间.Text"), "至 2024-03-31 23:59:59");
    EXPECT_EQ(w->dw_print->Describe("t_商品类别.Text"), "商品12");
    rt::close(*preview);
    // Spaces round the barcode are dropped; those of the name are printed.
    w->sle_1->setText("  690003 | 商品3 ");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(w->dw_1->RowCount(), std::get<0>(expectedGoods("690003", "2024-03-01 00:00:00", "2024-03-31 23:59:59")));
    EXPECT_EQ(w->is_goods_name, " 商品3 ");
}

TEST_F(SalesSummaryTest, RefusalsAndAnEmptyPeriod) {
    now = at(2024, 5, 10, 12, 0, 0);
    auto w = rt::open<card::w_xshz_sp_date>("w_xshz_sp_date");
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
    w->sle_1->setText("   ");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(lastText(), "请选择商品条码");
    // May sold nothing: an empty report and its notice, and nothing to print.
    w->sle_1->setText("690001|商品1");
    w->uo_1->of_set_section(rt::Value("本月"));
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    EXPECT_EQ(lastText(), inventory::kNoData);
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
    EXPECT_EQ(openPreview(), nullptr);

    auto y = rt::open<card::w_xshz_yyr>("w_xshz_yyr");
    y->uo_1->of_set_section(rt::Value("本月"));
    rt::user::key(*y, rt::KeyF4);
    EXPECT_EQ(y->dw_1->RowCount(), 0);
    EXPECT_EQ(lastText(), inventory::kNoData);
    rt::user::key(*y, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
}

TEST_F(SalesSummaryTest, ByBusinessDayTiesToTheStoredLines) {
    struct Period {
        const char* preset;
        rt::DateTime now;
        const char* start;
        const char* end;
    };
    const Period periods[] = {
        {"本月", at(2024, 3, 31, 23, 59, 59), "2024-03-01 00:00:00", "2024-03-31 23:59:59"},
        {"一周", at(2024, 3, 20, 15, 30, 0), "2024-03-13 00:00:00", "2024-03-20 15:30:00"},
        {"本日", at(2024, 3, 1, 23, 59, 59), "2024-03-01 00:00:00", "2024-03-01 23:59:59"},
    };
    for (const Period& p : periods) {
        SCOPED_TRACE(p.preset);
        now = p.now;
        auto w = rt::open<card::w_xshz_yyr>("w_xshz_yyr");
        w->uo_1->of_set_section(rt::Value(p.preset));
        rt::user::key(*w, rt::KeyF4);
        rt::sql::Cursor c = tx->open(std::string("select date(t), count(distinct sale), money(sum(shu)), money(sum(jine)) "
                                                 "from ") + salesmonth::kAllLines +
                                         " where t >= ? and t <= ? group by date(t) order by 1",
                                     {rt::Value(p.start), rt::Value(p.end)});
        long row = 0;
        rt::Decimal amount;
        while (c.next()) {
            ++row;
            ASSERT_LE(row, w->dw_1->RowCount());
            EXPECT_EQ(w->dw_1->GetItemString(row, "riqi"), c.get(0).toString());
            EXPECT_EQ(w->dw_1->GetItemNumber(row, "bs"), c.get(1).toLong());
            EXPECT_EQ(w->dw_1->GetItemDecimal(row, "shu"), dec(c.get(2)));
            EXPECT_EQ(w->dw_1->GetItemDecimal(row, "jine"), dec(c.get(3)));
            amount = amount + dec(c.get(3));
        }
        EXPECT_EQ(w->dw_1->RowCount(), row);
        EXPECT_EQ(total(*w->dw_1, "jine"), amount);
        // Print: the preview shows the copy under the period of the query.
        rt::user::key(*w, rt::KeyF5);
        rt::Window* preview = openPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(w->dw_print->RowCount(), row);
        EXPECT_EQ(w->dw_print->Describe("t_开始时间.Text"), p.start);
        EXPECT_EQ(w->dw_print->Describe("t_终止时间.Text"), std::string("至 ") + p.end);
        rt::close(*preview);
        rt::close(*w);
    }
}

TEST(PickedValues, SplitAtTheFirstBar) {
    const struct {
        const char* text;
        const char* code;
        const char* name;
    } cases[] = {
        {"123|可乐", "123", "可乐"},
        {" 123 | 可乐 ", "123", " 可乐 "},
        {"01|张|三", "01", "张|三"},
        {"可乐", "可乐", "可乐"},
        {"|可乐", "", "可乐"},
    };
    for (const auto& c : cases) {
        const inventory::CodeAndName v = inventory::splitPicked(c.text);
        EXPECT_EQ(v.code, c.code) << c.text;
        EXPECT_EQ(v.name, c.name) << c.text;
    }
}

}  // namespace

// A member purchase counts at what was paid: its head holds the amount after the card level's discount,
// and its lines share it to the cent in proportion to their amounts, the shares adding up to the head's.
// 10.00 of goods at 95 % paid 9.50: 3.33, 3.33 and 3.34 take 3.16, 3.17 and 3.17.
TEST_F(SalesSummaryTest, MemberPurchaseLinesShareWhatTheHeadWasPaid) {
    exec("insert into member_consumption (id, bianhao, name, riqi, io, jine, zk, zk_jine, \"操作员\") values "
         "('MD1', 'K01', '会员1', '2024-05-02 00:00:00', 't', 95000, 950000, 5000, 'c1')");
    exec("insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io) values "
         "('LD1', 'MD1', 'G01', '商品1', 33300, 10000, 1000000, 33300, 33300, 't'), "
         "('LD2', 'MD1', 'G02', '商品2', 33300, 10000, 1000000, 33300, 33300, 't'), "
         "('LD3', 'MD1', 'G03', '商品3', 33400, 10000, 1000000, 33400, 33400, 't')");
    now = at(2024, 5, 2, 20, 0, 0);
    auto y = rt::open<card::w_xshz_yyr>("w_xshz_yyr");
    rt::user::key(*y, rt::KeyF4);  // 本日
    ASSERT_EQ(y->dw_1->RowCount(), 1);
    EXPECT_EQ(y->dw_1->GetItemDecimal(1, "jine"), rt::Decimal::fromText("9.50"));
    auto w = rt::open<card::w_xshz_sp_date>("w_xshz_sp_date");
    const std::pair<const char*, const char*> shares[] = {
        {"690001|商品1", "3.16"}, {"690002|商品2", "3.17"}, {"690003|商品3", "3.17"}};
    for (const auto& [pick, paid] : shares) {
        w->sle_1->setText(pick);
        rt::user::key(*w, rt::KeyF4);
        ASSERT_EQ(w->dw_1->RowCount(), 1) << pick;
        EXPECT_EQ(w->dw_1->GetItemDecimal(1, "jine"), rt::Decimal::fromText(paid)) << pick;
    }
}
