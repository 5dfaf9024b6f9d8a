// Money in words on the table of amounts: zero and rounding to zero or to a whole yuan (the words are those
// of the amount in cents), cents only, each power of ten up to the largest allowed, interior and trailing
// zeros of the 万 and 亿 groups (元 stands after them), negatives, and the refused amount.
#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "search/f_num2rmb.h"

namespace {

rt::Decimal dec(const char* s) { return *rt::Decimal::parse(s); }

TEST(Num2Rmb, WorkedExamples) {
    struct Case {
        const char* amount;
        const char* words;
    };
    const Case cases[] = {
        {"0", "零元整"},
        {"-0", "零元整"},
        {"0.004", "零元整"},
        {"-0.004", "零元整"},  // rounds to nothing: no sign
        {"0.05", "零元零伍分"},
        {"0.5", "零元伍角"},
        {"0.999", " 壹元整"},  // rounds to a whole yuan: no 零 before it
        {"-0.999", "负 壹元整"},
        {"-0.005", "负零元零壹分"},
        {"1", " 壹元整"},
        {"10", " 壹拾元整"},
        {"10.5", " 壹拾元伍角"},
        {"12.50", " 壹拾贰元伍角"},
        {"20.03", " 贰拾元零叁分"},
        {"100", " 壹佰元整"},
        {"100.07", " 壹佰元零柒分"},
        {"101", " 壹佰零壹元整"},
        {"1000", " 壹仟元整"},
        {"1001", " 壹仟零壹元整"},
        {"1010", " 壹仟零壹拾元整"},
        {"1000.01", " 壹仟元零壹分"},
        {"10000", " 壹万元整"},
        {"10001", " 壹万零壹元整"},
        {"50000.5", " 伍万元伍角"},
        {"100000", " 壹拾万元整"},
        {"1000000", " 壹佰万元整"},
        {"10000000", " 壹仟万元整"},
        {"100000000", " 壹亿元整"},
        {"100000001", " 壹亿零壹元整"},
        {"100001000", " 壹亿壹仟元整"},
        {"100010000", " 壹亿零壹万元整"},
        {"1000000000", " 壹拾亿元整"},
        {"10000000000", " 壹佰亿元整"},
        {"100000000000", " 壹仟亿元整"},
        {"1234567.89", " 壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {"1000000000000", " 壹万亿元整"},
        {"9999999999999.99", " 玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"-0.5", "负零元伍角"},
        {"-3.2", "负 叁元贰角"},
        {"-10000", "负 壹万元整"},
        {"0.005", "零元零壹分"},  // half a cent rounds away from zero
    };
    for (const Case& c : cases) EXPECT_EQ(search::f_num2rmb(dec(c.amount)), c.words) << c.amount;
}

TEST(Num2Rmb, AmountsBeyondThirteenDigitsAreARunTimeError) {
    rt::Application application;
    int reported = 0;
    auto previous = rt::setSystemErrorHandler([&] { ++reported; });
    for (const char* amount : {"10000000000000", "-99999999999999.5"}) {
        rt::errorObject().clear();
        EXPECT_THROW(search::f_num2rmb(dec(amount)), rt::ScriptStop) << amount;
        EXPECT_EQ(rt::errorObject().number, rt::kErrArrayBounds);
    }
    EXPECT_EQ(reported, 2);
    // 9 999 999 999 999.995 rounds up into the fourteenth digit.
    EXPECT_THROW(search::f_num2rmb(dec("9999999999999.995")), rt::ScriptStop);
    rt::setSystemErrorHandler(previous);
}

}  // namespace
