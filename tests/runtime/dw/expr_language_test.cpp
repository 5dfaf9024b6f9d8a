// The expression language itself: literals, precedence, types, null rules, functions, errors, binding.
#include <gtest/gtest.h>

#include "runtime/dw/expression.h"
#include "tests/runtime/dw/expr_test_context.h"

namespace rt::dw {
namespace {

using testing::RowsContext;

using testing::dec;

// Two rows that most tests calculate with. Row 1 has price 12.50, quantity 3, rate 0.5 and a null
// note; row 2 has price 0.10, quantity 0, a null day and the note x. Changing a value here alters
// expected results throughout.
RowsContext smallRows() {
    RowsContext ctx({{"name", Kind::String}, {"price", Kind::Decimal}, {"qty", Kind::Long},
                     {"rate", Kind::Number}, {"day", Kind::Date}, {"note", Kind::String}});
    ctx.addRow({"鱼", dec("12.50"), 3, 0.5, Date{2004, 1, 5}, Value::null(Kind::String)});
    ctx.addRow({"abc", dec("0.10"), 0, 2.0, Value::null(Kind::Date), "x"});
    return ctx;
}

struct Case {
    const char* expression;
    Value expected;
    // Kept apart from the value, because compareValues can call values of different kinds equal,
    // such as 3 and 3.00.
    Kind kind;  // the result's kind
};

// Parses and evaluates each case against fresh rows, then checks error, kind, null and value in
// that order. Row 1 is used unless the caller names another. The ASSERT ends the helper at the
// first case that does not parse, so later cases are then not run.
void expectCases(const Case* begin, const Case* end, long row = 1) {
    RowsContext ctx = smallRows();
    for (const Case* c = begin; c != end; ++c) {
        std::string error;
        auto e = Expression::parse(c->expression, &error);
        ASSERT_TRUE(e) << c->expression << ": " << error;
        Value v = e->evaluate(ctx, row, &error);
        EXPECT_TRUE(error.empty()) << c->expression << ": " << error;
        // Nulls are checked for their kind too: a null text and a null Boolean are different
        // results.
        EXPECT_EQ(v.kind(), c->kind) << c->expression << " gave kind " << kindName(v.kind());
        EXPECT_EQ(v.isNull(), c->expected.isNull()) << c->expression;
        // Two nulls have no value to compare; that both are null was checked above.
        if (!c->expected.isNull()) {
            // The comparison may yield no answer for values that cannot be compared, which must
            // count as a failure and not be dereferenced.
            auto cmp = compareValues(v, c->expected);
            EXPECT_TRUE(cmp && *cmp == 0) << c->expression << " gave " << v.toString() << ", expected "
                                          << c->expected.toString();
        }
    }
}

TEST(ExprLanguage, LiteralsAndEscapes) {
    // The spelling picks the kind: plain digits give Long, a decimal point gives Decimal, an
    // exponent gives Number. The tilde is the escape sign, and it is doubled to stand for itself;
    // the other kind of quote needs no escape inside a string.
    const Case cases[] = {
        {"12", 12, Kind::Long},
        {"12.50", dec("12.50"), Kind::Decimal},
        {".5", dec("0.5"), Kind::Decimal},
        {"1e3", 1000.0, Kind::Number},
        {"'a~'b'", "a'b", Kind::String},
        {"\"a~\"b\"", "a\"b", Kind::String},
        {"'a\"b'", "a\"b", Kind::String},
        {"'~~'", "~", Kind::String},
        {"'a~tb~r~n'", "a\tb\r\n", Kind::String},
        {"'中文'", "中文", Kind::String},
        {"TRUE", true, Kind::Boolean},
        {"false", false, Kind::Boolean},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(ExprLanguage, PrecedenceAndArithmetic) {
    // Powers group from the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64, and the sign binds tighter than the
    // power, so -2 ^ 2 is 4. Dividing two Longs gives a Decimal, 3.5 for 7 / 2. Decimals add
    // exactly, which makes 0.1 + 0.2 equal 0.3, but one Number operand turns the result into a
    // Number: 12.50 * 0.5 = 6.25.
    const Case cases[] = {
        {"1 + 2 * 3", 7, Kind::Long},
        {"(1 + 2) * 3", 9, Kind::Long},
        {"2 ^ 3 ^ 2", 64, Kind::Long},
        {"-2 ^ 2", 4, Kind::Long},
        {"2 * -3", -6, Kind::Long},
        {"10 - 4 - 3", 3, Kind::Long},
        {"7 / 2", dec("3.5"), Kind::Decimal},
        {"0.1 + 0.2 = 0.3", true, Kind::Boolean},
        {"price * qty", dec("37.50"), Kind::Decimal},
        {"price * rate", 6.25, Kind::Number},
        {"999999999999999999 + 1", 1000000000000000000LL, Kind::Long},
        {"1 = 1 and 2 > 1 or 1 = 2", true, Kind::Boolean},
        {"not 1 = 2 and 1 = 1", true, Kind::Boolean},
    };
    expectCases(std::begin(cases), std::end(cases));
    // comparisons do not chain
    EXPECT_FALSE(Expression::parse("1 < 2 = true"));
}

TEST(ExprLanguage, TextOperatorsAndComparisons) {
    // Plus joins text as soon as one side is text, and a price of 12.50 joins as 12.5. Plus also
    // binds tighter than like: 'b' + '%' is joined first, so the pattern is b%, which abc does not
    // fit. A text compared with a date or time is read as one.
    const Case cases[] = {
        {"'a' + 'b'", "ab", Kind::String},
        {"'a' + 1", "a1", Kind::String},
        {"1 + 'a'", "1a", Kind::String},
        {"'价' + price", "价12.5", Kind::String},
        {"'B' < 'a'", true, Kind::Boolean},       // bytes, case-sensitive
        {"'abc' = 'ABC'", false, Kind::Boolean},
        {"'中' > 'z'", true, Kind::Boolean},
        {"name like '鱼'", true, Kind::Boolean},
        {"'鱼头' like '_头'", true, Kind::Boolean},  // _ is one character, not one byte
        {"'a%b' like 'a%'", true, Kind::Boolean},
        {"'abc' like 'a_c'", true, Kind::Boolean},
        {"'abc' like 'A%'", false, Kind::Boolean},
        {"'' like '%%'", true, Kind::Boolean},
        {"'abcabd' like '%ab_'", true, Kind::Boolean},
        {"'abc' like 'b' + '%'", false, Kind::Boolean},
        {"qty between 1 and 3", true, Kind::Boolean},
        {"qty not between 1 and 3", false, Kind::Boolean},
        {"name in ('x', '鱼')", true, Kind::Boolean},
        {"name not in ('x', '鱼')", false, Kind::Boolean},
        {"day = date('2004-01-05')", true, Kind::Boolean},
        {"day = '2004-01-05'", true, Kind::Boolean},
        {"time('10:30:00') > '10:00:00'", true, Kind::Boolean},
        {"'09:15:00' = time('09:15:00')", true, Kind::Boolean},
    };
    expectCases(std::begin(cases), std::end(cases));
}

// Null spreads through operators unless the other side settles the result: null or true is true,
// null and false is false. In if, a null condition takes the second branch. Aggregates skip nulls,
// so counting note over both rows gives 1.
TEST(ExprLanguage, NullRules) {
    // row 2: day is null; row 1: note is null
    const Case cases[] = {
        {"note + 'x'", Value::null(Kind::String), Kind::String},
        {"'x' + note", Value::null(Kind::String), Kind::String},
        {"note = 'x'", Value::null(Kind::Boolean), Kind::Boolean},
        {"note <> 'x'", Value::null(Kind::Boolean), Kind::Boolean},
        {"note = 'x' or 1 = 1", true, Kind::Boolean},
        {"note = 'x' and 1 = 2", false, Kind::Boolean},
        {"note = 'x' and 1 = 1", Value::null(Kind::Boolean), Kind::Boolean},
        {"not (note = 'x')", Value::null(Kind::Boolean), Kind::Boolean},
        {"if(note = 'x', 'y', 'n')", "n", Kind::String},
        {"isnull(note)", true, Kind::Boolean},
        {"len(note)", Value::null(Kind::Long), Kind::Long},
        {"note like '%'", Value::null(Kind::Boolean), Kind::Boolean},
        {"note in ('x')", Value::null(Kind::Boolean), Kind::Boolean},
        {"string(note)", Value::null(Kind::String), Kind::String},
        {"count(note for all)", 1, Kind::Long},
        {"sum(qty for all)", 3, Kind::Long},
    };
    expectCases(std::begin(cases), std::end(cases));

    RowsContext ctx = smallRows();
    auto e = Expression::parse("note = 'x'");
    // Evaluation keeps null and false apart, but test has only two answers to give. Row 2 holds
    // the note x and shows the true case.
    EXPECT_FALSE(e->test(ctx, 1));  // a null condition counts as false
    EXPECT_TRUE(e->test(ctx, 2));
    auto arith = Expression::parse("qty + price");
    // Column 3 is qty, so the sum becomes null plus 12.50. The expression was parsed before the
    // change and must read the current value.
    ctx.set(1, 3, Value::null(Kind::Long));
    EXPECT_TRUE(arith->evaluate(ctx, 1).isNull());
}

TEST(ExprLanguage, NumberAndDateFunctions) {
    // Halves round away from zero on both sides, while int goes down, so -2.5 gives -3. mod takes
    // the sign of the first operand. Text that is no number converts to 0, and text that is no
    // date to 1900-01-01, without an error. Days of the week count from Sunday = 1, and 2004 is a
    // leap year, so two days after 28 February is 1 March.
    const Case cases[] = {
        {"round(2.345, 2)", dec("2.35"), Kind::Decimal},
        {"round(-2.345, 2)", dec("-2.35"), Kind::Decimal},
        {"round(1250, -2)", 1300, Kind::Long},
        {"truncate(2.349, 2)", dec("2.34"), Kind::Decimal},
        {"int(-2.5)", -3, Kind::Long},
        {"ceiling(2.1)", 3, Kind::Long},
        {"abs(-5)", 5, Kind::Long},
        {"sign(-3.2)", -1, Kind::Long},
        {"mod(7, 3)", 1, Kind::Long},
        {"mod(-7, 3)", -1, Kind::Long},
        {"mod(7.5, 2)", dec("1.5"), Kind::Decimal},
        {"number('12.50') + 1", dec("13.5"), Kind::Decimal},
        {"number('abc')", 0, Kind::Decimal},
        {"dec('0.1') * 3", dec("0.3"), Kind::Decimal},
        {"integer('42')", 42, Kind::Long},
        {"long(7.9)", 7, Kind::Long},
        {"real('0.5')", 0.5, Kind::Number},
        {"isnumber('12a')", false, Kind::Boolean},
        {"isnumber('-1.5')", true, Kind::Boolean},
        {"isdate('2004-02-30')", false, Kind::Boolean},
        {"istime('12:30:00')", true, Kind::Boolean},
        {"rgb(255,255,255)", 16777215, Kind::Long},
        {"year(day)", 2004, Kind::Long},
        {"month(day) * 100 + day(day)", 105, Kind::Long},
        {"daysafter(date('2004-01-01'), day)", 4, Kind::Long},
        {"relativedate(date('2004-02-28'), 2)", Date{2004, 3, 1}, Kind::Date},
        {"date(2004, 2, 29)", Date{2004, 2, 29}, Kind::Date},
        {"date('not a date')", Date{1900, 1, 1}, Kind::Date},
        {"dayname(date('2004-01-05'))", "Monday", Kind::String},
        {"daynumber(date('2004-01-04'))", 1, Kind::Long},
        {"hour(time('13:45:10')) * 100 + minute(time('13:45:10'))", 1345, Kind::Long},
        {"secondsafter(time('10:00:00'), time('10:01:30'))", 90, Kind::Long},
        {"datetime(day, time('08:30:00'))", DateTime{Date{2004, 1, 5}, Time{8, 30, 0, 0}}, Kind::DateTime},
        {"string(1234567.5, '#,##0.00')", "1,234,567.50", Kind::String},
        {"string(0.256, '0.0%')", "25.6%", Kind::String},
        {"string(day, 'yyyy/mm/dd')", "2004/01/05", Kind::String},
        {"string(price)", "12.5", Kind::String},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(ExprLanguage, TextFunctionsCountCodePageBytes) {
    // A Chinese character counts as two bytes, so 中文abc has length 7 and its a stands at position
    // 5. A cut through the middle of a character drops the half: the first 3 bytes give only 中.
    // Positions and lengths in mid and replace are counted the same way, while reverse keeps each
    // character whole.
    const Case cases[] = {
        {"len('中文abc')", 7, Kind::Long},
        {"left('中文abc', 3)", "中", Kind::String},
        {"left('中文abc', 4)", "中文", Kind::String},
        {"right('abc中文', 3)", "文", Kind::String},
        {"mid('中文abc', 3, 3)", "文a", Kind::String},
        {"mid('中文abc', 5)", "abc", Kind::String},
        {"pos('中文abc', 'a')", 5, Kind::Long},
        {"pos('中文abc', 'z')", 0, Kind::Long},
        {"trim('  a b  ')", "a b", Kind::String},
        {"lefttrim('  a ')", "a ", Kind::String},
        {"righttrim('  a ')", "  a", Kind::String},
        {"upper('abc中')", "ABC中", Kind::String},
        {"lower('ABC')", "abc", Kind::String},
        {"replace('中文abc', 3, 2, 'X')", "中Xabc", Kind::String},
        {"fill('ab', 5)", "ababa", Kind::String},
        {"space(3)", "   ", Kind::String},
        {"reverse('中文a')", "a文中", Kind::String},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(ExprLanguage, RunTimeFaultsGiveNullAndAnError) {
    RowsContext ctx = smallRows();
    // These are all well-formed, so parse must accept them and only evaluation fails. They cover
    // zero divisors, also one that arises from column values as in qty - qty, operands of the
    // wrong kind, results too large to hold, and number formats that cannot be carried out.
    const char* faults[] = {"1 / 0", "mod(5, 0)", "price / (qty - qty)", "mod(2.5, 0)", "rate / 0",
                            "'a' * 2", "day + 1", "space(100000000)", "99999999999 * 99999999999 * 99999999999",
                            "10.0 ^ 40", "1e300 * 1e300",
                            "string(1, '0.0000000000000000000000000')", "string(-1, '0.x0000000000 00000000 000')"};
    for (const char* f : faults) {
        std::string error;
        auto e = Expression::parse(f, &error);
        ASSERT_TRUE(e) << f << ": " << error;
        Value v = e->evaluate(ctx, 1, &error);
        EXPECT_TRUE(v.isNull()) << f;
        EXPECT_FALSE(error.empty()) << f;
        // The caller passes no error string here; a faulty condition simply selects no row.
        EXPECT_FALSE(e->test(ctx, 1)) << f;
    }
    std::string error;
    Expression::parse("1 / 0")->evaluate(ctx, 1, &error);
    // The message has to name the cause, not just report a failure.
    EXPECT_NE(error.find("zero"), std::string::npos) << error;
}

TEST(ExprLanguage, BadExpressionsAreRefusedWithAMessage) {
    // Among them are mistakes of grammar, a wrong number of arguments, an unknown function and
    // nested aggregates. Unknown column names are not in the list, since parsing knows no columns;
    // validate finds those.
    const char* bad[] = {
        "",
        "   ",
        "(name = 'x'",
        "name = 'x')",
        "foo(1)",
        "name == 'x'",
        "name = 'ab''c'",  // a doubled quote is no escape: two strings in a row
        "'abc",
        "left(name)",
        "if(1, 2)",
        "1 +",
        "name like",
        "qty between 1",
        "sum(sum(qty))",
        "count(qty for everything)",
        "case(qty else 1)",
        "lookupdisplay('x')",
        "name[x]",
        "#",
        "1 2",
        "name = 'x' and",
        "12abc",
        "a ! b",
    };
    // A refusal without a message would leave the user of a filter with nothing to go by, so both
    // are required.
    for (const char* b : bad) {
        std::string error;
        EXPECT_FALSE(Expression::parse(b, &error)) << b;
        EXPECT_FALSE(error.empty()) << b;
    }
    std::string error;
    EXPECT_FALSE(Expression::parse("foo(1)", &error));
    // The message must contain the unknown function name, and for the open bracket below the sign
    // that is missing.
    EXPECT_NE(error.find("foo"), std::string::npos) << error;
    EXPECT_FALSE(Expression::parse("(1 + 2", &error));
    EXPECT_NE(error.find(")"), std::string::npos) << error;

    // deep nesting and long chains end in an error, not in a stack overflow
    std::string deep(100000, '(');
    // 100000 open brackets would need as many nested calls in a recursive parser, so the depth has
    // to be limited before the stack runs out.
    EXPECT_FALSE(Expression::parse(deep + "1", &error));
    std::string chain = "1";
    // Without brackets the text looks flat, but 20000 additions can still build a tree as deep,
    // which later walks would have to descend.
    for (int i = 0; i < 20000; ++i) chain += "+1";
    EXPECT_FALSE(Expression::parse(chain, &error));
    std::string nots;
    // Prefix operators nest without any bracket, so they need the limit as well.
    for (int i = 0; i < 20000; ++i) nots += "not ";
    EXPECT_FALSE(Expression::parse(nots + "true", &error));
}

TEST(ExprLanguage, ValidateNamesColumnsThatDoNotExist) {
    RowsContext ctx = smallRows();
    ASSERT_TRUE(ctx.addCompute("total", "price * qty"));
    // The context has six columns, so #6 is the last valid number and #7 is refused. A computed
    // field may be used as a value, but lookupdisplay needs a real column, which is why total
    // fails there and name passes.
    struct {
        const char* expression;
        bool valid;
    } cases[] = {{"name = 'x'", true},        {"NAME = 'x'", true},          {"不存在 = 'x'", false},
                 {"#6 = 'x'", true},          {"#7 = 'x'", false},           {"total > 1", true},
                 {"lookupdisplay(total)", false}, {"lookupdisplay(name)", true}, {"sum(nope for all)", false}};
    for (const auto& c : cases) {
        std::string error;
        auto e = Expression::parse(c.expression, &error);
        // Parsing succeeds even for the invalid cases, because names are resolved only against a
        // context.
        ASSERT_TRUE(e) << c.expression << ": " << error;
        EXPECT_EQ(e->validate(ctx, &error), c.valid) << c.expression;
        if (!c.valid) {
            EXPECT_FALSE(error.empty()) << c.expression;
            std::string runError;
            // Skipping validate does no harm to the caller: evaluation reports the same unknown
            // name as null with an error.
            EXPECT_TRUE(e->evaluate(ctx, 1, &runError).isNull()) << c.expression;
            EXPECT_FALSE(runError.empty()) << c.expression;
        }
    }
    std::string error;
    Expression::parse("不存在 = 'x'")->validate(ctx, &error);
    // The message must contain the name that was not found.
    EXPECT_NE(error.find("不存在"), std::string::npos) << error;
}

TEST(ExprLanguage, ComputedFieldsAndRelativeRows) {
    RowsContext ctx = smallRows();
    ASSERT_TRUE(ctx.addCompute("total", "price * qty"));
    // The field refers to itself. Adding it is accepted; the circle shows only when it is
    // evaluated, at the end of this test.
    ASSERT_TRUE(ctx.addCompute("loop", "loop + 1"));
    // The index counts rows from the current one, so total[1] belongs to the next row. Row 1 gives
    // 12.50 * 3 = 37.50, and row 2 gives 0.10 * 0 = 0.
    auto e = Expression::parse("total > 30 and total[1] = 0");
    EXPECT_TRUE(e->test(ctx, 1));
    auto prev = Expression::parse("qty[-1]");
    // From row 2 the index -1 reaches row 1, whose quantity is 3; from row 1 it would reach row 0,
    // which gives null.
    EXPECT_EQ(prev->evaluate(ctx, 2), Value(3));
    EXPECT_TRUE(prev->evaluate(ctx, 1).isNull());
    // Row 6 does not exist, and past the end reads null just as before the start.
    EXPECT_TRUE(Expression::parse("qty[5]")->evaluate(ctx, 1).isNull());
    std::string error;
    // The self-reference must end in null and an error instead of endless recursion.
    EXPECT_TRUE(Expression::parse("loop")->evaluate(ctx, 1, &error).isNull());
    EXPECT_FALSE(error.empty());
}

TEST(ExprLanguage, NamesAreResolvedOncePerContextAndAgainAfterASchemaChange) {
    RowsContext ctx = smallRows();
    // Adds rows 3 to 202 with quantities 0 to 199, so the quantity in these rows is the row number
    // less 3.
    for (int i = 0; i < 200; ++i) ctx.addRow({"n", dec("1.00"), i, 1.0, Date{2004, 1, 1}, "z"});
    // qty appears in two spellings that must count as one name. Quantities 100 to 149 qualify,
    // which makes 50 hits; the two small rows hold 3 and 0 and fail.
    auto e = Expression::parse("qty >= 100 and name = 'n' and QTY < 150");
    int before = ctx.columnIndexCalls();
    long hits = 0;
    for (long r = 1; r <= ctx.rowCount(); ++r) hits += e->test(ctx, r) ? 1 : 0;
    EXPECT_EQ(hits, 50);
    // The bound is for the whole loop of 202 rows, so a lookup per row would exceed it at once.
    EXPECT_LE(ctx.columnIndexCalls() - before, 2);  // two distinct names, looked up once

    // The expression has already bound qty to column 3. After the renaming it must notice the new
    // schema and fail, not go on reading the old position.
    ctx.renameColumn(3, "amount");
    std::string error;
    EXPECT_FALSE(e->validate(ctx, &error));
    auto renamed = Expression::parse("amount = 120");
    // Row 123 holds quantity 123 - 3 = 120.
    EXPECT_TRUE(renamed->test(ctx, 123));

    // the same expression against two contexts with different column orders
    RowsContext other({{"qty", Kind::Long}, {"name", Kind::String}});
    other.addRow({120, "n"});
    auto both = Expression::parse("name + '-' + qty");
    RowsContext first = smallRows();
    // Switching back and forth checks that positions bound for one context are not used for the
    // other: name is column 1 in the first and column 2 in the second.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(both->evaluate(first, 1), Value("鱼-3"));
        EXPECT_EQ(both->evaluate(other, 1), Value("n-120"));
    }
    // a context given another's columns is another context
    first = other;
    // The variable is the same but its columns have changed order, so a binding remembered by
    // address alone would read the wrong ones.
    EXPECT_EQ(both->evaluate(first, 1), Value("n-120"));
}

TEST(ExprLanguage, AggregatesOverEmptyAndRangedRows) {
    RowsContext ctx({{"v", Kind::Decimal}, {"g", Kind::String}});
    auto sum = Expression::parse("sum(v for all)");
    auto avg = Expression::parse("avg(v for all)");
    auto mx = Expression::parse("max(v for all)");
    // The context has no rows yet and row 0 is no real row. A sum over nothing is 0, whereas
    // average and maximum have no sensible value and give null.
    EXPECT_EQ(sum->evaluate(ctx, 0), Value(0));
    EXPECT_TRUE(avg->evaluate(ctx, 0).isNull());
    EXPECT_TRUE(mx->evaluate(ctx, 0).isNull());
    ctx.addRow({dec("1.10"), "a"});
    // A null between two values, to show that it adds nothing and is not counted either.
    ctx.addRow({Value::null(Kind::Decimal), "a"});
    ctx.addRow({dec("2.20"), "b"});
    ctx.setGroupColumn(2);
    EXPECT_EQ(compareValues(sum->evaluate(ctx, 0), dec("3.30")), 0);
    // 3.30 divided by the 2 values present is 1.65; dividing by all 3 rows would give 1.10.
    EXPECT_EQ(compareValues(avg->evaluate(ctx, 0), dec("1.65")), 0);
    // The group is the one the evaluated row belongs to. Row 3 is alone in b, so the minimum is
    // 2.20 and not 1.10.
    EXPECT_EQ(compareValues(Expression::parse("min(v for group 1)")->evaluate(ctx, 3), dec("2.2")), 0);
    // Row 2 lies in group a, whose two rows hold one value and one null.
    EXPECT_EQ(Expression::parse("count(v for group 1)")->evaluate(ctx, 2), Value(1));
    // Three rows, but only the values a and b.
    EXPECT_EQ(Expression::parse("count(g for all distinct)")->evaluate(ctx, 1), Value(2));
    // The division fault inside the comparison makes the whole result null, not false.
    EXPECT_EQ(Expression::parse("sum(v for all) / 0 = 1")->evaluate(ctx, 1).isNull(), true);
}

TEST(ExprLanguage, AggregatesAreReusedWhileTheDataVersionStays) {
    RowsContext ctx({{"v", Kind::Long}, {"g", Kind::String}});
    // Values 1 to 2000, the first thousand in group a and the rest in b.
    for (int i = 1; i <= 2000; ++i) ctx.addRow({i, i <= 1000 ? "a" : "b"});
    ctx.setGroupColumn(2);
    // The average is 1000.5. Group a has nothing above it, and in group b the limit is 2000 - 500
    // = 1500, so 1001 to 1500 qualify: 500 rows.
    auto above = Expression::parse("v > avg(v for all) and v <= max(v for group 1) - 500");
    auto countAbove = [&] {
        long n = 0;
        for (long r = 1; r <= ctx.rowCount(); ++r) n += above->test(ctx, r) ? 1 : 0;
        return n;
    };
    // without a data version every row recomputes the aggregates
    long before = ctx.valueReads();
    EXPECT_EQ(countAbove(), 500);
    // An average computed anew for each of 2000 rows reads 2000 values each time, over 4 million
    // reads in total.
    EXPECT_GT(ctx.valueReads() - before, 2000L * 2000);

    // From here on the context offers a version of its data, by which an expression can tell that
    // aggregates it already has are still good.
    ctx.offerDataVersion(true);
    before = ctx.valueReads();
    EXPECT_EQ(countAbove(), 500);
    // Ten reads per row leave room for the row's own value and a few passes over the data, but not
    // for a pass per row.
    EXPECT_LT(ctx.valueReads() - before, 2000L * 10);

    // a changed value is seen at once
    ctx.set(1, 1, 1000000);
    // The average rises to 3000999 / 2000, about 1500.5, just above group b's limit of 1500. The
    // changed row itself fails because its group maximum less 500 is below it. A stale average
    // would still give 500.
    EXPECT_EQ(countAbove(), 0);
    // Restoring the value must count as a change too, or the aggregates of the line before would
    // stay in use.
    ctx.set(1, 1, 1);
    EXPECT_EQ(countAbove(), 500);
}

}  // namespace
}  // namespace rt::dw
