// Expression evaluation in the hot path of Filter/Find/Sort: 100,000 rows, compared with the same test
// written by hand over the same rows (the goal is at most five times the hand-written loop).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/dw/expression.h"

namespace {

using rt::Kind;
using rt::Value;

// Measures parsed expressions scanned over an in-memory table against loops that make the same
// tests by hand. Rows holds the cells and serves them through ExprContext, with rows and columns
// both counted from 1; rows() builds it once, and the benchmarks then share it unchanged. run()
// parses a text once and scans the whole table in each iteration, while the BM_Hand functions
// fetch their cells through the same columnValue, so both sides pay for that access.
class Rows : public rt::dw::ExprContext {
public:
    Rows() {
        const char* states[] = {"可供", "占用", "预定", "停用"};
        const char* names[] = {"清蒸鲈鱼", "红烧肉", "鱼香肉丝", "啤酒", "宫保鸡丁"};
        for (long i = 0; i < 100000; ++i) {
            // The remainders fix how many rows match: a quarter have the first state (25,000), and
            // two names of five contain 鱼 (40,000). The cell order must agree with columnIndex and
            // with the column numbers written into the hand loops.
            rows_.push_back({Value(std::string("A") + std::to_string(i)), Value(states[i % 4]),
                             Value(names[i % 5]), Value(rt::Decimal::fromScaled(1000 + i % 9000, 2)),
                             Value(static_cast<long long>(i % 7))});
        }
    }
    long rowCount() const override { return static_cast<long>(rows_.size()); }
    int columnIndex(std::string_view name) const override {
        static const char* n[] = {"餐台编号", "餐台状态", "项目名称", "单价", "数量"};
        // Gives the 1-based column, so 单价 is 4; an unknown name gives 0.
        for (int i = 0; i < 5; ++i)
            if (name == n[i]) return i + 1;
        return 0;
    }
    int columnCount() const override { return 5; }
    // The first row can speak for the whole column because the constructor puts one kind of value
    // in each.
    Kind columnKind(int c) const override { return rows_[0][c - 1].kind(); }
    // There is no range check: row and c must start at 1 and stay within the table. The cell is
    // returned by value, so each read copies it.
    Value columnValue(long row, int c) const override { return rows_[row - 1][c - 1]; }
    const std::vector<std::vector<Value>>& rows() const { return rows_; }

private:
    std::vector<std::vector<Value>> rows_;
};

const Rows& rows() {
    static Rows r;
    return r;
}

void run(benchmark::State& state, const char* text) {
    auto e = rt::dw::Expression::parse(text);
    const Rows& ctx = rows();
    // Declared outside the loop so that the same vector is handed to each scan.
    std::vector<char> pass;
    for (auto _ : state) {
        // a pass over every row, as Filter makes it
        long hits = e->scan(ctx, 1, ctx.rowCount(), &pass);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * ctx.rowCount());
}

void BM_FilterEquals(benchmark::State& s) { run(s, "餐台状态 = '可供'"); }
void BM_FilterLike(benchmark::State& s) { run(s, "项目名称 like '%鱼%'"); }
void BM_FilterMoney(benchmark::State& s) { run(s, "单价 * 数量 > 100 and 餐台状态 <> '停用'"); }

// The same tests by hand, reading the cells through the same interface.
void BM_HandEquals(benchmark::State& state) {
    const Rows& ctx = rows();
    const std::string want = "可供";
    for (auto _ : state) {
        long hits = 0;
        for (long r = 1; r <= ctx.rowCount(); ++r) {
            Value v = ctx.columnValue(r, 2);
            // The comparison adds 0 or 1. The null test comes first, so str() is not called on a
            // null cell.
            hits += !v.isNull() && v.str() == want;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * ctx.rowCount());
}

void BM_HandLike(benchmark::State& state) {
    const Rows& ctx = rows();
    const std::string want = "鱼";
    for (auto _ : state) {
        long hits = 0;
        for (long r = 1; r <= ctx.rowCount(); ++r) {
            Value v = ctx.columnValue(r, 3);
            // A match at any position counts, which is what the % on both sides asks for in
            // BM_FilterLike.
            hits += !v.isNull() && v.str().find(want) != std::string::npos;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * ctx.rowCount());
}

void BM_HandMoney(benchmark::State& state) {
    const Rows& ctx = rows();
    const rt::Decimal limit(100);
    for (auto _ : state) {
        long hits = 0;
        for (long r = 1; r <= ctx.rowCount(); ++r) {
            Value p = ctx.columnValue(r, 4), q = ctx.columnValue(r, 5), st = ctx.columnValue(r, 2);
            // Row 5001 has price 60.00, quantity 2 and the first state: 120 is over 100, so it
            // counts. Row 1 has quantity 0 and fails. No null test is needed, as the constructor
            // stores none.
            hits += p.toDecimal() * rt::Decimal(q.toLong()) > limit && st.str() != "停用";
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * ctx.rowCount());
}

BENCHMARK(BM_FilterEquals);
BENCHMARK(BM_HandEquals);
BENCHMARK(BM_FilterLike);
BENCHMARK(BM_HandLike);
BENCHMARK(BM_FilterMoney);
BENCHMARK(BM_HandMoney);

}  // namespace

BENCHMARK_MAIN();
