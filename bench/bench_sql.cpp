// The transaction's cost over plain SQLite on the same statements, on a year of a busy restaurant:
// select-into of one check-out by its number, the lines of one bill through a cursor, and a whole day's
// lines through a cursor. Each pair runs the same SQL text inside one open unit of work; the raw side
// prepares its statement once and reads the columns into plain C++ variables (texts into std::string,
// money as the stored integer). At the end the ratios transaction / raw are printed.
//
// MD_BENCH_DAYS shortens the year (the database is built once per size in the temporary directory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/gen_year.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace {

using rt::Kind;
using rt::Value;
using rt::sql::Transaction;

// The static inside is filled on the first call and kept until the program ends, so every
// benchmark shares one database and one list of bill numbers, and references into that list stay
// valid. A database that cannot be built ends the program, so callers need no check of their own.
const benchgen::YearData& year() {
    static const benchgen::YearData data = [] {
        benchgen::YearOptions o;
        // A text that is not a number gives 0 from atoi, and the lower bound turns that, like a
        // negative count, into 1 day.
        if (const char* d = std::getenv("MD_BENCH_DAYS")) o.days = std::max(1, std::atoi(d));
        benchgen::YearData y;
        std::string error;
        std::fprintf(stderr, "year database: %d days, %d bills a day, %d lines a bill ...\n", o.days, o.billsPerDay,
                     o.linesPerBill);
        if (!benchgen::makeYear(o, &y, &error)) {
            std::fprintf(stderr, "cannot build the year database: %s\n", error.c_str());
            std::exit(1);
        }
        std::fprintf(stderr, "%s: %lld bills, %lld lines\n", y.path.c_str(), y.bills, y.lines);
        return y;
    }();
    return data;
}

// A bill number spread over the year (a fixed stride through the list).
const std::string& pick(size_t i) {
    // With 10000 bills, steps 0, 1 and 2 take entries 0, 7919 and 5838 (15838 - 10000). 7919 is
    // prime, so unless the list's length is a multiple of it, all the bills come up once before
    // the first repeats. The list must not be empty.
    const auto& nos = year().billNos;
    return nos[(i * 7919) % nos.size()];
}

// The day of the bill that pick(i) would choose, cut out of the number itself, which must begin
// with year, month and day as eight digits: 20250614... becomes "2025-06-14 00:00:00".
std::string dayStart(size_t i) {
    const auto& nos = year().billNos;
    const std::string& no = nos[(i * 7919) % nos.size()];
    return no.substr(0, 4) + "-" + no.substr(4, 2) + "-" + no.substr(6, 2) + " 00:00:00";
}
// Keeps the ten characters of the date: "2025-06-14 00:00:00" becomes "2025-06-14 23:59:59". Both
// ends belong to the day, as the select's "between" includes them.
std::string dayEnd(const std::string& start) { return start.substr(0, 10) + " 23:59:59"; }

// On failure the state already carries the error text, so the caller only has to return before its
// timing loop.
bool connect(Transaction& tx, benchmark::State& state) {
    tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + year().path + "'";
    if (tx.connect() != 0) {
        state.SkipWithError(tx.SQLErrText.c_str());
        return false;
    }
    return true;
}

// A plain connection with one statement prepared for its whole life. The workloads bind, step and
// reset that statement again and again, so the cost of preparing it stays outside the timed loop.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    // The conditions run in order and stop at the first failure, whose message goes to the state.
    // BEGIN comes last in the exec, since SQLite does not change the journal mode inside a
    // transaction.
    Raw(const char* sql, benchmark::State& state) {
        // the same connection settings as the transaction's
        if (sqlite3_open_v2(year().path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_busy_timeout(db, 5000) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; BEGIN", nullptr,
                         nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one. The
    // workloads only read, so rolling back loses nothing; finalizing a null statement does
    // nothing.
    ~Raw() {
        sqlite3_finalize(st);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Parameters count from 1, columns from 0. SQLITE_STATIC makes SQLite keep the pointer instead
    // of copying, so the string must live until the stepping is over: pick() returns a reference
    // into the lasting list, and DayRaw holds its two texts in locals.
    void text(int i, const std::string& s) { sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC); }
    std::string column(int i) const {
        // The text is asked for before the byte count, so that the count is that of the UTF-8
        // form. A NULL column gives a null pointer and 0 bytes, and so an empty string.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
};

// Each workload is one step on each side; step(i) works on the i-th bill or day of a fixed sequence.

// ------------------------------------------------------------------------------------- select-into

const char* kCheckout =
    "select \"应收金额\", \"结账时间\", \"操作员\", \"餐台编号\" from checkout where \"单号\" = ?";

// The targets start as nulls of the kind each column is read as, and are reused from step to step.
// Their order in selectInto must follow the columns of kCheckout.
struct SelectIntoTx {
    Transaction& tx;
    Value due = Value::null(Kind::Decimal), when = Value::null(Kind::DateTime), op = Value::null(Kind::String),
          table = Value::null(Kind::String);
    bool step(size_t i) {
        bool ok = tx.selectInto(kCheckout, {&due, &when, &op, &table}, {pick(i)}) == 0;
        benchmark::DoNotOptimize(due);
        return ok;
    }
};

// The counterpart of SelectIntoTx: the same key and the same four columns, with the amount left as
// the stored integer.
struct SelectIntoRaw {
    Raw raw;
    long long due = 0;
    std::string when, op, table;
    explicit SelectIntoRaw(benchmark::State& state) : raw(kCheckout, state) {}
    bool step(size_t i) {
        raw.text(1, pick(i));
        if (sqlite3_step(raw.st) != SQLITE_ROW) return false;
        due = sqlite3_column_int64(raw.st, 0);
        when = raw.column(1);
        op = raw.column(2);
        table = raw.column(3);
        // Without the reset the next bind would be refused, as SQLite does not bind to a statement
        // that is still being stepped.
        sqlite3_reset(raw.st);
        benchmark::DoNotOptimize(due);
        return true;
    }
};

// ------------------------------------------------------------------------------------- cursor: one bill

const char* kBillLines =
    "select \"消费项目\", \"单价\", \"数量\", \"总金\" from bill_history where \"单号\" = ? order by id";

// Opens and closes a cursor in each step, while rows runs on over all steps so that runTx can
// report rows per second.
struct BillTx {
    Transaction& tx;
    Value name = Value::null(Kind::String), price = Value::null(Kind::Decimal), qty = Value::null(Kind::Long),
          amount = Value::null(Kind::Decimal);
    long long rows = 0;
    bool step(size_t i) {
        auto c = tx.open(kBillLines, {pick(i)});
        while (c.fetchInto({&name, &price, &qty, &amount}) == 0) ++rows;
        // The loop ends on any code but 0. 100 means the rows ran out, anything else is a failure;
        // it is read before close() so that the code judged is the fetch's.
        bool ok = tx.SQLCode == 100;
        c.close();
        benchmark::DoNotOptimize(amount);
        return ok;
    }
};

struct BillRaw {
    Raw raw;
    std::string name;
    long long price = 0, qty = 0, amount = 0, rows = 0;
    explicit BillRaw(benchmark::State& state) : raw(kBillLines, state) {}
    bool step(size_t i) {
        raw.text(1, pick(i));
        int rc;
        // rc outlives the loop, because its last value tells the normal end (SQLITE_DONE) from an
        // error.
        while ((rc = sqlite3_step(raw.st)) == SQLITE_ROW) {
            name = raw.column(0);
            price = sqlite3_column_int64(raw.st, 1);
            qty = sqlite3_column_int64(raw.st, 2);
            amount = sqlite3_column_int64(raw.st, 3);
            benchmark::DoNotOptimize(price);
            benchmark::DoNotOptimize(qty);
            benchmark::DoNotOptimize(name);
            ++rows;
        }
        sqlite3_reset(raw.st);
        benchmark::DoNotOptimize(amount);
        return rc == SQLITE_DONE;
    }
};

// ------------------------------------------------------------------------------------- cursor: one day

const char* kDayLines =
    "select \"单号\", \"餐台编号\", \"消费项目\", \"单价\", \"数量\", \"总金\", \"结账时间\" from bill_history "
    "where \"结账时间\" between ? and ? order by \"结账时间\"";

struct DayTx {
    Transaction& tx;
    Value no = Value::null(Kind::String), table = Value::null(Kind::String), name = Value::null(Kind::String),
          price = Value::null(Kind::Decimal), qty = Value::null(Kind::Long), amount = Value::null(Kind::Decimal),
          when = Value::null(Kind::DateTime);
    long long rows = 0;
    bool step(size_t i) {
        // Both bounds derive from one start text, so they cannot fall on different days.
        std::string from = dayStart(i);
        auto c = tx.open(kDayLines, {from, dayEnd(from)});
        while (c.fetchInto({&no, &table, &name, &price, &qty, &amount, &when}) == 0) ++rows;
        bool ok = tx.SQLCode == 100;
        c.close();
        benchmark::DoNotOptimize(amount);
        return ok;
    }
};

struct DayRaw {
    Raw raw;
    std::string no, table, name, when;
    long long price = 0, qty = 0, amount = 0, rows = 0;
    explicit DayRaw(benchmark::State& state) : raw(kDayLines, state) {}
    bool step(size_t i) {
        // Named locals rather than temporaries: the statement holds pointers to them until it has
        // been stepped through and reset below.
        std::string from = dayStart(i), to = dayEnd(from);
        raw.text(1, from);
        raw.text(2, to);
        int rc;
        while ((rc = sqlite3_step(raw.st)) == SQLITE_ROW) {
            no = raw.column(0);
            table = raw.column(1);
            name = raw.column(2);
            price = sqlite3_column_int64(raw.st, 3);
            qty = sqlite3_column_int64(raw.st, 4);
            amount = sqlite3_column_int64(raw.st, 5);
            when = raw.column(6);
            benchmark::DoNotOptimize(price);
            benchmark::DoNotOptimize(qty);
            ++rows;
        }
        sqlite3_reset(raw.st);
        benchmark::DoNotOptimize(amount);
        return rc == SQLITE_DONE;
    }
};

// The raw side reads inside one open transaction (BEGIN); the transaction's side reads inside one unit of work
// likewise. Outside a unit every read would begin and end a read transaction of its own (locks taken and
// given back, the log's index checked), a cost SQLite's, not the layer's.
template <class TxSide>
void runTx(benchmark::State& state) {
    Transaction tx;
    if (!connect(tx, state)) return;
    // Declared after tx, so it is destroyed before it: the unit ends while the connection still
    // exists.
    rt::sql::UnitOfWork unit(tx);
    TxSide side{tx};
    size_t i = 0;
    for (auto _ : state)
        if (!side.step(i++)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(tx.SQLErrText.c_str());
            break;
        }
    // Decided at compile time: the cursor workloads have a rows member and get a rows per second
    // figure, the select-into has none and compiles without this call.
    if constexpr (requires { side.rows; }) state.SetItemsProcessed(side.rows);
}

template <class RawSide>
void runRaw(benchmark::State& state) {
    // If the constructor of Raw failed, the state is already marked as skipped and the loop below
    // runs no iteration.
    RawSide side(state);
    size_t i = 0;
    for (auto _ : state)
        if (!side.step(i++)) {
            state.SkipWithError("raw statement failed");
            break;
        }
    if constexpr (requires { side.rows; }) state.SetItemsProcessed(side.rows);
}

// Both sides in alternating blocks of the same keys (which side goes first alternates too, so neither
// profits more from pages the other has just read): a ratio that holds on a busy machine.
template <class TxSide, class RawSide>
void runPaired(benchmark::State& state) {
    Transaction tx;
    if (!connect(tx, state)) return;
    rt::sql::UnitOfWork unit(tx);
    TxSide a{tx};
    RawSide b(state);
    using Clock = std::chrono::steady_clock;
    // The braces set both totals to zero; a duration declared without them would start with an
    // undefined value.
    Clock::duration ta{}, tb{};
    // The number of steps each side takes per iteration, from the Arg of the registration.
    const size_t block = static_cast<size_t>(state.range(0));
    size_t n = 0, blocks = 0;
    for (auto _ : state) {
        // The clock is read once around a whole block, so its own cost is spread over many steps.
        // Both calls in an iteration see the same n and thus the same keys: with a block of 200,
        // the first iteration takes steps 0 to 199 on each side, transaction first, and the second
        // 200 to 399, raw first.
        auto run = [&](auto& side, Clock::duration& total) {
            auto t0 = Clock::now();
            for (size_t k = 0; k < block; ++k) side.step(n + k);
            total += Clock::now() - t0;
        };
        if (blocks++ % 2 == 0) {
            run(a, ta);
            run(b, tb);
        } else {
            run(b, tb);
            run(a, ta);
        }
        n += block;
    }
    // n counts the steps of one side, so each total divided by it is that side's time per step.
    double ops = static_cast<double>(n);
    state.counters["tx_ns"] = std::chrono::duration<double, std::nano>(ta).count() / ops;
    state.counters["raw_ns"] = std::chrono::duration<double, std::nano>(tb).count() / ops;
    state.counters["ratio"] = std::chrono::duration<double>(ta).count() / std::chrono::duration<double>(tb).count();
}

// Plain functions around the templates, since the registered name is the function's name and
// printRatios pairs a name ending in _Transaction with the same name ending in _Raw.
void SelectInto_Transaction(benchmark::State& s) { runTx<SelectIntoTx>(s); }
void SelectInto_Raw(benchmark::State& s) { runRaw<SelectIntoRaw>(s); }
void CursorBill_Transaction(benchmark::State& s) { runTx<BillTx>(s); }
void CursorBill_Raw(benchmark::State& s) { runRaw<BillRaw>(s); }
void CursorDay_Transaction(benchmark::State& s) { runTx<DayTx>(s); }
void CursorDay_Raw(benchmark::State& s) { runRaw<DayRaw>(s); }
void Paired_SelectInto(benchmark::State& s) { runPaired<SelectIntoTx, SelectIntoRaw>(s); }
void Paired_CursorBill(benchmark::State& s) { runPaired<BillTx, BillRaw>(s); }
void Paired_CursorDay(benchmark::State& s) { runPaired<DayTx, DayRaw>(s); }

// ------------------------------------------------------------------------------------- money sum of a month

const char* kMonthSum = "select money(sum(\"总金\")), count(*) from bill_history where \"结账时间\" between ? and ?";

// Measured for the transaction alone, without a raw partner, so it appears in the console output
// but not among the ratios. An aggregate without grouping returns one row even for an empty month,
// so a code other than 0 is a real error.
void MonthSum_Transaction(benchmark::State& state) {
    Transaction tx;
    if (!connect(tx, state)) return;
    Value total = Value::null(Kind::Decimal), count = Value::null(Kind::Long);
    for (auto _ : state) {
        if (tx.selectInto(kMonthSum, {&total, &count}, {"2025-03-01 00:00:00", "2025-03-31 23:59:59"}) != 0) {
            state.SkipWithError(tx.SQLErrText.c_str());
            break;
        }
        benchmark::DoNotOptimize(total);
    }
}

// Prints as the console reporter does and, on the way, keeps the times and ratio counters that
// printRatios needs once all runs are over.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // single runs, or the median of repetitions when asked for
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // Once a median has been seen, single runs no longer enter the map, so they cannot
            // overwrite it.
            if (r.run_type == Run::RT_Iteration && !medians_) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            bool single = r.run_type == Run::RT_Iteration, median = !single && r.aggregate_name == "median";
            // Kept under the full name with its argument, such as Paired_SelectInto/200; a median
            // has its own name and so its own line.
            if (auto it = r.counters.find("ratio"); it != r.counters.end() && (single || median))
                paired_[r.benchmark_name()] = it->second;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_ = true;
                // Filed under the bare function name, because the full name of an aggregate ends
                // in _median and the search for the _Raw partner would not find it.
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        std::printf("\nTransaction / raw sqlite3 (goal <= 1.20):\n");
        for (const auto& [name, t] : times_) {
            auto cut = name.find("_Transaction");
            if (cut == std::string::npos) continue;
            // A benchmark whose partner did not run, for instance under a filter, is passed over.
            // Otherwise 12 against 10 prints as 1.20x; both must be registered with the same time
            // unit.
            auto raw = times_.find(name.substr(0, cut) + "_Raw");
            if (raw == times_.end() || raw->second <= 0) continue;
            std::printf("  %-14s %.2fx  (separate runs)\n", name.substr(0, cut).c_str(), t / raw->second);
        }
        // The counter is a class, so it is turned into a double before it goes through printf.
        for (const auto& [name, ratio] : paired_) std::printf("  %-30s %.2fx  (alternating blocks)\n", name.c_str(), double(ratio));
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> paired_;
    bool medians_ = false;
};

}  // namespace

BENCHMARK(SelectInto_Transaction);
BENCHMARK(SelectInto_Raw);
BENCHMARK(CursorBill_Transaction);
BENCHMARK(CursorBill_Raw);
BENCHMARK(CursorDay_Transaction);
BENCHMARK(CursorDay_Raw);
BENCHMARK(MonthSum_Transaction);
// The heavier the step, the smaller the block: 200 single check-outs, 50 bills or 2 whole days per
// side and iteration.
BENCHMARK(Paired_SelectInto)->Arg(200);
BENCHMARK(Paired_CursorBill)->Arg(50);
BENCHMARK(Paired_CursorDay)->Arg(2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the library's own flags; whatever is left is unknown and stops the
    // program before the database is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    year();  // build before timing
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
