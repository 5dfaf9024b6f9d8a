// The grid engine against hand-written code over the same 100,000 bill lines of the year database:
// retrieve vs a raw sqlite3 step loop, Filter and Find vs a loop, Sort on two columns vs std::sort, and the
// memory a retrieved row takes against the raw size of its values.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "bench/gen_year.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"

namespace {

// Runs each grid operation and its hand-written counterpart over the same rows, in pairs of
// benchmarks. year() builds the database on first use, and fx() then creates one Fixture that
// holds a DataStore on a Transaction, a second raw connection to the same file, and the lines read
// through it. The DataStore is shared, so rows, filter and sort order carry over from one
// benchmark to the next; the filter, find and sort runs therefore retrieve again before their
// loops. The loops in plain C++ read Fixture::lines, which must stay in retrieve order.
constexpr long kRows = 100000;

// The static is filled by the lambda on the first call, so later callers get the same database. A
// failed build ends the process, since no benchmark here can run without it.
const benchgen::YearData& year() {
    static const benchgen::YearData data = [] {
        benchgen::YearOptions o;
        benchgen::YearData y;
        std::string error;
        if (!benchgen::makeYear(o, &y, &error)) {
            std::fprintf(stderr, "cannot build the year database: %s\n", error.c_str());
            std::exit(1);
        }
        return y;
    }();
    return data;
}

// The columns stand in the same order as the fields of the select, and :an_rows takes the value
// passed to Retrieve.
const char* kSyntax = R"(release 9;
datawindow(units=0 processing=1 )
table(column=(type=char(20) name=单号 dbname="bill_history.单号" )
 column=(type=char(20) name=餐台编号 dbname="bill_history.餐台编号" )
 column=(type=char(60) name=消费项目 dbname="bill_history.消费项目" )
 column=(type=decimal(2) name=单价 dbname="bill_history.单价" )
 column=(type=long name=数量 dbname="bill_history.数量" )
 column=(type=decimal(2) name=总金 dbname="bill_history.总金" )
 column=(type=datetime name=消费开始时间 dbname="bill_history.消费开始时间" )
 retrieve="select 单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间 from bill_history where id <= :an_rows order by id"
 arguments=(("an_rows", number)) )
)";

// Must keep the fields, condition and order of the retrieve in kSyntax, or the two sides would no
// longer read the same values.
const char* kRawSql =
    "select 单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间 from bill_history where id <= ? order by id";

// The hand-written side: the same values in plain structs.
struct Line {
    std::string no, table, item;
    long long price = 0, qty = 0, total = 0;  // price and total in 10^-4 units as stored
    std::string start;                        // the stored date-time text
};

std::vector<Line> rawRetrieve(sqlite3* db) {
    std::vector<Line> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kRawSql, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, kRows);
    // Copies the text at once, because SQLite's pointer lasts only until the next step or
    // conversion. The text is fetched before its byte count so that the count belongs to the UTF-8
    // form; a NULL becomes an empty string.
    auto text = [&](int i) {
        const unsigned char* p = sqlite3_column_text(st, i);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(st, i)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        Line l;
        l.no = text(0);
        l.table = text(1);
        l.item = text(2);
        // Read as the stored integer with no decimal conversion: a price of 12.50 arrives as
        // 125000. SQLite gives 0 for a NULL here.
        l.price = sqlite3_column_int64(st, 3);
        l.qty = sqlite3_column_int64(st, 4);
        l.total = sqlite3_column_int64(st, 5);
        l.start = text(6);
        out.push_back(std::move(l));
    }
    sqlite3_finalize(st);
    return out;
}

// trans is declared before ds, so it is destroyed after the DataStore that was given its address.
struct Fixture {
    rt::sql::Transaction trans;
    rt::dw::DataStore ds;
    sqlite3* raw = nullptr;
    std::vector<Line> lines;
    Fixture() {
        trans.DBParm = "ConnectString='DatabaseFile=" + year().path + "'";
        if (trans.connect() != 0) {
            std::fprintf(stderr, "connect: %s\n", trans.SQLErrText.c_str());
            std::exit(1);
        }
        ds.Create(kSyntax);
        ds.SetTransObject(&trans);
        // A separate read-only connection, so the raw loop does not pass through the Transaction.
        sqlite3_open_v2(year().path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        // Loaded once, outside the timed loops. lines[i] corresponds to grid row i + 1 after a
        // plain retrieve.
        lines = rawRetrieve(raw);
    }
    ~Fixture() { sqlite3_close(raw); }
    void retrieve() {
        // The count must be exactly kRows, because the items-per-second figures multiply by that
        // constant. A database whose ids up to 100000 have gaps would stop the run here.
        if (ds.Retrieve({rt::Value(static_cast<long long>(kRows))}) != kRows) {
            std::fprintf(stderr, "retrieve: %ld rows\n", ds.RowCount());
            std::exit(1);
        }
    }
};

Fixture& fx() {
    static Fixture f;
    return f;
}

void Retrieve_Engine(benchmark::State& state) {
    auto& f = fx();
    for (auto _ : state) {
        f.retrieve();
        benchmark::DoNotOptimize(f.ds.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Retrieve_Raw(benchmark::State& state) {
    auto& f = fx();
    for (auto _ : state) {
        // The vector lives inside the loop body, so freeing the previous rows is part of the
        // measured time, as building them is.
        auto v = rawRetrieve(f.raw);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Filter_Engine(benchmark::State& state) {
    auto& f = fx();
    f.retrieve();
    for (auto _ : state) {
        f.ds.SetFilter("数量 > 5");
        f.ds.Filter();
        benchmark::DoNotOptimize(f.ds.RowCount());
        // The pause keeps this second filter pass out of the measured time.
        state.PauseTiming();
        f.ds.SetFilter("");
        f.ds.Filter();
        state.ResumeTiming();
    }
    state.counters["shown"] = static_cast<double>(f.ds.RowCount());
}

void Filter_Loop(benchmark::State& state) {
    auto& f = fx();
    for (auto _ : state) {
        // the same work: split the rows into those shown and those filtered out
        std::vector<const Line*> shown, hidden;
        // Stores pointers, not copies, which holds as long as f.lines is not resized. A quantity
        // of 5 goes to hidden, 6 to shown.
        for (const Line& l : f.lines) (l.qty > 5 ? shown : hidden).push_back(&l);
        benchmark::DoNotOptimize(shown.data());
        benchmark::DoNotOptimize(hidden.data());
    }
}

void Find_Engine(benchmark::State& state) {
    auto& f = fx();
    f.retrieve();
    const std::string last = f.lines.back().no;
    // Aims at the last line, so the search has to pass the rows before it unless an earlier one
    // has the same number and quantity. The text is built once, before timing starts.
    std::string expr = "单号 = '" + last + "' and 数量 = " + std::to_string(f.lines.back().qty);
    for (auto _ : state) {
        long r = f.ds.Find(expr, 1, f.ds.RowCount());
        benchmark::DoNotOptimize(r);
    }
}

void Find_Loop(benchmark::State& state) {
    auto& f = fx();
    const std::string last = f.lines.back().no;
    const long long qty = f.lines.back().qty;
    for (auto _ : state) {
        long found = 0;
        for (size_t i = 0; i < f.lines.size(); ++i)
            if (f.lines[i].no == last && f.lines[i].qty == qty) {
                // Rows count from 1 as in the grid: index 99999 gives 100000, and 0 is left to
                // mean not found.
                found = static_cast<long>(i + 1);
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}

void Sort_Engine(benchmark::State& state) {
    auto& f = fx();
    f.retrieve();
    for (auto _ : state) {
        // Reorders by start time off the clock, so the timed sort does not begin with the result
        // of the previous iteration.
        state.PauseTiming();
        f.ds.SetSort("消费开始时间 A");
        f.ds.Sort();
        state.ResumeTiming();
        f.ds.SetSort("餐台编号 A, 总金 D");
        f.ds.Sort();
    }
}

void Sort_StdSort(benchmark::State& state) {
    auto& f = fx();
    // Sorts a copy, since Find_Loop takes its target from the end of f.lines and needs the
    // retrieve order kept.
    std::vector<Line> v = f.lines;
    for (auto _ : state) {
        state.PauseTiming();
        std::sort(v.begin(), v.end(), [](const Line& a, const Line& b) { return a.start < b.start; });
        state.ResumeTiming();
        // Tables ascend and totals descend: for one table, 500000 comes before 300000. Being
        // stable, it leaves lines equal in both in start-time order.
        std::stable_sort(v.begin(), v.end(), [](const Line& a, const Line& b) {
            if (a.table != b.table) return a.table < b.table;
            return a.total > b.total;
        });
        benchmark::DoNotOptimize(v.data());
    }
}

// Not a timing: bytes the engine holds per row against the raw size of the row's values (text bytes, 8 per
// number, 8 per date-time).
void Memory_PerRow(benchmark::State& state) {
    auto& f = fx();
    rt::dw::DataStore fresh;  // a grid that has only retrieved (no buffers grown by filters)
    fresh.Create(kSyntax);
    fresh.SetTransObject(&f.trans);
    fresh.Retrieve({rt::Value(static_cast<long long>(kRows))});
    double raw = 0;
    // The 8 * 4 covers price, quantity, total and start time. A line with 12, 6 and 15 bytes of
    // text counts 33 + 32 = 65 bytes.
    for (const Line& l : f.lines) raw += static_cast<double>(l.no.size() + l.table.size() + l.item.size() + 8 * 4);
    for (auto _ : state) benchmark::DoNotOptimize(fresh.rowMemoryBytes());
    double engine = static_cast<double>(fresh.rowMemoryBytes());
    state.counters["engine_bytes_per_row"] = engine / kRows;
    state.counters["raw_bytes_per_row"] = raw / kRows;
    state.counters["ratio"] = engine / raw;
}

}  // namespace

BENCHMARK(Retrieve_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Retrieve_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(Find_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Find_Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort_StdSort)->Unit(benchmark::kMillisecond);
// The result is in the counters, not in the time, so one iteration is enough.
BENCHMARK(Memory_PerRow)->Iterations(1);

BENCHMARK_MAIN();
