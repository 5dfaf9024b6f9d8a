// Time-based amounts: elapsed minutes, the two charging modes, and the look-up by dining table.
#include "corefun/f_getzdj.h"

#include "tests/corefun/cf_fixture.h"

namespace {

using corefun::TimedPricing;
using corefun::elapsedMinutes;
using corefun::timedAmount;

// Checks the price of a timed service in three layers. elapsedMinutes turns two moments into
// started minutes, timedAmount turns minutes and a pricing row into a whole amount, and f_getzdj
// takes both inputs from the database for one table. The first two are tested as plain
// calculations; the fixture tests set the server time, add bill lines and compare the final
// amount.
rt::DateTime at(const char* text) { return *rt::DateTime::parse(text); }
// Dereferences the parse result unchecked, so pass only well-formed numbers.
rt::Decimal dec(const char* text) { return *rt::Decimal::parse(text); }

TEST(ElapsedMinutes, CountsEveryStartedMinute) {
    struct Case {
        const char* start;
        const char* now;
        long long minutes;
    };
    // Seconds are divided by 60 and rounded towards the larger number: 61 s give 2 minutes, while
    // -30 s give 0 and not -1.
    const Case cases[] = {
        {"2026-12-16 10:00:00", "2026-12-16 10:00:00", 0},
        {"2026-12-16 10:00:00", "2026-12-16 10:00:01", 1},
        {"2026-12-16 10:00:00", "2026-12-16 10:01:00", 1},
        {"2026-12-16 10:00:00", "2026-12-16 10:01:01", 2},
        {"2026-12-15 23:50:00", "2026-12-16 00:10:30", 21},     // across midnight
        {"2026-12-14 10:00:00", "2026-12-16 10:00:00", 2880},
        {"2026-12-16 10:05:00", "2026-12-16 10:00:00", -5},     // a start ahead of the clock
        {"2026-12-16 10:00:30", "2026-12-16 10:00:00", 0},      // -30 s rounds up to 0
    };
    for (const Case& c : cases) EXPECT_EQ(elapsedMinutes(at(c.start), at(c.now)), c.minutes) << c.start << " " << c.now;
}

TEST(ElapsedMinutes, CutsFractionsOfSecondsFirst) {
    rt::DateTime start = at("2026-12-16 10:00:00");
    start.time.microsecond = 900000;
    rt::DateTime now = at("2026-12-16 10:00:59");
    now.time.microsecond = 900000;
    EXPECT_EQ(elapsedMinutes(start, now), 1);
}

TEST(TimedAmount, ModesAndWorkedExamples) {
    struct Case {
        long long minutes;
        TimedPricing pricing;
        const char* amount;
    };
    // The pricing row reads unit minutes, unit price, reference minutes, mode. Mode 2 charges
    // started units: 61 minutes are 2 units of 30, so 60. Mode 1 charges pro rata: 75 minutes at
    // 30 per 60 are 37.5, which rounds to 38, and -37.5 to -38. At 50 per 60 the exact amount is
    // 62.5, yet a reference block of 60 gives 63 and one of 1 gives 62, so the block affects the
    // rounding. The mode must match exactly: "1 " and "01" charge nothing.
    const Case cases[] = {
        {61, {60, 30, 60, "2"}, "60"},   {60, {60, 30, 60, "2"}, "30"},  {0, {60, 30, 60, "2"}, "0"},
        {-61, {60, 30, 60, "2"}, "-30"}, // ceiling of -1.0166 is -1
        {75, {60, 30, 60, "1"}, "38"},   {75, {60, 30, 1, "1"}, "38"},   {75, {60, 50, 1, "1"}, "62"},
        {75, {60, 50, 60, "1"}, "63"},   {120, {60, 30, 60, "1"}, "60"}, // whole units: no remainder
        {-75, {60, 30, 60, "1"}, "-38"}, // remainder keeps the sign
        {75, {60, 30, 60, "1 "}, "0"},   {75, {60, 30, 60, "01"}, "0"},  {75, {60, 30, 60, ""}, "0"},
        {75, {60, 30, 60, "3"}, "0"},
        // no division by zero: a bad pricing row charges nothing
        {75, {0, 30, 60, "1"}, "0"},     {75, {60, 30, 0, "1"}, "0"},    {75, {0, 30, 60, "2"}, "0"},
        {75, {60, 30, 0, "2"}, "60"},    // mode 2 does not use the reference block
    };
    for (const Case& c : cases) {
        rt::Decimal a = timedAmount(c.minutes, c.pricing);
        EXPECT_EQ(a, dec(c.amount)) << c.minutes << " mode '" << c.pricing.mode << "' P " << c.pricing.unitPrice
                                    << " M " << c.pricing.referenceMinutes << " -> " << a.toString();
        // The amount must carry no decimal places, which is checked apart from its value.
        EXPECT_EQ(a.scale(), 0);
    }
}

class GetzdjTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        // T1 is priced pro rata, T2 by started units, T3 has zero unit minutes, and P1 has no
        // timing data at all.
        exec("insert into consumption_item(xmbm, xmmc, \"计时分钟\", \"计时单价\", \"参考分钟\", \"计费方式\") values "
             "('T1', '足底按摩', 60, 30, 60, '1'), ('T2', '中式按摩', 60, 50, 60, '2'), "
             "('T3', '计时无价', 0, 30, 60, '1'), ('P1', '米饭', null, null, null, null)");
    }
    // A line of the table's open bill (the bill is opened with its first line).
    void line(const char* table, const char* code, const rt::Value& start) {
        // A table's second line finds the bill already there; "or ignore" lets it go on to insert
        // just the item.
        exec("insert or ignore into bill (\"主单餐台\", \"餐台类型\") values (?, ?)", {rt::Value(table), rt::Value(table)});
        exec("insert into bill_item(\"餐台编号\", \"项目编码\", \"消费项目\", \"消费开始时间\") values (?, ?, ?, ?)",
             {rt::Value(table), rt::Value(code), rt::Value(code), start});
    }
};

TEST_F(GetzdjTest, PricesTheTablesLatestTimedLine) {
    setServerTime("2026-12-16 11:15:00");
    line("A01", "T1", rt::Value("2026-12-16 10:00:00"));
    // Starts later than T1, so it would be picked as the latest line if untimed items counted.
    line("A01", "P1", rt::Value("2026-12-16 10:30:00"));  // not timed: ignored
    EXPECT_EQ(corefun::f_getzdj("A01").toDecimal(), dec("38"));  // 75 min, pro rata
    line("A02", "T1", rt::Value("2026-12-16 08:00:00"));
    line("A02", "T2", rt::Value("2026-12-16 10:14:00"));      // the latest timed line counts
    // Had the older T1 line been priced, its 195 minutes would give 97.5, rounded to 98.
    EXPECT_EQ(corefun::f_getzdj("A02").toDecimal(), dec("100"));  // 61 min, two started units of 50
}

TEST_F(GetzdjTest, TableWithoutATimedLineChargesNothing) {
    setServerTime("2026-12-16 11:15:00");
    rt::Value v = corefun::f_getzdj("NONE");
    // No timed line means an amount of zero, unlike a line with a null start, whose amount is
    // null.
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v.toDecimal(), dec("0"));
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(GetzdjTest, NullStartGivesNull) {
    setServerTime("2026-12-16 11:15:00");
    line("A03", "T1", rt::Value::null(rt::Kind::DateTime));
    EXPECT_TRUE(corefun::f_getzdj("A03").isNull());
}

TEST_F(GetzdjTest, ZeroUnitMinutesChargeNothingInsteadOfDividingByZero) {
    setServerTime("2026-12-16 11:15:00");
    line("A04", "T3", rt::Value("2026-12-16 10:00:00"));
    EXPECT_EQ(corefun::f_getzdj("A04").toDecimal(), dec("0"));
}

TEST_F(GetzdjTest, CountsAcrossMidnightFromTheServerClockAlone) {
    setServerTime("2026-12-17 00:10:30");
    line("A05", "T2", rt::Value("2026-12-16 23:50:00"));
    EXPECT_EQ(corefun::f_getzdj("A05").toDecimal(), dec("50"));  // 21 minutes: one started unit
}

}  // namespace
