// The expressions the program's windows build (filters, finds, computed fields, row colours, page
// footers), each parsed and evaluated against a grid that looks like the program's data.
#include <gtest/gtest.h>

#include <set>

#include "runtime/dw/expression.h"
#include "tests/runtime/dw/expr_test_context.h"
#include "tests/common/days_of_a_step.h"

namespace rt::dw {
namespace {

using testing::RowsContext;

using testing::dec;
// The text has to be one DateTime::parse accepts, because the result is dereferenced without a
// check.
Value when(const char* t) { return Value(*DateTime::parse(t)); }

// Builds the five rows that the expected row numbers below refer to. Positions count from 1 and
// are used elsewhere as bare numbers: 3 is 包厢类型 (the lookup), 13 is groupname (the groups), 15 is
// u_id (the typed text). Inserting or reordering a column or row means updating those numbers and
// the expected sets.
RowsContext programRows() {
    RowsContext ctx({{"餐台编号", Kind::String},  {"餐台状态", Kind::String},  {"包厢类型", Kind::String},
                     {"餐台类型", Kind::String},  {"主单餐台", Kind::String},  {"项目名称", Kind::String},
                     {"拼音码", Kind::String},    {"xmjp", Kind::String},      {"简音", Kind::String},
                     {"单价", Kind::Decimal},     {"数量", Kind::Long},        {"开台时间", Kind::DateTime},
                     {"groupname", Kind::String}, {"Group_ID", Kind::Long},    {"u_id", Kind::String},
                     {"bz", Kind::String},        {"状态类型", Kind::String},  {"mc", Kind::String},
                     {"button_disabled", Kind::String}, {"会员卡号", Kind::String}, {"item_name", Kind::String}});
    // Rows 1 and 2 share 热菜 and rows 3 and 4 share 凉菜, so equal groupname values are adjacent and
    // form runs. The group sums and the groupname[-1] filter depend on that order.
    ctx.addRow({"A01", "可供", "大厅", "散台", "A01", "清蒸鲈鱼", "QZLY", "QZLY", "WXM", dec("68.50"), 2,
                when("2004-01-05 11:30:00"), "热菜", 1, "sys", "y", "正常", "Abc", "Y", "80010001", "m_exit"});
    ctx.addRow({"A02", "占用", "包厢", "散台", "A01", "红烧肉", "HSR", "HSR", "LS", dec("38.00"), 1,
                when("2004-01-04 18:00:00"), "热菜", 1, "zhang", "n", "挂失", "abd", "N", "80010002", "m_open"});
    ctx.addRow({"A08", "预定", "大厅", "包厢", "A08", "鱼香肉丝", "YXRS", "YXRS", "WW", dec("22.80"), 3,
                when("2004-01-06 12:00:00"), "凉菜", 2, "li", "y", "正常卡", "xyz", "N", "90020001", "m_exit"});
    // Row 4 carries the nulls: 开台时间, 状态类型 and 会员卡号. Comparisons on those columns are expected to
    // drop it, so even left(状态类型,0)='' leaves it out, and isnull(开台时间) selects it alone.
    ctx.addRow({"B01", "可供", "包厢", "包厢", "A08", "啤酒", "PJ", "PJ", "ZS", dec("8.00"), 12,
                Value::null(Kind::DateTime), "凉菜", 2, "wang", "n", Value::null(Kind::String), "ABX", "Y",
                Value::null(Kind::String), "m_x"});
    // Row 5 holds quotes inside its values, in 项目名称 and u_id, so quoted data takes part in the
    // ordinary filters too.
    ctx.addRow({"B02", "可供", "雅座", "包厢", "B02", "鱼头王's", "YTW", "YTW", "WXY", dec("45.00"), 1,
                when("2004-01-07 09:00:00"), "酒水", 3, "x' or '1'='1", "y", "冻结", "mC", "N", "80030003",
                "m_exit"});
    return ctx;
}

// Tests rows 1 to rowCount() one by one and collects the numbers that pass. A set makes the
// comparison with the expected rows independent of order, and an expression that matches nothing
// gives an empty set.
std::set<long> passing(const Expression& e, const ExprContext& ctx) {
    std::set<long> rows;
    for (long r = 1; r <= ctx.rowCount(); ++r)
        if (e.test(ctx, r)) rows.insert(r);
    return rows;
}

struct FilterCase {
    const char* expression;
    // Row numbers count from 1, in the order programRows() adds them.
    std::set<long> rows;
};

// Filters and finds as the windows write them (typed values already in place).
const FilterCase kFilters[] = {
    {"餐台状态 = '可供'", {1, 4, 5}},
    {"项目名称 like '%鱼%'", {1, 3, 5}},
    {"项目名称 not like '%鱼%'", {2, 4}},
    {"(拼音码 like '%YX%') or (项目名称 like '%YX%')", {3}},
    {"餐台编号='A01' or 包厢类型='大厅'", {1, 3}},
    {"主单餐台='A08' or 餐台类型='散台'", {1, 2, 3, 4}},
    {"主单餐台='A01'", {1, 2}},
    {"xmjp like 'HS%'", {2}},
    {"简音 like'%W%'", {1, 3, 5}},
    {"u_id <> 'sys'", {2, 3, 4, 5}},
    {"bz='y'", {1, 3, 5}},
    {"1=1", {1, 2, 3, 4, 5}},
    {"(groupname <> groupname[-1]) OR GetRow() = 1", {1, 3, 5}},
    {"groupname = '凉菜'", {3, 4}},
    {"left(状态类型,4)='正常'", {1, 3}},
    {"left(状态类型,3)='正'", {1, 3}},  // 3 bytes hold one Chinese character, never a half
    {"left(状态类型,0)=''", {1, 2, 3, 5}},
    {"Lower (Left (mc, 2)) = 'ab'", {1, 2, 4}},
    {"string(开台时间,'yyyy-mm-dd hh:mm:ss') >= '2004-01-05 12:00:00'", {3, 5}},
    {"开台时间 >= date('2004/01/05')", {1, 3, 5}},
    {"会员卡号 like '%0001%'", {1, 3}},
    {"item_name = 'm_exit'", {1, 3, 5}},
    {"单价>10 and 数量>=2", {1, 3}},
    {"Pos(项目名称, '鱼') > 0", {1, 3, 5}},
    {"isnull(开台时间)", {4}},
    {"not (餐台状态 = '可供')", {2, 3}},
    {"餐台编号 in ('A01', 'B02')", {1, 5}},
    {"单价 between 20 and 50", {2, 3, 5}},
    {"XMJP like 'P%' or GROUP_ID = 3", {4, 5}},
    // the filter window's combinations: "(f) and (c)", "(f) or (c)", and its condition forms
    {"(餐台状态 = '可供') and (单价>10 and 项目名称 like '%鱼%')", {1, 5}},
    {"(bz='y') or (数量>10)", {1, 3, 4, 5}},
    {"开台时间 < date('2004/01/05')", {2}},
    {"项目名称 like '鱼%'", {3, 5}},
    {"项目名称 like '%鱼'", {1}},
};

// Runs each filter over the same five rows. For (groupname <> groupname[-1]) OR GetRow() = 1, rows
// 3 and 5 pass because their group differs from the row above; row 1 has no row above to compare
// with, so it needs the second condition. The result is {1, 3, 5}.
TEST(ExprProgram, FiltersAndFindsSelectTheExpectedRows) {
    RowsContext ctx = programRows();
    for (const auto& c : kFilters) {
        std::string error;
        auto e = Expression::parse(c.expression, &error);
        // An expression that does not parse ends the test here, since the lines below dereference
        // e; the later checks use EXPECT, so one wrong filter does not hide the others.
        ASSERT_TRUE(e) << c.expression << ": " << error;
        EXPECT_TRUE(e->validate(ctx, &error)) << c.expression << ": " << error;
        EXPECT_EQ(passing(*e, ctx), c.rows) << c.expression;
    }
}

struct ValueCase {
    const char* expression;
    // The row the expression is evaluated for. It is 0 for sum(单价 * 数量 for all), which needs no
    // particular row: 137.00 + 38.00 + 68.40 + 96.00 + 45.00 = 384.40.
    long row;
    Value expected;
};

TEST(ExprProgram, ComputedFieldsRowColoursAndFootersGiveTheirValues) {
    RowsContext ctx = programRows();
    // Two rows a page splits five rows into 1-2, 3-4 and 5. Row 5 is therefore on page 3 of 3, and
    // a count for page there gives 1.
    ctx.setPageSize(2);
    ctx.setCurrentRow(2);
    // Groups by groupname: sum(数量 for group 1) is 2 + 1 = 3 on row 1 and 3 + 12 = 15 on row 4.
    ctx.setGroupColumn(13);
    // Only 大厅 has a display text, so row 1 shows 大厅(一楼) while row 2 falls back to its stored 包厢.
    ctx.setLookup(3, {{"大厅", "大厅(一楼)"}});
    ctx.setDescribe("datawindow.table.filter", "?");
    // RGB keeps red in the lowest byte, then green, then blue, so RGB(214,235,220) is 14478294.
    // White by the same sum is 16777215.
    const long even = 214 + 256 * 235 + 65536 * 220;
    // Text lengths count two bytes for a Chinese character: len of 清蒸鲈鱼 is 8, and right(项目名称, 3)
    // on 红烧肉 would cut 烧 in half, so it gives just 肉. An offset in brackets is relative to the
    // row: 餐台编号[1] on row 1 reads A02, and [-1] reaches before the first row and gives null.
    const ValueCase cases[] = {
        {"'第 ' + page() + ' 页'", 1, "第 1 页"},
        {"'第 ' + page() + ' 页 共 ' + pageCount()+'页'", 5, "第 3 页 共 3页"},
        {"'第 ' + page() + ' 页 共 ' + pageCount()+'页'", 3, "第 2 页 共 3页"},
        {"getrow()", 4, 4},
        {"If(Mod(GetRow(), 2) = 0, RGB(214,235,220), RGB(255,255,255))", 2, even},
        {"If(Mod(GetRow(), 2) = 0, RGB(214,235,220), RGB(255,255,255))", 3, 16777215},
        {"IF (CurrentRow() = GetRow(), 6, 0)", 2, 6},
        {"IF (CurrentRow() = GetRow(), 6, 0)", 1, 0},
        {"if( button_disabled ='Y',1,0)", 1, 1},
        {"if( button_disabled ='Y',1,0)", 2, 0},
        {"max(group_id for all)", 1, 3},
        {"count(group_id for all distinct)", 5, 3},
        {"sum(单价 * 数量 for all)", 0, dec("384.40")},
        {"sum(数量 for group 1)", 1, 3},
        {"sum(数量 for group 1)", 4, 15},
        {"count(餐台编号 for page)", 5, 1},
        {"avg(单价 for all)", 1, dec("36.46")},
        {"LookUpDisplay(包厢类型)", 1, "大厅(一楼)"},
        {"LookUpDisplay(包厢类型)", 2, "包厢"},
        {"string(单价 * 100000, '###,###,##0.00')", 1, "6,850,000.00"},
        {"string(开台时间, 'yyyy-mm-dd')", 1, "2004-01-05"},
        {"string(开台时间, 'yyyy年mm月dd日')", 3, "2004年01月06日"},
        {"case(餐台状态 when '可供' then 1 when '占用', '预定' then 2 else 3)", 3, 2},
        {"case(餐台状态 when '可供' then 1 when '占用', '预定' then 2 else 3)", 4, 1},
        {"describe('datawindow.table.filter')", 1, "?"},
        {"单价 * 数量", 3, dec("68.40")},
        {"#1", 1, "A01"},
        {"餐台编号[1]", 1, "A02"},
        {"餐台编号[-1]", 1, Value::null(Kind::String)},
        {"len(项目名称)", 1, 8},
        {"right(项目名称, 3)", 2, "肉"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto e = Expression::parse(c.expression, &error);
        ASSERT_TRUE(e) << c.expression << ": " << error;
        Value v = e->evaluate(ctx, c.row, &error);
        EXPECT_TRUE(error.empty()) << c.expression << ": " << error;
        // Nullness is compared on its own, because the value check below is skipped when null is
        // expected.
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.expression;
        // Compares by value and not by kind, so an expected plain integer can match a result of
        // another numeric kind. An empty cmp counts as a mismatch.
        auto cmp = compareValues(v, c.expected);
        EXPECT_TRUE(c.expected.isNull() || (cmp && *cmp == 0))
            << c.expression << " gave " << v.toString() << " (" << kindName(v.kind()) << "), expected "
            << c.expected.toString();
    }
    // today() is the day it was evaluated on.
    auto today = Expression::parse("today()");
    ASSERT_TRUE(today);
    Value v;
    // The evaluation runs inside the callback, so its date is checked against the days that step
    // covered. A date read separately could differ if midnight fell between the two.
    const auto days = testdays::daysOf([&] { v = today->evaluate(ctx, 1, nullptr); });
    ASSERT_EQ(v.kind(), rt::Kind::Date);
    EXPECT_TRUE(days.holds(v.toDate())) << v.toString();
}

TEST(ExprProgram, TypedTextWithQuotesStaysInsideItsLiteral) {
    RowsContext ctx = programRows();
    // the text pasted without escaping turns into a condition that lets every row through
    auto naive = Expression::parse("u_id = 'x' or '1'='1'");
    ASSERT_TRUE(naive);
    // '1'='1' holds on every row whatever u_id is, so all five pass.
    EXPECT_EQ(passing(*naive, ctx).size(), 5u);

    // Covers the quote, the tilde that quoteLiteral writes before a quote, a double quote, the
    // like wildcard and control characters.
    const std::string typed[] = {"x' or '1'='1", "a~'b", "~", "\"", "鱼'", "%", "tab\there", "line\nbreak", "'"};
    for (const auto& t : typed) {
        // Puts the typed text into u_id of row 5. The other rows keep sys, zhang, li and wang, so
        // an exact match must select row 5 alone.
        ctx.set(5, 15, Value(t));
        std::string error;
        auto e = Expression::parse("u_id = " + quoteLiteral(t), &error);
        ASSERT_TRUE(e) << t << ": " << error;
        EXPECT_EQ(passing(*e, ctx), std::set<long>{5}) << t;
        // The condition after the literal shows that the literal ends where it should: if it ended
        // early or ran on, the rest would not parse or would mean something else.
        auto f = Expression::parse("Pos(u_id, " + quoteLiteral(t) + ") > 0 and getrow() > 0", &error);
        ASSERT_TRUE(f) << t << ": " << error;
        EXPECT_TRUE(f->test(ctx, 5)) << t;
    }
    EXPECT_EQ(quoteLiteral("ab'c"), "'ab~'c'");
    EXPECT_EQ(quoteLiteral("鱼"), "'鱼'");
}

TEST(ExprProgram, ByteCountingFindsOfTheSearchBoxes) {
    RowsContext ctx = programRows();
    // the typed length counts code page 936 bytes: "正" is 2, so a one-character typed text gives n = 2
    struct {
        std::string typed;
        std::set<long> rows;
    } cases[] = {{"正", {1, 3}}, {"正常", {1, 3}}, {"正常卡", {3}}, {"挂", {2}}, {"冻结x", {}}};
    for (const auto& c : cases) {
        long long n = 0;
        // Walks the UTF-8 text by character: the lead byte gives the length to skip, and n grows
        // by 1 for ASCII and 2 otherwise. 正常 gives n = 4, and 冻结x gives 2 + 2 + 1 = 5.
        for (size_t i = 0; i < c.typed.size();) {
            unsigned char b = static_cast<unsigned char>(c.typed[i]);
            size_t len = b < 0x80 ? 1 : (b >= 0xF0 ? 4 : (b >= 0xE0 ? 3 : 2));
            n += len == 1 ? 1 : 2;
            i += len;
        }
        // The prefix is cut to the typed length and compared whole. 正 becomes left(状态类型,2)='正' and
        // finds 正常 and 正常卡; 冻结x asks for 5 bytes, but row 5 has just 冻结, so nothing matches.
        auto e = Expression::parse("left(状态类型," + std::to_string(n) + ")=" + quoteLiteral(c.typed));
        ASSERT_TRUE(e) << c.typed;
        EXPECT_EQ(passing(*e, ctx), c.rows) << c.typed;
    }
}

}  // namespace
}  // namespace rt::dw
