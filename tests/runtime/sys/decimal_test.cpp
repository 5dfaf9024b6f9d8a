/*
 * Checks exact decimal arithmetic, then the values and number formats built on it. Expected
 * results are mostly written as text or as scaled integers, so binary floating point cannot blur a
 * comparison. Parsing, division and modulo give an optional, which the tests dereference only
 * where a result is expected. The large-number test accepts lost decimals but not a changed sign
 * or magnitude.
 */
#include <gtest/gtest.h>

#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

using rt::Decimal;

TEST(Decimal, TenthsAddExactly) {
    EXPECT_EQ(*Decimal::parse("0.1") + *Decimal::parse("0.2"), *Decimal::parse("0.3"));
    EXPECT_EQ((*Decimal::parse("0.1") + *Decimal::parse("0.2")).toString(), "0.3");
}

TEST(Decimal, HundredThousandCentsSumExactly) {
    Decimal sum;
    long long cents = 0;
    for (int i = 0; i < 100000; ++i) {
        // 7919 shares no factor with 100000, so the loop meets each amount from 1 to 100000 cents
        // once, in scattered order. The total is 5000050000 cents, too large for 32 bits, hence
        // the long long.
        long long c = (i * 7919) % 100000 + 1;  // 0.01 .. 1000.00
        cents += c;
        sum += Decimal::fromScaled(c, 2);
    }
    EXPECT_EQ(sum, Decimal::fromScaled(cents, 2));
    EXPECT_EQ(sum.toScaled(2), cents);
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    // Negative places round left of the point: at -2, 1250 is a tie between 1200 and 1300 and goes
    // up. A tie such as 1.005 is exact only in decimal; as a double it lies slightly below and
    // would round down.
    struct Case { const char* in; int places; const char* out; } cases[] = {
        {"2.5", 0, "3"}, {"-2.5", 0, "-3"}, {"1.005", 2, "1.01"}, {"-1.005", 2, "-1.01"},
        {"1234.5", -2, "1200"}, {"1250", -2, "1300"}, {"0.125", 2, "0.13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::parse(c.in)->round(c.places).toString(), c.out) << c.in << " " << c.places;
}

TEST(Decimal, ParsesAndRefusesText) {
    EXPECT_FALSE(Decimal::parse("abc"));
    EXPECT_FALSE(Decimal::parse("1.2.3"));
    EXPECT_FALSE(Decimal::parse(""));
    // Unlike parse, fromText turns unreadable text into zero, so a caller cannot tell it from a
    // real 0.
    EXPECT_EQ(Decimal::fromText("abc"), Decimal(0));
    EXPECT_EQ(Decimal::parse(" -.5 ")->toString(), "-0.5");
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
}

TEST(Decimal, DivisionAndModulo) {
    EXPECT_EQ(Decimal(10).div(Decimal(4))->toString(), "2.5");
    // A third has no finite decimal form, so the quotient is rounded before it is compared.
    EXPECT_EQ(Decimal(1).div(Decimal(3))->round(4).toString(), "0.3333");
    EXPECT_FALSE(Decimal(1).div(Decimal(0)));
    EXPECT_EQ(Decimal(7).mod(Decimal(3))->toString(), "1");
    EXPECT_EQ((*Decimal::parse("19.99") * Decimal(3)).toString(), "59.97");
}

// Numbers far past any amount, with 18 decimals beside them: aligning the two would pass 128 bits. Each
// operation gives a number near the true one (the finest decimals given up), never a wrapped mantissa.
TEST(Decimal, HugeNumbersBesideFineDecimalsStayNearTheirValue) {
    // With 18 decimals this needs a mantissa of 9.2e38, while a signed 128-bit integer ends near
    // 1.7e38.
    const Decimal huge = *Decimal::parse("920000000000000000000");  // 9.2e20
    const Decimal fine = *Decimal::parse("0.000000000000000001");
    EXPECT_EQ((huge + fine).round(0), huge);
    EXPECT_EQ((huge - fine).round(0), huge);
    EXPECT_EQ((fine - huge).round(0), -huge);
    EXPECT_TRUE(huge > fine);
    EXPECT_TRUE(-huge < fine);
    EXPECT_TRUE(*Decimal::parse("1.50") == *Decimal::parse("1.5"));
    EXPECT_TRUE(*Decimal::parse("-1.5") < *Decimal::parse("-1.2"));
    EXPECT_TRUE(*Decimal::parse("-0.5") < *Decimal::parse("0.3"));
    // The remainder is smaller than the tiny divisor, so it rounds to 0 whatever decimals were
    // given up.
    EXPECT_EQ(huge.mod(*Decimal::parse("0.000000000000000003"))->round(0), Decimal(0));
    EXPECT_EQ(huge.mod(Decimal(7))->toString(), "3");
    EXPECT_EQ(huge.round(-50), Decimal(0));
    EXPECT_EQ(huge.truncate(-50), Decimal(0));
    // The place kept is 1e20, so 9.2 of them become 9.
    EXPECT_EQ(huge.round(-20).toString(), "900000000000000000000");
    // Past 128 bits altogether: held at the largest mantissa of the right sign.
    const Decimal twenty = *Decimal::parse("100000000000000000000");  // 1e20
    // The true product is 1e40; the held value must still exceed 9.2e25.
    EXPECT_TRUE(twenty * twenty > huge * Decimal(100000));
    EXPECT_TRUE(twenty * -twenty < Decimal(0));
    const Decimal top = twenty * twenty;
    // Adding two values already at the limit must not wrap to a negative number.
    EXPECT_TRUE(top + top > Decimal(0));
}

TEST(Value, NullsKeepTheirKindAndDifferFromEmpty) {
    rt::Value n = rt::Value::null(rt::Kind::String);
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.kind(), rt::Kind::String);
    EXPECT_FALSE(n == rt::Value(""));
    // Comparing with a null gives no ordering at all, an empty optional, rather than less or
    // greater.
    EXPECT_FALSE(rt::compareValues(n, rt::Value("")));
    EXPECT_EQ(rt::Value("12.5").toDecimal(), *Decimal::parse("12.50"));
    EXPECT_EQ(rt::Value("x").toLong(), 0);
    // 10.50 against the integer 10 is compared by amount, across kinds.
    EXPECT_EQ(*rt::compareValues(rt::Value(Decimal::fromScaled(1050, 2)), rt::Value(10)), 1);
}

#include "runtime/sys/format.h"

TEST(Format, MorePlacesThanDecimalsKeepShowZeros) {
    std::string fmt = "0." + std::string(25, '0');
    EXPECT_EQ(rt::formatValue(rt::Value(1), fmt), "1." + std::string(25, '0'));
    // A # place shows a digit only when needed: the zero before the point and the 19 unused places
    // vanish.
    EXPECT_EQ(rt::formatValue(rt::Value(*Decimal::parse("0.5")), "#." + std::string(20, '#')), ".5");
}
