/*
 * Pins down how the rt functions turn numbers, dates, times and text into display strings through
 * format pictures, and how text is turned back into numbers and dates. Most tests walk a table of
 * input, picture and expected output, and print the failing row so it can be found without a
 * debugger. The later tests cover rounding, remainder and integer width, then exact Decimal
 * products. The tests share no state apart from the small parsing helper, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "runtime/sys/dates.h"
#include "runtime/sys/format.h"

using rt::Decimal;

namespace {

// Dereferences the parse result unchecked, so pass only literals that parse as a Decimal.
Decimal dec(const char* s) { return *Decimal::parse(s); }

TEST(FormatNumber, DisplayFormatsOfTheProgram) {
    // A '#' drops a digit that is not needed while '0' forces one: 0.5 gives ".50" under
    // "#####.00" but "0.50" under "0.00", and a plain 0 under '#' alone gives an empty string.
    // Digits beyond the picture's width are kept, so 100 under "00" stays "100". Percent scales
    // before rounding: 0.005 becomes 0.5, then "1%". A comma anywhere among the digit places turns
    // on grouping by thousands, as "###,###,00" shows.
    struct Case { const char* value; const char* format; const char* out; } cases[] = {
        {"0.5", "#####.00", ".50"},          {"0", "#####.00", ".00"},
        {"-3", "#####.00", "-3.00"},         {"123456.789", "#####.00", "123456.79"},
        {"1234.5", "#####.00", "1234.50"},   {"0.5", "0.00", "0.50"},
        {"0", "0.00", "0.00"},               {"-0.004", "0.00", "0.00"},  // no "-0.00"
        {"1234567.891", "###,###,##0.00", "1,234,567.89"},
        {"0.1", "###,###,##0.00", "0.10"},   {"-1234.5", "###,###,##0.00", "-1,234.50"},
        {"999", "###,###,##0.00", "999.00"}, {"1000", "###,###,##0.00", "1,000.00"},
        {"1234567890123", "###,###,##0.00", "1,234,567,890,123.00"},
        {"1.25", "##0%", "125%"},            {"0.005", "##0%", "1%"},
        {"12.5", "##############", "13"},    {"12.4999", "##############", "12"},
        {"-12.5", "##############", "-13"},  {"0", "##############", ""},
        {"0", "##########.00", ".00"},       {"69.5", "##########.00", "69.50"},
        {"7.5", "0", "8"},                   {"1", "00", "01"},
        {"100", "00", "100"},                {"2.345", "#0.00", "2.35"},
        {"1234.5", "￥###,###,00", "￥1,235"}, {"3", "###0", "3"},
        {"1.5", "0.0#", "1.5"},              {"1.25", "0.0#", "1.25"},
        {"12", "0\"元\"", "12元"},           {"12", "0\\%", "12%"},
        {"35.50", "[general]", "35.5"},      {"120.00", "", "120"},
        {"-2.5", "[General]", "-2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::formatDecimal(dec(c.value), c.format), c.out) << c.value << " with " << c.format;
}

TEST(FormatNumber, SectionsForNegativeZeroAndNull) {
    // The sections are, in order, positive, negative, zero and null. The negative section supplies
    // its own sign or brackets; no minus is added in front of it.
    const char* f = "#,##0.00;(#,##0.00);\"零\";\"无\"";
    EXPECT_EQ(rt::formatDecimal(dec("1234.5"), f), "1,234.50");
    EXPECT_EQ(rt::formatDecimal(dec("-1234.5"), f), "(1,234.50)");
    EXPECT_EQ(rt::formatDecimal(dec("0"), f), "零");
    EXPECT_EQ(rt::formatValue(rt::Value::null(rt::Kind::Decimal), f), "无");
    // With no null section to use, a null value formats as an empty string, not as zero.
    EXPECT_EQ(rt::formatValue(rt::Value::null(rt::Kind::Decimal), "0.00"), "");
    EXPECT_EQ(rt::formatDecimal(dec("-5"), "0;-0\\;x"), "-5;x");  // escaped ';' stays in its section
}

TEST(FormatNumber, DoublesAndWholeNumbersRoundHalfAwayFromZero) {
    // 2.675 and 1.005 are stored in binary slightly below their written value, so rounding the raw
    // bits would give 2.67 and 1.00. The expected 2.68 and 1.01 require rounding on the decimal
    // digits a reader sees.
    struct Case { double v; const char* format; const char* out; } cases[] = {
        {2.675, "0.00", "2.68"}, {-2.675, "0.00", "-2.68"}, {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"}, {2.5, "0", "3"},           {-2.5, "0", "-3"},
        {0.29 * 100, "0", "29"}, {1e16, "0", "10000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::formatDouble(c.v, c.format), c.out) << c.v << " " << c.format;
    EXPECT_EQ(rt::formatLong(5, "00"), "05");
    EXPECT_EQ(rt::formatValue(rt::Value(1234567), "###,###,##0"), "1,234,567");
    EXPECT_EQ(rt::doubleText(94.9905), "94.9905");
    EXPECT_EQ(rt::doubleText(120.0), "120");
    // The binary sum is slightly above 0.3; the text must hide that noise and not print all 17
    // digits.
    EXPECT_EQ(rt::doubleText(0.1 + 0.2), "0.3");
}

TEST(FormatDate, PicturesOfTheProgram) {
    // Month 1 and minute 7 differ on purpose, so a picture that confuses the two meanings of "mm"
    // shows up at once.
    rt::DateTime dt{{2006, 1, 5}, {14, 7, 9, 456789}};
    // "mm" means minutes when it follows the hours and the month elsewhere: in "yymmddhhmmssff"
    // the first pair gives 01 and the second 07. "ff" cuts the fraction to its leading digits,
    // 456789 to 45, without rounding. Letters work in either case, and a quoted or backslashed
    // letter is literal, so "hh\\h mm" still reads its "mm" as minutes.
    struct Case { const char* format; const char* out; } cases[] = {
        {"yyyy-mm-dd hh:mm:ss", "2006-01-05 14:07:09"},
        {"yyyy-mm-dd", "2006-01-05"},
        {"yymmddhhmmssff", "06010514070945"},
        {"yymmdd", "060105"},
        {"yymmdd-hhmmss", "060105-140709"},
        {"yy-mm-dd", "06-01-05"},
        {"yyyy/mm/dd", "2006/01/05"},
        {"mm-dd", "01-05"},
        {"hh:mm:ss", "14:07:09"},
        {"hh:mm", "14:07"},
        {"yyyy年mm月dd日", "2006年01月05日"},
        {"YYYY年M月D日", "2006年1月5日"},
        {"h:mm:ss am/pm", "2:07:09 pm"},
        {"h:mm a/p", "2:07 p"},
        {"mmm", "Jan"},
        {"mmmm d, yyyy", "January 5, 2006"},
        {"dddd", "Thursday"},
        {"ddd", "Thu"},
        {"[general]", "2006-01-05 14:07:09"},
        {"", "2006-01-05 14:07:09"},
        {"\"day\" d", "day 5"},
        {"hh\\h mm", "14h 07"},
        {"hh:mm:ss.ffffff", "14:07:09.456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::formatDateTime(dt, c.format), c.out) << c.format;
    EXPECT_EQ(rt::formatDate({2006, 12, 25}, "yyyy-mm-dd"), "2006-12-25");
    EXPECT_EQ(rt::formatDate({2006, 12, 25}, ""), "2006-12-25");
    // Hour 0 shows as 12 am and hour 12 as 12 pm; a plain hour modulo 12 would print 0 for both.
    EXPECT_EQ(rt::formatTime({0, 5, 0, 0}, "h:mm am/pm"), "12:05 am");
    EXPECT_EQ(rt::formatTime({12, 0, 0, 0}, "h am/pm"), "12 pm");
    EXPECT_EQ(rt::formatTime({9, 5, 3, 120000}, ""), "09:05:03");
    // A date picture has its null section second, unlike a number picture, where it comes fourth.
    EXPECT_EQ(rt::formatValue(rt::Value::null(rt::Kind::Date), "yyyy-mm-dd;\"none\""), "none");
    EXPECT_EQ(rt::formatValue(rt::Value(rt::Date{2024, 2, 29}), "yyyy年m月d日"), "2024年2月29日");
}

TEST(FormatText, PlaceholdersAndPlainText) {
    EXPECT_EQ(rt::formatText("13912345678", "@@@-@@@@-@@@@"), "139-1234-5678");
    EXPECT_EQ(rt::formatText("中文", "[general]"), "中文");
    // Each '@' takes one character from the left, and text left over after the last '@' is
    // appended: "a", "-", then "bc".
    EXPECT_EQ(rt::formatText("abc", "@-@"), "a-bc");
    EXPECT_EQ(rt::plainText(rt::Value(Decimal::fromScaled(3550, 2))), "35.5");
    EXPECT_EQ(rt::plainText(rt::Value(rt::DateTime{{2006, 1, 5}, {1, 2, 3, 0}})), "2006-01-05 01:02:03");
    EXPECT_EQ(rt::plainText(rt::Value::null(rt::Kind::Long)), "");
}

TEST(Conversions, NonNumbersGiveZero) {
    // Surrounding blanks, a leading sign and an exponent are accepted, but one stray character
    // makes the whole text a non-number: "12abc" gives 0, not 12. Conversion to a whole number
    // cuts toward zero, so -1.5 gives -1, and a value too large stops at LLONG_MAX instead of
    // wrapping.
    struct Case { const char* s; bool isNum; double d; long long l; } cases[] = {
        {"12", true, 12, 12},       {" -1.5 ", true, -1.5, -1},  {".5", true, 0.5, 0},
        {"1e3", true, 1000, 1000},  {"abc", false, 0, 0},        {"", false, 0, 0},
        {"12abc", false, 0, 0},     {"1,000", false, 0, 0},      {"+7", true, 7, 7},
        {".", false, 0, 0},         {"1.2.3", false, 0, 0},      {"99999999999999999999", true, 1e20, LLONG_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::isNumber(c.s), c.isNum) << c.s;
        EXPECT_DOUBLE_EQ(rt::toDouble(c.s), c.d) << c.s;
        EXPECT_EQ(rt::toLong(c.s), c.l) << c.s;
    }
    EXPECT_EQ(rt::toDec("abc"), Decimal(0));
    EXPECT_EQ(rt::toDec("19.99"), dec("19.99"));
    EXPECT_EQ(rt::toDec("1.5e2"), Decimal(150));
    EXPECT_EQ(rt::toDec("15e-1"), dec("1.5"));
}

TEST(Conversions, IntegerIsSixteenBitsAndWraps) {
    // The fraction is cut first, then only the low 16 bits are kept as a signed value: 70000 -
    // 65536 = 4464, and 99999 - 131072 = -31073.
    struct Case { const char* s; int16_t v; } cases[] = {
        {"32767", 32767}, {"32768", -32768}, {"70000", 4464}, {"99999", -31073}, {"-1", -1}, {"x", 0}, {"12.9", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::toInteger16(c.s), c.v) << c.s;
    EXPECT_EQ(rt::toInteger16(65536LL + 5), 5);
    // 4294967297 is 2^32 + 1, so keeping 32 bits leaves 1.
    EXPECT_EQ(rt::toLong32("4294967297"), 1);
    EXPECT_EQ(rt::toLong("4294967297"), 4294967297LL);  // the wide Long never wraps
}

TEST(Conversions, DatesAndTimesFromText) {
    EXPECT_TRUE(rt::isDate("2006-1-5"));
    EXPECT_FALSE(rt::isDate("2006-2-30"));
    EXPECT_FALSE(rt::isDate("[NONE]"));
    EXPECT_TRUE(rt::isTime("9:05"));
    EXPECT_FALSE(rt::isTime("25:00"));
    // Text that is no date falls back to 1900-01-01, so callers who must tell the difference have
    // to ask isDate first.
    EXPECT_EQ(rt::dateFromText("abc"), (rt::Date{1900, 1, 1}));
    EXPECT_EQ(rt::dateFromText("2006/01/05"), (rt::Date{2006, 1, 5}));
    // A full date and time is accepted here, and only its time part is used.
    EXPECT_EQ(rt::timeFromText("2006-01-05 10:11:12"), (rt::Time{10, 11, 12, 0}));
    EXPECT_EQ(rt::timeFromText("x"), rt::Time{});
    EXPECT_EQ(rt::makeDateTime({2006, 1, 5}, {1, 2, 3, 0}).toString(), "2006-01-05 01:02:03");
}

TEST(NumberFunctions, RoundTruncateModAndFriends) {
    // A negative place count works left of the decimal point: 1250 at -2 rounds to 1300 and
    // truncates to 1200. Halves move away from zero on both sides, so -0.05 at one place becomes
    // -0.1.
    struct Case { double v; int n; double round, trunc; } cases[] = {
        {2.5, 0, 3, 2}, {-2.5, 0, -3, -2}, {1.005, 2, 1.01, 1.0}, {2.675, 2, 2.68, 2.67},
        {1234.5, -2, 1200, 1200}, {1250, -2, 1300, 1200}, {-0.05, 1, -0.1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rt::round(c.v, c.n), c.round) << c.v << " " << c.n;
        EXPECT_DOUBLE_EQ(rt::truncate(c.v, c.n), c.trunc) << c.v << " " << c.n;
    }
    EXPECT_EQ(rt::round(dec("2.5"), 0), Decimal(3));
    EXPECT_EQ(rt::round(dec("-0.125"), 2), dec("-0.13"));
    EXPECT_EQ(rt::truncate(dec("-1.99"), 0), Decimal(-1));
    EXPECT_EQ(*rt::mod(7LL, 3LL), 1);
    // The remainder takes the sign of the dividend, as with the C++ % operator.
    EXPECT_EQ(*rt::mod(-7LL, 3LL), -1);
    // A zero divisor yields an empty result, which has to be checked before dereferencing.
    EXPECT_FALSE(rt::mod(7LL, 0LL));
    EXPECT_FALSE(rt::mod(dec("1"), Decimal(0)));
    EXPECT_EQ(*rt::mod(dec("7.5"), Decimal(2)), dec("1.5"));
    EXPECT_DOUBLE_EQ(*rt::mod(7.5, 2.0), 1.5);
    EXPECT_EQ(rt::abs(dec("-3.5")), dec("3.5"));
    EXPECT_EQ(rt::sign(dec("-3.5")), -1);
    EXPECT_EQ(rt::sign(0.0), 0);
    // intPart goes down to the next lower whole number, so -3.5 gives -4, whereas truncate cuts
    // toward zero and turns -1.99 into -1.
    EXPECT_EQ(rt::intPart(dec("-3.5")), Decimal(-4));
    EXPECT_EQ(rt::intPart(dec("3.5")), Decimal(3));
    EXPECT_DOUBLE_EQ(rt::intPart(-3.5), -4);
    EXPECT_EQ(rt::ceiling(dec("3.1")), Decimal(4));
    EXPECT_EQ(rt::ceiling(dec("-3.9")), Decimal(-3));
    EXPECT_DOUBLE_EQ(rt::ceiling(3.1), 4);
}

}  // namespace

namespace {

TEST(Conversions, DoublesToAndFromTextWithoutTheCLocale) {
    EXPECT_DOUBLE_EQ(rt::Value(" 1e3 ").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(rt::Value("+2.5").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(rt::Value("1e3x").toDouble(), 0);
    EXPECT_EQ(rt::Value(0.1).toString(), "0.1");
    EXPECT_EQ(rt::Value(120.0).toString(), "120");
    EXPECT_EQ(rt::Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    // Very small and very large doubles are written out in full digits, with no exponent.
    EXPECT_EQ(rt::Decimal::fromDouble(1e-7).toString(), "0.0000001");
    EXPECT_EQ(rt::Decimal::fromDouble(-94.9905).toString(), "-94.9905");
    EXPECT_DOUBLE_EQ(rt::Decimal::fromScaled(-12345, 2).toDouble(), -123.45);
}

}  // namespace

namespace {

TEST(DecimalArithmetic, ProductsOfQuotientsDoNotWrap) {
    Decimal a = *Decimal(1000).div(Decimal(3));  // 333.333333333333333333
    Decimal b = *Decimal(1000).div(Decimal(7));  // 142.857142857142857143
    // Each factor carries 18 decimals, so the product of the unscaled digits is about 4.8e40,
    // beyond the roughly 1.7e38 a signed 128-bit integer can hold.
    Decimal p = a * b;
    // Both quotients were already rounded at their last digit, so the product is compared only to
    // six places.
    EXPECT_EQ(p.round(6).toString(), "47619.047619");
    Decimal big = *Decimal(123456789).div(Decimal(7));
    EXPECT_EQ((big * big).round(2).toString(), "311052627554908.59");
    EXPECT_EQ((Decimal::fromScaled(1999, 2) * Decimal(3)).toString(), "59.97");  // the ordinary case is untouched
}

}  // namespace
