// Server time, bill numbers and zero-filled numbers.
#include "corefun/server_time.h"

#include <set>

#include "tests/corefun/cf_fixture.h"

namespace {

using cftest::ProgramTest;

// Checks the server clock and the bill numbers built from it. f_getjzhm needs only the clock;
// f_getjzhma2 joins the six-digit day to a counter one above the highest stored in the three
// payment tables. It reserves nothing, so a number has to be stored before the next call can give
// a different one. The zero-fill functions are tested without a database, and f_getno2 also serves
// here to rebuild the counter part of a number.
class ServerTimeTest : public ProgramTest {};

TEST_F(ServerTimeTest, ReadsTheServerClock) {
    setServerTime("2006-10-30 19:42:35");
    EXPECT_EQ(corefun::f_getdatetime().toString(), "2006-10-30 19:42:35");
}

TEST_F(ServerTimeTest, BillNumberStartsWithTheSecondsAndOmitsTheYear) {
    struct Case {
        const char* serverTime;
        const char* number;
    };
    // The parts are seconds, month, day, hour, minute and seconds again: 35 10 30 19 42 35 for the
    // first case.
    const Case cases[] = {
        {"2006-10-30 19:42:35", "351030194235"},
        {"2026-01-02 03:04:05", "050102030405"},
        {"1999-12-31 23:59:59", "591231235959"},
    };
    for (const Case& c : cases) {
        setServerTime(c.serverTime);
        std::string n = corefun::f_getjzhm();
        EXPECT_EQ(n, c.number) << c.serverTime;
        EXPECT_EQ(n.size(), 12u);
    }
}

TEST_F(ServerTimeTest, UnreachableServerGivesTheDefaultMomentWithoutAMessage) {
    rt::sql::Transaction offline;  // never connected
    corefun::setSQLCA(&offline);
    // The numbers that follow derive from this moment: the day 1900-01-01 becomes 000101, and the
    // counter starts at 00001.
    EXPECT_EQ(corefun::f_getdatetime().toString(), "1900-01-01 00:00:00");
    EXPECT_EQ(corefun::f_getjzhm(), "000101000000");
    EXPECT_EQ(corefun::f_getjzhma2(), "00010100001");
    // Covers having no transaction at all, and drops the pointer to the local object before that
    // goes out of scope.
    corefun::setSQLCA(nullptr);
    EXPECT_EQ(corefun::f_getjzhm(), "000101000000");
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(ServerTimeTest, SequenceNumberFollowsTheDaysHighestStoredNumber) {
    setServerTime("2006-10-30 19:42:35");
    // Nothing stored yet: the first of the day.
    EXPECT_EQ(corefun::f_getjzhma2(), "06103000001");
    // Another day's numbers do not count.
    exec("insert into checkout(\"单号\") values ('06102900077')");
    EXPECT_EQ(corefun::f_getjzhma2(), "06103000001");
    exec("insert into checkout(\"单号\") values ('06103000041')");
    EXPECT_EQ(corefun::f_getjzhma2(), "06103000042");
    // Joint and member payments share the sequence, so a payment and its check-out never collide.
    exec("insert into joint_payment(\"单号\") values ('06103000050')");
    EXPECT_EQ(corefun::f_getjzhma2(), "06103000051");
    exec("insert into member_payment(\"单号\") values ('06103000060')");
    EXPECT_EQ(corefun::f_getjzhma2(), "06103000061");
    // Nothing is written: two calls without a store give the same number.
    EXPECT_EQ(corefun::f_getjzhma2(), corefun::f_getjzhma2());
}

TEST_F(ServerTimeTest, StoredNumbersStayUniqueAcrossManyCheckouts) {
    setServerTime("2026-12-16 10:00:00");
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        std::string no = corefun::f_getjzhma2();
        EXPECT_EQ(no.size(), 11u);
        EXPECT_TRUE(seen.insert(no).second) << no;
        // Storing the number is what moves the sequence on; without this insert the next pass
        // would get the same number and fail the uniqueness check.
        exec("insert into checkout(\"单号\") values (?)", {rt::Value(no)});
    }
    EXPECT_EQ(corefun::f_getjzhma2(), "26121600031");
}

TEST_F(ServerTimeTest, SequenceDoesNotWrapPastTheSixteenBitRange) {
    setServerTime("2006-10-30 08:00:00");
    exec("insert into checkout(\"单号\") values ('06103032767')");
    EXPECT_EQ(corefun::f_getjzhma2(), "06103032768");
    exec("insert into checkout(\"单号\") values ('06103099999')");
    // The counter grows to six digits after 99999, making the whole number twelve characters long
    // instead of starting again.
    EXPECT_EQ(corefun::f_getjzhma2(), "061030100000");
}

// The day's numbers are read by key range: the neighbouring days' numbers, which sort right beside them,
// never count, and the highest is compared as a number (a wide counter sorts before a five-digit one).
// The answer agrees with the bill_no_sequence view each time.
TEST_F(ServerTimeTest, TheDaysNumberCountsOnlyThatDaysNumbersWhateverSortsBesideThem) {
    setServerTime("2006-10-30 19:42:35");
    struct Case {
        const char* checkout;
        const char* joint;
        const char* member;
        const char* next;
    };
    // The first case has only neighbouring days, so the day starts at 1. In the third,
    // 061030100000 sorts before 06103099999 as text, but its counter 100000 is the higher, so
    // 100001 follows; the fourth swaps the two tables.
    const Case cases[] = {
        {"06102999999", "06103100000", "06102900001", "06103000001"},
        {"06103000007", "06103199999", "06102999999", "06103000008"},
        {"06103099999", "061030100000", "06103100001", "061030100001"},
        {"061030100000", "06103099999", "06103000001", "061030100001"},
        {"06103100003", "06103100004", "06103000002", "06103000003"},
    };
    for (const Case& c : cases) {
        exec("insert into checkout(\"单号\") values (?)", {rt::Value(c.checkout)});
        exec("insert into joint_payment(\"单号\") values (?)", {rt::Value(c.joint)});
        exec("insert into member_payment(\"单号\") values (?)", {rt::Value(c.member)});
        EXPECT_EQ(corefun::f_getjzhma2(), c.next) << c.checkout << " " << c.joint << " " << c.member;
        // Starts at 0 so that a day without stored numbers leads to counter 1.
        rt::Value last{0LL};
        tx->selectInto("select last_no from bill_no_sequence where day = '061030'", {&last});
        EXPECT_EQ("061030" + corefun::f_getno2(last.toLong() + 1), c.next) << c.checkout;
        // Leftover rows would raise the later results: the counter 100000 of the fourth case would
        // hide the 2 that the fifth expects to be highest.
        exec("delete from checkout");
        exec("delete from joint_payment");
        exec("delete from member_payment");
    }
}

TEST(ZeroFill, PadsToEightOrFiveCharacters) {
    struct Case {
        long long n;
        const char* eight;
        const char* five;
    };
    // Zeros go in front of the whole text, sign included, so -999 becomes 0-999 at five
    // characters. A text already longer than the width is kept whole, as with 123456789.
    const Case cases[] = {
        {7, "00000007", "00007"},         {0, "00000000", "00000"},     {1234, "00001234", "01234"},
        {12345, "00012345", "12345"},     {-1234, "000-1234", "-1234"}, {-999, "0000-999", "0-999"},
        {-12345, "00-12345", "-12345"},   {32767, "00032767", "32767"}, {-32768, "00-32768", "-32768"},
        {123456789, "123456789", "123456789"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(corefun::f_getno(c.n), c.eight) << c.n;
        EXPECT_EQ(corefun::f_getno2(c.n), c.five) << c.n;
    }
}

// The Value forms pass null through instead of padding it to zeros.
TEST(ZeroFill, NullGivesNull) {
    rt::Value null = rt::Value::null(rt::Kind::Long);
    EXPECT_TRUE(corefun::f_getno(null).isNull());
    EXPECT_TRUE(corefun::f_getno2(null).isNull());
    EXPECT_EQ(corefun::f_getno(rt::Value(42)).toString(), "00000042");
    EXPECT_EQ(corefun::f_getno2(rt::Value(42)).toString(), "00042");
}

}  // namespace
