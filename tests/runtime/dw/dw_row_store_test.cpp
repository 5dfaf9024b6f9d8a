// The row store packs values column by column: every kind reads back exactly, a value of another kind keeps
// the column exact, texts overwritten again and again do not grow the store without bound, views stay views
// only until copied, and slots, original values and item statuses follow their rows.
#include <gtest/gtest.h>

#include <functional>

#include "dw_fixture.h"
#include "runtime/dw/row_store.h"

using namespace rt;
using namespace rt::dw;

namespace {

const std::vector<Kind> kKinds = {Kind::String, Kind::Long, Kind::Decimal, Kind::DateTime, Kind::Number,
                                  Kind::Date, Kind::Time, Kind::Boolean, Kind::Blob, Kind::Any};

// A copy of `r` within its store through views of its own values (the store must copy bytes it reads from
// itself), with its status, item statuses and original values.
Row copyWithin(RowStore& st, const Row& r) {
    Row c = st.newRow();
    for (int col = 1; col <= st.columnCount(); ++col) st.set(c, col, st.cell(r, col));
    c.status = r.status;
    st.copyExtra(st, r, c);
    return c;
}

std::string same(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return std::string("kind ") + kindName(a.kind()) + " vs " + kindName(b.kind());
    if (a.isNull() != b.isNull()) return "null differs";
    if (!a.isNull() && a.toString() != b.toString()) return a.toString() + " vs " + b.toString();
    return "";
}

TEST(DwRowStore, EveryKindReadsBackExactlyAndNullsKeepTheColumnsKind) {
    RowStore st(kKinds);
    struct Case {
        int col;
        Value v;
    } cases[] = {
        {1, Value("")},
        {1, Value("短")},
        {1, Value(std::string(300, 'x') + "尾")},
        {2, Value(0LL)},
        {2, Value(-9223372036854775807LL - 1)},
        {3, Value(Decimal::fromScaled(1234, 2))},
        {3, Value(Decimal::fromScaled(-5, 4))},
        {3, Value(*Decimal::parse("123456789012345678901234.5"))},  // wider than 64 bits
        {4, Value(DateTime::fromEpochSeconds(1797465600, 123456))},
        {5, Value(0.1)},
        {6, Value(*Date::parse("2026-12-17"))},
        {7, Value(Time::fromSeconds(3723, 5))},
        {8, Value(true)},
        {9, Value::blob(std::string("\0\1\2", 3))},
        {10, Value(42)},
        {10, Value("any column keeps any value")},
    };
    for (const Case& c : cases) {
        Row r = st.newRow();
        EXPECT_TRUE(st.isNull(r, c.col));
        EXPECT_EQ(st.value(r, c.col).kind(), kKinds[static_cast<size_t>(c.col - 1)]) << c.col;
        st.set(r, c.col, c.v);
        EXPECT_EQ(same(st.value(r, c.col), c.v), "") << c.col << " " << c.v.toString();
        st.set(r, c.col, Value::null(Kind::Any));
        EXPECT_TRUE(st.isNull(r, c.col));
        EXPECT_EQ(st.value(r, c.col).kind(), kKinds[static_cast<size_t>(c.col - 1)]);
        st.set(r, c.col, c.v);  // again over the null, and once more over itself
        st.set(r, c.col, st.cell(r, c.col));
        EXPECT_EQ(same(st.value(r, c.col), c.v), "") << c.col << " " << c.v.toString();
        st.release(r);
    }
}

TEST(DwRowStore, AValueOfAnotherKindKeepsEveryValueOfTheColumnExact) {
    RowStore st({Kind::String, Kind::Decimal});
    std::vector<Row> rows;
    for (int i = 0; i < 100; ++i) {
        rows.push_back(st.newRow());
        st.set(rows.back(), 1, Value("行" + std::to_string(i)));
        st.set(rows.back(), 2, Value(Decimal::fromScaled(i, 2)));
    }
    st.set(rows[50], 1, Value(7));           // a whole number in a text column
    st.set(rows[60], 2, Value("not money"));  // a text in a decimal column
    for (int i = 0; i < 100; ++i) {
        if (i != 50) {
            EXPECT_EQ(st.value(rows[static_cast<size_t>(i)], 1).str(), "行" + std::to_string(i));
        }
        if (i != 60) {
            EXPECT_EQ(st.value(rows[static_cast<size_t>(i)], 2).toDecimal(), Decimal::fromScaled(i, 2));
        }
    }
    EXPECT_EQ(same(st.value(rows[50], 1), Value(7)), "");
    EXPECT_EQ(same(st.value(rows[60], 2), Value("not money")), "");
}

TEST(DwRowStore, OverwrittenTextsDoNotGrowTheStoreWithoutBound) {
    RowStore st({Kind::String});
    std::vector<Row> rows;
    for (int i = 0; i < 100; ++i) {
        rows.push_back(st.newRow());
        st.set(rows.back(), 1, Value("keep " + std::to_string(i)));
    }
    const std::string big(1000, 'y');
    for (int round = 0; round < 2000; ++round) st.set(rows[7], 1, Value(big + std::to_string(round)));
    // two million bytes were written; what stays is the live text and the garbage allowed before compacting
    EXPECT_LT(st.memoryBytes(), 300000u);
    EXPECT_EQ(st.value(rows[7], 1).str(), big + "1999");
    for (int i = 0; i < 100; ++i)
        if (i != 7) {
            EXPECT_EQ(st.value(rows[static_cast<size_t>(i)], 1).str(), "keep " + std::to_string(i));
        }
}

// A column keeps 32-bit words while its values allow and widens at the first that does not (a whole number
// beyond an int, a mantissa beyond one, a time of day past 35 minutes in microseconds, a text of 256 bytes or
// more, or one starting past 16 MB of the column's text): every value stored before and after reads back, also
// after texts were compacted while narrow.
TEST(DwRowStore, NarrowWordsWidenWithoutChangingAValue) {
    struct Case {
        const char* what;
        Kind kind;
        std::function<Value(int)> small;  // values that fit 32 bits
        Value wide;
    } cases[] = {
        {"whole", Kind::Long, [](int i) { return Value(i % 2 ? 2147483647LL - i : -2147483648LL + i); }, Value(2147483648LL)},
        {"negative whole", Kind::Long, [](int i) { return Value(static_cast<long long>(i)); }, Value(-2147483649LL)},
        {"decimal", Kind::Decimal, [](int i) { return Value(Decimal::fromScaled(-214748364 + i, 2)); },
         Value(Decimal::fromScaled(99999999999LL, 4))},
        {"text", Kind::String, [](int i) { return Value(std::string(static_cast<size_t>(i % 256), 'a') + "|"); },
         Value(std::string(255, 'b') + "末")},
        {"time", Kind::Time, [](int i) { return Value(Time::fromSeconds(i, i)); }, Value(Time::fromSeconds(80000, 1))},
    };
    for (const Case& c : cases) {
        RowStore st({c.kind});
        std::vector<Row> rows;
        std::vector<Value> want;
        for (int i = 0; i < 300; ++i) {
            rows.push_back(st.newRow());
            want.push_back(i % 17 == 0 ? Value::null(c.kind) : c.small(i));
            st.set(rows.back(), 1, want.back());
        }
        // texts overwritten until the column compacts them
        for (int round = 0; round < 1000; ++round) st.set(rows[5], 1, want[5] = c.small(round));
        const size_t narrowBytes = st.memoryBytes();
        rows.push_back(st.newRow());
        want.push_back(c.wide);
        st.set(rows.back(), 1, c.wide);
        for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(same(st.value(rows[i], 1), want[i]), "") << c.what << " " << i;
        EXPECT_GT(st.memoryBytes(), narrowBytes) << c.what;
    }
}

// Texts below 256 bytes past the first 16 MB of a column's text.
TEST(DwRowStore, ShortTextsBeyondSixteenMegabytesReadBack) {
    RowStore st({Kind::String});
    std::vector<Row> rows;
    const std::string body(250, 'x');
    for (int i = 0; i < 68000; ++i) {
        rows.push_back(st.newRow());
        st.set(rows.back(), 1, Value(body + std::to_string(i)));
    }
    for (int i : {0, 67099, 67100, 67999}) EXPECT_EQ(st.value(rows[static_cast<size_t>(i)], 1).str(), body + std::to_string(i));
}

TEST(DwRowStore, AViewIsOnlyAViewUntilCopied) {
    RowStore st({Kind::String, Kind::Decimal, Kind::Any});
    Row r = st.newRow();
    st.set(r, 1, Value(std::string(40, 'a')));
    st.set(r, 2, Value(*Decimal::parse("99999999999999999999.5")));
    st.set(r, 3, Value("short"));
    const Cell view = st.cell(r, 1), wideView = st.cell(r, 2), plainView = st.cell(r, 3);
    const Cell copied = view;  // a copy owns its bytes
    Cell copy1, wideCopy, plainCopy;
    copy1 = view;
    wideCopy = wideView;
    plainCopy = plainView;
    st.set(r, 1, Value(std::string(40, 'b')));
    st.set(r, 2, Value(Decimal::fromScaled(1, 0)));
    st.set(r, 3, Value("other"));
    for (int i = 0; i < 100; ++i) st.set(r, 1, Value(std::string(100000, 'c')));  // compacts and moves the bytes
    EXPECT_EQ(copied.text(), std::string(40, 'a'));
    EXPECT_EQ(copy1.text(), std::string(40, 'a'));
    EXPECT_EQ(wideCopy.value().toDecimal(), *Decimal::parse("99999999999999999999.5"));
    EXPECT_EQ(plainCopy.text(), "short");
    EXPECT_EQ(copied.heapBytes(), 40u);
}

TEST(DwRowStore, SlotsOriginalsAndItemStatusesFollowTheirRows) {
    RowStore st({Kind::String, Kind::Long});
    Row a = st.newRow();
    st.set(a, 1, Value("甲"));
    st.set(a, 2, Value(1));
    st.keepOriginal(a);
    st.set(a, 1, Value("乙"));
    st.extra(a).changed = {true, false};
    EXPECT_EQ(st.original(a, 1).text(), "甲");
    EXPECT_EQ(st.cell(a, 1).text(), "乙");
    EXPECT_TRUE(st.changed(a, 1));
    EXPECT_FALSE(st.changed(a, 2));

    // a copy within the store takes values, status and extras into slots of its own
    Row b = copyWithin(st, a);
    EXPECT_NE(b.slot, a.slot);
    st.set(a, 1, Value("丙"));
    EXPECT_EQ(st.cell(b, 1).text(), "乙");
    EXPECT_EQ(st.original(b, 1).text(), "甲");
    EXPECT_TRUE(st.changed(b, 1));

    // into a store with another column count: the missing original reads null
    RowStore wider({Kind::String, Kind::Long, Kind::Date});
    Row w = wider.newRow();
    wider.copyExtra(st, b, w);
    EXPECT_EQ(wider.original(w, 1).text(), "甲");
    EXPECT_TRUE(wider.original(w, 3).isNull());

    // a released row gives its slots back: the next row reuses one and starts null, without extras
    const std::uint32_t freed = a.slot;
    st.release(a);
    EXPECT_EQ(a.slot, kNoSlot);
    Row c = st.newRow();
    EXPECT_TRUE(c.slot == freed || st.isNull(c, 1));
    EXPECT_TRUE(st.isNull(c, 1));
    EXPECT_EQ(st.extra(static_cast<const Row&>(c)), nullptr);
    EXPECT_FALSE(st.changed(c, 1));

    // moving a row hands its slot on; the row moved from names none
    Row moved = std::move(b);
    EXPECT_EQ(b.slot, kNoSlot);
    EXPECT_EQ(st.cell(moved, 1).text(), "乙");
    st.release(b);  // nothing to give back
    EXPECT_EQ(st.cell(moved, 1).text(), "乙");

    st.eraseColumn(1);
    EXPECT_EQ(st.columnCount(), 1);
    EXPECT_EQ(st.value(moved, 1).toLong(), 1);
    EXPECT_FALSE(st.changed(moved, 1));
}

// Find and Filter read packed columns straight for simple conditions; their answers match the general
// evaluation for nulls, relative rows, like, not and mixed kinds.
TEST(DwRowStore, PassesOverPackedColumnsAnswerAsTheGeneralEvaluation) {
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    struct R {
        const char* code;
        const char* name;  // nullptr: null
        long long qty;     // -1: null
    } rows[] = {{"A01", "红茶", 2}, {"A02", nullptr, 5}, {"A03", "绿茶", -1}, {"B01", "啤酒", 5}, {"C01", "茶点", 1}};
    for (const R& r : rows) {
        long n = ds.InsertRow(0);
        ds.SetItem(n, "项目编号", Value(r.code));
        ds.SetItem(n, "项目名称", r.name ? Value(r.name) : Value::null(Kind::String));
        ds.SetItem(n, "数量", r.qty < 0 ? Value::null(Kind::Long) : Value(r.qty));
    }
    struct Case {
        const char* expr;
        const char* shown;
    } cases[] = {
        {"数量 > 1", "A01 A02 B01"},
        {"数量 = 5 and 项目名称 = '啤酒'", "B01"},
        {"not (数量 = 5)", "A01 C01"},                      // a null quantity is neither
        {"数量 = 5 or 项目名称 like '%茶'", "A01 A02 A03 B01"},  // null or true is true
        {"项目名称 like '茶%' or 数量 < 0", "C01"},
        {"not (项目名称 like '%茶%')", "B01"},
        {"项目名称 <> '红茶'", "A03 B01 C01"},
        {"数量 <> 数量[-1]", "A02 C01"},                    // relative rows take the general path
        {"数量 >= 2.5", "A02 B01"},                          // a decimal literal against whole numbers
        {"项目编号 > 'A02' and not isnull(数量)", "B01 C01"},
    };
    auto codes = [&] {
        std::string s;
        for (long r = 1; r <= ds.RowCount(); ++r) s += (s.empty() ? "" : " ") + ds.GetItemString(r, "项目编号");
        return s;
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ds.SetFilter(c.expr), 1) << c.expr;
        ASSERT_EQ(ds.Filter(), 1);
        EXPECT_EQ(codes(), c.shown) << c.expr;
        ASSERT_EQ(ds.SetFilter(""), 1);
        ASSERT_EQ(ds.Filter(), 1);
        // Find forwards and backwards gives the first and the last of the same rows
        std::string shown = c.shown;
        std::string first = shown.substr(0, shown.find(' ')), last = shown.substr(shown.rfind(' ') + 1);
        long f = ds.Find(c.expr, 1, ds.RowCount()), b = ds.Find(c.expr, ds.RowCount(), 1);
        ASSERT_GT(f, 0) << c.expr;
        EXPECT_EQ(ds.GetItemString(f, "项目编号"), first) << c.expr;
        EXPECT_EQ(ds.GetItemString(b, "项目编号"), last) << c.expr;
    }
}

// The same over many rows (the passes work in batches of rows): three-valued and / or, `and` and `or` that
// decide on their left side (the right side, faulting on some rows, is not worked out there), and a fault that
// counts against its own row only; Find forwards, backwards and from the middle agrees with Filter.
TEST(DwRowStore, PassesOverManyRowsAnswerRowByRow) {
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    const char* names[] = {"红茶", "啤酒", "绿茶", "茶点", "米饭"};
    constexpr long kCount = 700;
    auto qtyOf = [](long i) { return i % 11 == 0 ? -1 : i % 7; };  // -1: null
    auto nameOf = [&](long i) -> const char* { return i % 13 == 0 ? nullptr : names[i % 5]; };
    for (long i = 1; i <= kCount; ++i) {
        long n = ds.InsertRow(0);
        ds.SetItem(n, "项目编号", Value("R" + std::to_string(i)));
        ds.SetItem(n, "项目名称", nameOf(i) ? Value(nameOf(i)) : Value::null(Kind::String));
        ds.SetItem(n, "数量", qtyOf(i) < 0 ? Value::null(Kind::Long) : Value(static_cast<long long>(qtyOf(i))));
    }
    auto teaLike = [&](long i) { return nameOf(i) && std::string(nameOf(i)).find("茶") != std::string::npos; };
    struct Case {
        const char* expr;
        std::function<bool(long)> shown;
    } cases[] = {
        {"数量 > 3", [&](long i) { return qtyOf(i) > 3; }},
        {"数量 = 5 or 项目名称 = '啤酒'", [&](long i) { return qtyOf(i) == 5 || (nameOf(i) && std::string(nameOf(i)) == "啤酒"); }},
        {"not (数量 < 2) and 项目名称 like '%茶%'", [&](long i) { return qtyOf(i) >= 2 && teaLike(i); }},
        {"not (数量 < 2 or 项目名称 like '%茶%')", [&](long i) { return qtyOf(i) >= 2 && nameOf(i) && !teaLike(i); }},
        // 10 / (数量 - 5) faults where the quantity is 5
        {"数量 > 1 and 10 / (数量 - 5) > 0", [&](long i) { return qtyOf(i) == 6; }},
        {"数量 = 5 or 10 / (数量 - 5) > 0", [&](long i) { return qtyOf(i) == 5 || qtyOf(i) == 6; }},
        {"数量 < 3 or 10 / (数量 - 5) > 0", [&](long i) { return (qtyOf(i) >= 0 && qtyOf(i) < 3) || qtyOf(i) == 6; }},
        {"数量 = 4 and 10 / (数量 - 5) < 0", [&](long i) { return qtyOf(i) == 4; }},
        {"数量 = 5 or (数量 > 0 and 10 / (数量 - 5) > 0)", [&](long i) { return qtyOf(i) == 5 || qtyOf(i) == 6; }},
        // a fault fails its row even where the other side alone would pass it
        {"10 / (数量 - 5) > 0 or 数量 = 5", [&](long i) { return qtyOf(i) == 6; }},
        {"isnull(数量) or 项目编号 = 'R699'", [&](long i) { return qtyOf(i) < 0 || i == 699; }},
    };
    for (const Case& c : cases) {
        std::string want, got;
        for (long i = 1; i <= kCount; ++i)
            if (c.shown(i)) want += "R" + std::to_string(i) + " ";
        ASSERT_EQ(ds.SetFilter(c.expr), 1) << c.expr;
        ASSERT_EQ(ds.Filter(), 1);
        for (long r = 1; r <= ds.RowCount(); ++r) got += ds.GetItemString(r, "项目编号") + " ";
        EXPECT_EQ(got, want) << c.expr;
        EXPECT_EQ(ds.FilteredCount() + ds.RowCount(), kCount);
        ASSERT_EQ(ds.SetFilter(""), 1);
        ASSERT_EQ(ds.Filter(), 1);
        long first = 0, last = 0, fromMiddle = 0, backFromMiddle = 0;
        for (long i = 1; i <= kCount; ++i) {
            if (!c.shown(i)) continue;
            if (!first) first = i;
            last = i;
            if (!fromMiddle && i >= 300) fromMiddle = i;
            if (i <= 400) backFromMiddle = i;
        }
        EXPECT_EQ(ds.Find(c.expr, 1, kCount), first) << c.expr;
        EXPECT_EQ(ds.Find(c.expr, kCount, 1), last) << c.expr;
        EXPECT_EQ(ds.Find(c.expr, 300, kCount), fromMiddle) << c.expr;
        EXPECT_EQ(ds.Find(c.expr, 400, 1), backFromMiddle) << c.expr;
    }
}

}  // namespace

namespace {

// Random work on a store against a plain model of the same rows: values of every kind (and now and then of a
// kind the column does not have), nulls, long texts, copies, originals, releases and reused slots.
TEST(DwRowStore, RandomWorkReadsBackAsAPlainModel) {
    const std::vector<Kind> kinds = {Kind::String, Kind::Decimal, Kind::Long, Kind::DateTime, Kind::Blob};
    RowStore st(kinds);
    struct ModelRow {
        Row row;
        std::vector<Value> now, original;
    };
    std::vector<ModelRow> model;
    std::uint64_t seed = 12345;
    auto next = [&](std::uint64_t n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % n;
    };
    int step = 0;
    auto randomValue = [&](Kind k) -> Value {
        if (next(8) == 0) return Value::null(k);
        // late in the run, another kind now and then (the column keeps plain cells from then on)
        if (step > 15000 && next(40) == 0) k = static_cast<Kind>(1 + next(9));
        switch (k) {
            case Kind::String: return Value(std::string(next(3) == 0 ? 20 + next(2000) : next(12), static_cast<char>('a' + next(26))) + "点");
            case Kind::Blob: return Value::blob(std::string(next(30), static_cast<char>(next(256))));
            case Kind::Decimal:
                return next(10) == 0 ? Value(*Decimal::parse("98765432109876543210.12")) : Value(Decimal::fromScaled(static_cast<long long>(next(1000000)) - 500000, static_cast<int>(next(5))));
            case Kind::Long: return Value(static_cast<long long>(next(1u << 31)) - (1LL << 30));
            case Kind::DateTime: return Value(DateTime::fromEpochSeconds(1700000000 + static_cast<long long>(next(100000000)), static_cast<int>(next(1000000))));
            case Kind::Boolean: return Value(next(2) == 1);
            case Kind::Number: return Value(static_cast<double>(next(100000)) / 7.0);
            case Kind::Date: return Value(Date::fromDayNumber(700000 + static_cast<long long>(next(50000))));
            case Kind::Time: return Value(Time::fromSeconds(static_cast<long long>(next(86400)), 0));
            default: return Value(static_cast<long long>(next(100)));
        }
    };
    auto expectModel = [&](const ModelRow& m, int step) {
        for (int c = 1; c <= static_cast<int>(kinds.size()); ++c) {
            const Value want = m.now[static_cast<size_t>(c - 1)].isNull() ? Value::null(kinds[static_cast<size_t>(c - 1)]) : m.now[static_cast<size_t>(c - 1)];
            ASSERT_EQ(same(st.value(m.row, c), want), "") << "step " << step << " column " << c;
            if (!m.original.empty()) {
                const Value& o = m.original[static_cast<size_t>(c - 1)];
                ASSERT_EQ(same(st.original(m.row, c).value(), o.isNull() ? Value::null(kinds[static_cast<size_t>(c - 1)]) : o), "")
                    << "step " << step << " original of column " << c;
            }
        }
    };
    for (; step < 20000; ++step) {
        std::uint64_t what = model.empty() ? 0 : next(10);
        if ((what <= 1 || what == 7) && model.size() >= 40) what = 8;  // few rows, much rewriting: texts compact
        if (what == 0 || what == 1) {
            ModelRow m{st.newRow(), std::vector<Value>(kinds.size()), {}};
            model.push_back(std::move(m));
        } else if (what <= 5) {
            ModelRow& m = model[next(model.size())];
            const int c = 1 + static_cast<int>(next(kinds.size()));
            Value v = randomValue(kinds[static_cast<size_t>(c - 1)]);
            st.set(m.row, c, v);
            m.now[static_cast<size_t>(c - 1)] = v;
        } else if (what == 6) {
            ModelRow& m = model[next(model.size())];
            if (m.original.empty()) {
                st.keepOriginal(m.row);
                m.original = m.now;
            }
        } else if (what == 7) {
            const ModelRow& m = model[next(model.size())];
            ModelRow copy{copyWithin(st, m.row), m.now, m.original};
            model.push_back(std::move(copy));
        } else if (what == 8) {
            const size_t i = next(model.size());
            st.release(model[i].row);
            model.erase(model.begin() + static_cast<long>(i));
        } else {
            expectModel(model[next(model.size())], step);
        }
    }
    for (const ModelRow& m : model) expectModel(m, -1);
    // what the store holds stays in proportion to what the rows hold
    size_t live = 0;
    for (const ModelRow& m : model)
        for (const Value& v : m.now) live += 16 + (v.isNull() ? 0 : v.toString().size());
    EXPECT_LT(st.memoryBytes(), 4 * live + 300000);
}

}  // namespace
