/*
 * Checks that a Cell gives back the Value put into it after construction, copy, move and
 * assignment, and that Cell::compare puts cells in order. Strings of up to 14 bytes sit inside the
 * cell and longer ones take heap memory, so both tests use texts on either side of that limit.
 */
#include <gtest/gtest.h>

#include "runtime/dw/cell.h"

using namespace rt;
using namespace rt::dw;

TEST(DwCell, ValuesRoundTripInlineAndOnTheHeap) {
    // The digit strings have 13, 14 and 15 bytes, so the second is the longest that stays inline.
    // Bytes count, not characters: four Chinese characters take 12 bytes in UTF-8, eight take 24.
    std::vector<Value> values = {
        Value(""), Value("1234567890123"), Value("12345678901234"), Value("123456789012345"), Value(std::string(100, 'x')),
        Value("菜品十二"), Value("红烧狮子头配米饭"), Value::blob(std::string("a\0b", 3)), Value(42LL), Value(-1.5),
        Value(*Decimal::parse("12.3456")), Value(*Decimal::parse("123456789012345678.25")), Value(Date{2026, 2, 28}),
        Value(Time{23, 59, 58, 7}), Value(DateTime{{1969, 12, 31}, {23, 0, 0, 5}}), Value(true), Value::null(Kind::String),
        Value::null(Kind::Decimal)};
    for (const Value& v : values) {
        Cell c(v);
        EXPECT_EQ(c.value(), v) << v.toString();
        Cell copy(c);
        EXPECT_EQ(copy.value(), v) << v.toString();
        Cell moved(std::move(copy));
        EXPECT_EQ(moved.value(), v) << v.toString();
        // A moved-from cell must read as null.
        EXPECT_TRUE(copy.isNull());
        Cell assigned;
        assigned = moved;
        assigned = assigned;  // self-assignment keeps the value
        EXPECT_EQ(assigned.value(), v) << v.toString();
        if (v.kind() == Kind::String && !v.isNull()) {
            EXPECT_EQ(c.text(), v.str());
            EXPECT_EQ(c.heapBytes(), v.str().size() > 14 ? v.str().size() : 0u) << v.str();
        }
    }
}

TEST(DwCell, CompareOrdersNullsFirstAndTextsByBytes) {
    struct Case {
        Value a, b;
        int expect;
    } cases[] = {
        {Value::null(Kind::String), Value(""), -1},
        {Value("ab"), Value("ab"), 0},
        {Value("12345678901234"), Value("123456789012345"), -1},  // inline against heap
        {Value("红"), Value("绿"), -1},
        {Value(*Decimal::parse("1.5")), Value(*Decimal::parse("1.25")), 1},
        {Value(*Decimal::parse("99999999999999999999")), Value(*Decimal::parse("1")), 1},
        {Value(Date{2026, 1, 1}), Value(Date{2025, 12, 31}), 1},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Cell::compare(Cell(c.a), Cell(c.b)), c.expect) << c.a.toString() << " " << c.b.toString();
        // Swapping the operands must flip the sign. Decimals compare by value whatever their
        // number of places, so 1.5 is above 1.25.
        EXPECT_EQ(Cell::compare(Cell(c.b), Cell(c.a)), -c.expect) << c.a.toString() << " " << c.b.toString();
    }
}
