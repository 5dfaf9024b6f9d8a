// End times of timed services and the minutes a table's bill has been open.
#include <gtest/gtest.h>

#include "commonfun/wf_saletime.h"
#include "tests/corefun/cf_fixture.h"

namespace {

// Each test starts with these five items in the table, added to whatever the base fixture sets up.
// T0 and TN exist only to give a null and a negative duration.
class SaleTimeTest : public cftest::ProgramTest {
protected:
    SaleTimeTest() {
        exec("insert into consumption_item (xmbm, xmmc, 计时分钟) values ('T45', '足疗', 45), ('T60', '推拿', 60), "
             "('T1', '短钟', 1), ('T0', '无时长', null), ('TN', '负时长', -5)");
    }
};

// The end is the server time plus units times the item's minutes: 2 units of T45 add 90 minutes,
// so 10:00 becomes 11:30. Zero units or an unknown code add nothing and still give a time, not
// null.
TEST_F(SaleTimeTest, EndTimeAddsUnitsOfTheItemAndRollsPastMidnight) {
    struct Case {
        const char* now;
        long long units;
        const char* code;
        const char* end;
    } cases[] = {
        {"2026-12-16 10:00:00", 2, "T45", "2026-12-16 11:30:00"},
        {"2026-12-16 22:59:59", 1, "T60", "2026-12-16 23:59:59"},  // ends exactly at the day's last second
        {"2026-12-16 23:59:59", 1, "T1", "2026-12-17 00:00:59"},
        {"2026-12-16 23:00:00", 2, "T60", "2026-12-17 01:00:00"},
        {"2026-12-16 10:00:00", 0, "T60", "2026-12-16 10:00:00"},  // no units: ends now
        {"2026-12-16 10:00:00", 3, "XX", "2026-12-16 10:00:00"},   // unknown item: ends now
        {"2026-12-31 23:30:00", 1, "T60", "2027-01-01 00:30:00"},
    };
    for (const Case& c : cases) {
        setServerTime(c.now);
        rt::Value end = commonfun::wf_saletime(rt::Value(c.units), c.code);
        // A null must stop the test here, before the conversion to a date-time below.
        ASSERT_FALSE(end.isNull()) << c.now << " " << c.code;
        EXPECT_EQ(end.toDateTime().toString(), c.end) << c.now << " " << c.units << " " << c.code;
    }
}

// Unlike an unknown code, which ends now, a known item with a null or negative duration gives
// null, as do null or negative units.
TEST_F(SaleTimeTest, NullOrNegativeInputsGiveNoEndTime) {
    setServerTime("2026-12-16 10:00:00");
    EXPECT_TRUE(commonfun::wf_saletime(rt::Value::null(rt::Kind::Long), "T60").isNull());
    EXPECT_TRUE(commonfun::wf_saletime(rt::Value(2), "T0").isNull());  // stored minutes null
    EXPECT_TRUE(commonfun::wf_saletime(rt::Value(-1), "T60").isNull());
    EXPECT_TRUE(commonfun::wf_saletime(rt::Value(2), "TN").isNull());  // stored minutes negative
}

// Part minutes round up: 1 second gives 1, 60 seconds still 1, 61 seconds 2. For a start ahead of
// the clock, -90 seconds is -1.5 minutes and rounds up to -1.
TEST_F(SaleTimeTest, ElapsedMinutesCountEveryStartedMinute) {
    exec("insert into bill (主单餐台, 餐台类型, 开台时间) values ('A01', 'A01', '2026-12-16 10:00:00'), "
         "('A02', 'A02', '2026-12-15 23:50:00'), ('A03', 'A03', null), ('A04', 'A04', '2026-12-16 10:00:00.900000')");
    struct Case {
        const char* table;
        const char* now;
        long long minutes;
    } cases[] = {
        {"A01", "2026-12-16 10:00:00", 0},  {"A01", "2026-12-16 10:00:01", 1},
        {"A01", "2026-12-16 10:01:00", 1},  {"A01", "2026-12-16 10:01:01", 2},
        {"A02", "2026-12-16 00:10:00", 20},  // across midnight
        {"A01", "2026-12-16 09:58:30", -1},  // a start 90 seconds ahead of the clock
        {"A04", "2026-12-16 10:00:00.100000", 0},  // fractions of a second dropped
    };
    for (const Case& c : cases) {
        setServerTime(c.now);
        rt::Value m = commonfun::wf_getsaletime(c.table);
        ASSERT_FALSE(m.isNull()) << c.table << " " << c.now;
        EXPECT_EQ(m.toLong(), c.minutes) << c.table << " " << c.now;
        // The kind is checked apart from the number, since toLong would hide a change of type.
        EXPECT_EQ(m.kind(), rt::Kind::Decimal);
    }
    // With a valid clock, the nulls below can come only from the bill.
    setServerTime("2026-12-16 10:00:00");
    EXPECT_TRUE(commonfun::wf_getsaletime("A03").isNull());  // start unset
    EXPECT_TRUE(commonfun::wf_getsaletime("ZZ").isNull());   // no open bill
}

}  // namespace
