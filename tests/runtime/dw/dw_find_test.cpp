#include <gtest/gtest.h>

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

namespace {

void fill(Engine& e, const std::string& syntax = dwtest::kItemSyntax) {
    ASSERT_EQ(e.Create(syntax), 1);
    struct R {
        const char* code;
        const char* name;
        long long price;  // in cents
        int qty;
    } rows[] = {{"B01", "咖啡", 2500, 3}, {"A01", "红茶", 1200, 1}, {"A02", "绿茶", 850, 2}, {"C01", "王老吉", 600, 2}, {"A03", "花茶", 1200, 3}};
    for (auto& r : rows) {
        long n = e.InsertRow(0);
        e.SetItem(n, "项目编号", Value(r.code));
        e.SetItem(n, "项目名称", Value(r.name));
        e.SetItem(n, "单价", Value(Decimal::fromScaled(r.price, 2)));
        e.SetItem(n, "数量", Value(r.qty));
    }
}

std::string codes(const Engine& e) {
    std::string s;
    for (long r = 1; r <= e.RowCount(); ++r) s += (s.empty() ? "" : " ") + e.GetItemString(r, 1);
    return s;
}

}  // namespace

TEST(DwFind, FindWithChineseColumnNames) {
    DataStore ds;
    fill(ds);
    struct Case {
        const char* expr;
        long start, end, expect;
    } cases[] = {
        {"项目名称 = '绿茶'", 1, 5, 3},
        {"项目名称 like '%茶'", 1, 5, 2},
        {"项目名称 like '%茶'", 3, 5, 3},
        {"项目名称 like '%茶'", 5, 1, 5},   // backwards from the end
        {"项目名称 like '%茶'", 4, 1, 3},
        {"left(项目名称, 2) = '王'", 1, 5, 4},  // left() counts bytes: one Chinese character is 2
        {"单价 > 20", 1, 5, 1},
        {"单价 = 99", 1, 5, 0},
        {"项目名称 = ", 1, 5, -1},            // a bad expression
        {"nosuch = 1", 1, 5, -1},
        {"项目编号 = 'A01'", 1, 99, 2},
    };
    for (auto& c : cases) {
        long r = ds.Find(c.expr, c.start, c.end);
        if (c.expect < 0) EXPECT_LT(r, 0) << c.expr;
        else EXPECT_EQ(r, c.expect) << c.expr << " " << c.start << "-" << c.end;
    }
    // a literal made from typed text through the runtime's one escaping function
    ds.SetItem(4, "项目名称", Value("王'老吉"));
    EXPECT_EQ(ds.Find("项目名称 = " + quoteLiteral("王'老吉"), 1, ds.RowCount()), 4);
}

TEST(DwFind, FilterMovesRowsAndBack) {
    DataStore ds;
    fill(ds);
    ds.SelectRow(1, true);
    ASSERT_EQ(ds.SetFilter("项目名称 like '%茶'"), 1);
    ASSERT_EQ(ds.Filter(), 1);
    EXPECT_EQ(codes(ds), "A01 A02 A03");
    EXPECT_EQ(ds.FilteredCount(), 2);
    EXPECT_EQ(ds.SetFilter("项目名称 like"), -1);   // refused, old filter stays
    EXPECT_EQ(ds.Describe("datawindow.table.filter"), "项目名称 like '%茶'");
    // relative rows: the first row of each price
    ASSERT_EQ(ds.SetFilter("(单价 <> 单价[-1]) OR GetRow() = 1"), 1);
    ds.SetSort("单价 A");
    ds.Sort();
    ASSERT_EQ(ds.Filter(), 1);
    EXPECT_EQ(ds.RowCount(), 4);  // one of the two 12.00 rows is filtered
    ASSERT_EQ(ds.SetFilter(""), 1);
    ASSERT_EQ(ds.Filter(), 1);
    EXPECT_EQ(ds.RowCount(), 5);
    EXPECT_EQ(ds.FilteredCount(), 0);
    EXPECT_EQ(ds.Describe("datawindow.table.filter"), "?");
    ASSERT_EQ(ds.SetFilter("1=1"), 1);
    ASSERT_EQ(ds.Filter(), 1);
    EXPECT_EQ(ds.RowCount(), 5);
}

TEST(DwFind, SortCriteriaForms) {
    struct Case {
        const char* criteria;
        const char* order;
    } cases[] = {
        {"项目编号 A", "A01 A02 A03 B01 C01"},
        {"项目编号 D", "C01 B01 A03 A02 A01"},
        {"单价 A, 项目编号 D", "C01 A02 A03 A01 B01"},
        {"数量 d ,项目编号 a", "A03 B01 A02 C01 A01"},
        {"#4 D, #1 A", "A03 B01 A02 C01 A01"},
        {"数量 desc, 项目编号   ", "A03 B01 A02 C01 A01"},
        {"LookUpDisplay(数量) A, 项目编号 A", "A01 A03 B01 A02 C01"},  // by the texts' bytes: 一 < 三 < 二
        {"单价 * 数量 D", "B01 A03 A02 A01 C01"},
    };
    for (auto& c : cases) {
        DataStore ds;
        fill(ds);
        ASSERT_EQ(ds.SetSort(c.criteria), 1) << c.criteria;
        ASSERT_EQ(ds.Sort(), 1);
        EXPECT_EQ(codes(ds), c.order) << c.criteria;
        EXPECT_EQ(ds.Describe("datawindow.table.sort"), c.criteria);
    }
    DataStore ds;
    fill(ds);
    EXPECT_EQ(ds.SetSort("nosuch A"), -1);
}

TEST(DwFind, GroupsAndComputedFields) {
    DataStore ds;
    std::string syntax = dwtest::kItemSyntax;
    syntax += "group(level=1 header.height=0 trailer.height=76 by=(\"数量\" ) )\n";
    fill(ds, syntax);
    ds.SetSort("数量 A, 项目编号 A");
    ds.Sort();
    EXPECT_EQ(ds.groupRows(1, 3), (std::pair<long, long>{2, 3}));
    EXPECT_EQ(ds.GroupCalc(), 1);
    EXPECT_EQ(ds.Describe("evaluate('sum(单价 for group 1)', 2)"), "14.50");
    EXPECT_EQ(ds.Describe("evaluate('c_sum', 1)"), "152.00");
    EXPECT_EQ(ds.Describe("evaluate('LookUpDisplay(数量)', 1)"), "一");
    EXPECT_EQ(ds.GetValue("数量", 2), "二\t2");
    EXPECT_EQ(ds.GetValue("数量", 4), "");
}

TEST(DwFind, SortOfLongTextsAndNullsAndDecimalsOfMixedScale) {
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    struct R {
        const char* name;
        const char* price;
    } rows[] = {{"红烧狮子头配米饭套餐加大份2", "1.5"}, {"红烧狮子头配米饭套餐加大份1", "1.25"}, {nullptr, "10"},
                {"红烧狮子头配米饭套餐加大份", "0.125"}, {"ab", "-3"}, {"ab\x01", "2"}};
    for (auto& r : rows) {
        long n = ds.InsertRow(0);
        ds.SetItem(n, "项目名称", r.name ? Value(r.name) : Value::null(Kind::String));
        ds.SetItem(n, "单价", Value(*Decimal::parse(r.price)));
    }
    ds.SetSort("项目名称 A");
    ds.Sort();
    std::vector<std::string> got;
    for (long r = 1; r <= ds.RowCount(); ++r) got.push_back(ds.GetItemString(r, "项目名称"));
    EXPECT_EQ(got, (std::vector<std::string>{"", "ab", "ab\x01", "红烧狮子头配米饭套餐加大份", "红烧狮子头配米饭套餐加大份1",
                                             "红烧狮子头配米饭套餐加大份2"}));
    EXPECT_TRUE(ds.GetItem(1, "项目名称").isNull());  // nulls first
    ds.SetSort("单价 D");
    ds.Sort();
    std::vector<std::string> prices;
    for (long r = 1; r <= ds.RowCount(); ++r) prices.push_back(ds.GetItemDecimal(r, "单价").toString());
    EXPECT_EQ(prices, (std::vector<std::string>{"10", "2", "1.5", "1.25", "0.125", "-3"}));
}

// Find and Filter work conditions out on the stored cells; their answer must be the general evaluator's,
// whatever the kinds, nulls, faults and operators. Each condition is checked row by row against
// if(condition, 'T', 'F') evaluated the general way.
TEST(DwFind, ConditionsOnCellsAnswerAsTheGeneralEvaluator) {
    DataStore ds;
    fill(ds);
    // a null name, a null quantity, a long name kept outside the cell, a code that differs only in length
    long r = ds.InsertRow(0);
    ds.SetItem(r, "项目编号", Value("A0"));
    ds.SetItem(r, "数量", Value::null(Kind::Long));
    r = ds.InsertRow(0);
    ds.SetItem(r, "项目编号", Value("A011"));
    ds.SetItem(r, "项目名称", Value("一个名字很长很长的菜品"));
    ds.SetItem(r, "数量", Value(-4));
    const char* conditions[] = {
        "项目编号 = 'A01'", "项目编号 <> 'A01'", "项目编号 < 'A02'", "项目编号 >= 'A011'", "项目编号 > 'A0'",
        "数量 = 2", "数量 <> 2", "数量 < 3", "数量 >= -4", "数量 > 1 and 项目编号 < 'B'",
        "数量 = 2 or 项目名称 = '咖啡'", "not (数量 = 2)", "not 数量 = 2 or 项目名称 like '%茶'",
        "项目名称 like '%茶%'", "项目名称 not like '王%'", "项目名称 like '一个名字很长%'", "项目名称 like '_茶'",
        "isnull(项目名称) or 项目名称 = ''", "项目名称 = 1",             // a fault: text against a number
        "数量 = '2'", "数量 = 2.0", "单价 > 10", "单价 = 12", "数量 > 1 and 项目名称 = 5",
        "数量 > 1 or 项目名称 = 5", "项目编号 = 项目编号[-1]", "数量[1] = 3", "#4 = 2", "数量 = 1 + 1",
        "'A01' = 项目编号", "(数量 = 2) = true", "项目名称 = '咖啡' or isnull(数量)", "数量",
    };
    for (const char* c : conditions) {
        for (long row = 1; row <= ds.RowCount(); ++row) {
            const std::string general = ds.evaluate(std::string("if(") + c + ", 'T', 'F')", row);
            const bool found = ds.Find(c, row, row) == row;
            EXPECT_EQ(found, general == "T") << c << " row " << row << " general " << general;
        }
    }
    // Filter agrees too: the rows it keeps are those Find finds
    ds.SetFilter("数量 > 1 and 项目编号 < 'B'");
    ds.Filter();
    EXPECT_EQ(codes(ds), "A02 A03");
}

// Sums and averages of a decimal column are read from the cells; they give the exact amounts and kinds
// the general evaluator gives (its loop is the reference: the same expressions over a computed copy).
TEST(DwFind, DecimalSumsFromTheCellsAreExact) {
    DataStore ds;
    fill(ds);  // 25.00 12.00 8.50 6.00 12.00
    const long r = ds.InsertRow(0);
    ds.SetItem(r, "单价", Value::null(Kind::Decimal));
    struct Case {
        const char* expr;
        const char* answer;
    } cases[] = {
        {"sum(单价 for all)", "63.50"},
        {"sum(单价 * 1 for all)", "63.50"},  // an expression: the general loop
        {"avg(单价 for all)", "12.7"},
        {"sum(单价 for all) - sum(单价 * 1 for all)", "0.00"},
        {"count(单价 for all)", "5"},
        {"sum(单价 for all distinct)", "51.50"},
    };
    for (auto& c : cases) EXPECT_EQ(ds.evaluate(c.expr, 1), c.answer) << c.expr;
    // negative amounts and a sum that crosses zero
    ds.SetItem(1, "单价", Value(Decimal::fromScaled(-7001, 2)));
    EXPECT_EQ(ds.evaluate("sum(单价 for all)", 1), ds.evaluate("sum(单价 * 1 for all)", 1));
    EXPECT_EQ(ds.evaluate("sum(单价 for all)", 1), "-31.51");
    // no rows: 0 and null, as the general loop answers
    ds.SetFilter("1 = 0");
    ds.Filter();
    EXPECT_EQ(ds.evaluate("sum(单价 for all)", 0), ds.evaluate("sum(单价 * 1 for all)", 0));
    EXPECT_EQ(ds.evaluate("isnull(avg(单价 for all))", 0), "true");
}
