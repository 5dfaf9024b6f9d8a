/*
 * Checks the calendar, clock and text-parsing functions of the runtime against fixed expected
 * results. The tests share no state, so they can run in any order. Date arithmetic and parsing run
 * through case tables, where a failing row is reported with its input and the rest still run. The
 * last test draws clock ids in a loop and compares neighbours.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/sys/dates.h"

using rt::Date;

namespace {

TEST(Dates, RelativeDateAcrossMonthYearEndsAndLeapDays) {
    // The rows cover both century rules: 2000 has a 29 February, 1900 does not. Negative and zero
    // offsets are included.
    struct Case { Date from; long long n; Date to; } cases[] = {
        {{2006, 1, 31}, 1, {2006, 2, 1}},   {{2006, 12, 31}, 1, {2007, 1, 1}},  {{2007, 1, 1}, -1, {2006, 12, 31}},
        {{2004, 2, 28}, 1, {2004, 2, 29}},  {{2004, 2, 29}, 1, {2004, 3, 1}},   {{2006, 2, 28}, 1, {2006, 3, 1}},
        {{2000, 2, 28}, 1, {2000, 2, 29}},  {{1900, 2, 28}, 1, {1900, 3, 1}},   {{2004, 3, 1}, -1, {2004, 2, 29}},
        {{2006, 1, 8}, -7, {2006, 1, 1}},   {{2006, 1, 5}, -7, {2005, 12, 29}}, {{2004, 1, 1}, 366, {2005, 1, 1}},
        {{2005, 1, 1}, 365, {2006, 1, 1}},  {{2006, 3, 5}, 0, {2006, 3, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::relativeDate(c.from, c.n), c.to) << c.from.toString() << " + " << c.n;
        // Reads the same row backwards, so the two functions must stay inverses: 2004-01-01 plus
        // 366 gives 2005-01-01, and the distance between them is 366.
        EXPECT_EQ(rt::daysAfter(c.from, c.to), c.n) << c.from.toString();
    }
}

TEST(Dates, RelativeMonthHoldsToTheLastDay) {
    EXPECT_EQ(rt::relativeMonth({2006, 1, 31}, 1), (Date{2006, 2, 28}));
    EXPECT_EQ(rt::relativeMonth({2004, 1, 31}, 1), (Date{2004, 2, 29}));
    EXPECT_EQ(rt::relativeMonth({2006, 12, 15}, 1), (Date{2007, 1, 15}));
    EXPECT_EQ(rt::relativeMonth({2006, 1, 15}, -1), (Date{2005, 12, 15}));
    EXPECT_EQ(rt::daysInMonth(2004, 2), 29);
    EXPECT_EQ(rt::daysInMonth(1900, 2), 28);
    // A month outside 1 to 12 has no days, so the answer is 0 rather than an error.
    EXPECT_EQ(rt::daysInMonth(2006, 13), 0);
    EXPECT_EQ(rt::firstOfMonth({2006, 5, 17}), (Date{2006, 5, 1}));
    EXPECT_EQ(rt::firstOfYear({2006, 5, 17}), (Date{2006, 1, 1}));
}

TEST(Dates, DayNamesAndParts) {
    EXPECT_EQ(rt::dayName({2006, 1, 1}), "Sunday");
    // Weeks count from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(rt::dayNumber({2006, 1, 1}), 1);
    EXPECT_EQ(rt::dayName({2006, 1, 7}), "Saturday");
    EXPECT_EQ(rt::dayNumber({2006, 1, 7}), 7);
    EXPECT_EQ(rt::dayName({2024, 2, 29}), "Thursday");
    rt::DateTime dt{{2006, 1, 5}, {14, 7, 9, 0}};
    EXPECT_EQ(rt::year(dt.date), 2006);
    EXPECT_EQ(rt::month(dt.date), 1);
    EXPECT_EQ(rt::day(dt.date), 5);
    EXPECT_EQ(rt::hour(dt.time), 14);
    EXPECT_EQ(rt::minute(dt.time), 7);
    EXPECT_EQ(rt::second(dt.time), 9);
    EXPECT_EQ(rt::secondsAfter(rt::Time{10, 0, 0, 0}, rt::Time{10, 1, 30, 0}), 90);
    // Crosses midnight: a day and five seconds after 14:07:09 on the 5th is 14:07:14 on the 6th,
    // so the date part must count too.
    EXPECT_EQ(rt::secondsAfter(dt, dt.addSeconds(86400 + 5)), 86405);
    // A time without a date stops at the day's last second: 23:59:00 plus 120 seconds would be
    // 00:01:00 if it wrapped.
    EXPECT_EQ(rt::relativeTime({23, 59, 0, 0}, 120), (rt::Time{23, 59, 59, 0}));
    EXPECT_TRUE(rt::today().valid());
    EXPECT_TRUE(rt::now().valid());
}

TEST(Dates, ParsesTheTextsOperatorsType) {
    // Two-digit years land in different centuries (06 is 2006, 99 is 1999), while three digits are
    // refused. Separators may not be mixed, and a time after the date is dropped from the result
    // but must still be valid, so 25:00 fails the whole text.
    struct Case { const char* text; bool ok; Date d; } cases[] = {
        {"2006-1-5", true, {2006, 1, 5}},     {"2006/01/05", true, {2006, 1, 5}},   {"20060105", true, {2006, 1, 5}},
        {"2006.1.5", true, {2006, 1, 5}},     {" 2006-01-05 ", true, {2006, 1, 5}}, {"2006年1月5日", true, {2006, 1, 5}},
        {"06-1-5", true, {2006, 1, 5}},       {"99/12/31", true, {1999, 12, 31}},   {"2004-02-29", true, {2004, 2, 29}},
        {"2006-01-05 10:20:30", true, {2006, 1, 5}},
        {"2006-02-29", false, {}},            {"2006-13-01", false, {}},            {"2006-1/5", false, {}},
        {"20061305", false, {}},              {"abc", false, {}},                   {"", false, {}},
        {"2006-01-05 25:00", false, {}},      {"206-1-5", false, {}},
    };
    for (const auto& c : cases) {
        auto d = rt::parseDateText(c.text);
        EXPECT_EQ(d.has_value(), c.ok) << c.text;
        // The expectation above does not stop the test, so an empty result must not be
        // dereferenced here.
        if (d && c.ok) {
            EXPECT_EQ(*d, c.d) << c.text;
        }
    }
    EXPECT_EQ(*rt::parseTimeText("9:05"), (rt::Time{9, 5, 0, 0}));
    // The fraction is kept in millionths of a second: .25 becomes 250000.
    EXPECT_EQ(*rt::parseTimeText("09:05:30.25"), (rt::Time{9, 5, 30, 250000}));
    EXPECT_EQ(*rt::parseTimeText("2:07:09 PM"), (rt::Time{14, 7, 9, 0}));
    EXPECT_EQ(*rt::parseTimeText("12:00 am"), (rt::Time{0, 0, 0, 0}));
    EXPECT_FALSE(rt::parseTimeText("13:00 pm"));
    EXPECT_FALSE(rt::parseTimeText("9:5"));
    EXPECT_EQ(rt::parseDateTimeText("2006/1/5 9:05")->toString(), "2006-01-05 09:05:00");
}

TEST(Dates, ClockIdsAreStrictlyIncreasing) {
    std::set<std::string> seen;
    std::string last;
    for (int i = 0; i < 500; ++i) {
        std::string id = rt::nextClockId();
        ASSERT_EQ(id.size(), 14u);
        // Text comparison; the equal length asserted above keeps it from being decided by length.
        // The first id is compared with an empty string and so passes.
        EXPECT_GT(id, last);
        last = id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
