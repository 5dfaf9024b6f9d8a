// The transaction's cost over plain SQLite on the same statements, on a year of a busy restaurant:
// select-into of one check-out by its number, the lines of one bill through a cursor, and a whole day's
// lines through a cursor. Each pair runs the same SQL text inside one open unit of work; the raw side
// prepares its statement once and reads the columns into plain C++ variables (texts into std::string,
// money as the stored integer). At the end the ratios transaction / raw are printed.
//
// MD_BENCH_DAYS shortens the year (the database is built once per size in the temporary directory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/gen_year.h"
#include "runtime/sql/transaction.h"

namespace {

using rt::Kind;
using rt::Value;
using rt::sql::Transaction;

const benchgen::YearData& year() {
    static const benchgen::YearData data = [] {
        benchgen::YearOptions o;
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
    const auto& nos = year().billNos;
    return nos[(i * 7919) % nos.size()];
}

std::string dayStart(size_t i) {
    const auto& nos = year().billNos;
    const std::string& no = nos[(i * 7919) % nos.size()];
    return no.substr(0, 4) + "-" + no.substr(4, 2) + "-" + no.substr(6, 2) + " 00:00:00";
}
std::string dayEnd(const std::string& start) { return start.substr(0, 10) + " 23:59:59"; }

bool connect(Transaction& tx, benchmark::State& state) {
    tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + year().path + "'";
    if (tx.connect() != 0) {
        state.SkipWithError(tx.SQLErrText.c_str());
        return false;
    }
    return true;
}

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    Raw(const char* sql, benchmark::State& state) {
        // the same connection settings as the transaction's
        if (sqlite3_open_v2(year().path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_busy_timeout(db, 5000) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; BEGIN", nullptr,
                         nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    ~Raw() {
        sqlite3_finalize(st);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    void text(int i, const std::string& s) { sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC); }
    std::string column(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
};

// ------------------------------------------------------------------------------------- select-into

const char* kCheckout =
    "select \"应收金额\", \"结账时间\", \"操作员\", \"餐台编号\" from checkout where \"单号\" = ?";

void SelectInto_Transaction(benchmark::State& state) {
    Transaction tx;
    if (!connect(tx, state)) return;
    Value due = Value::null(Kind::Decimal), when = Value::null(Kind::DateTime), op = Value::null(Kind::String),
          table = Value::null(Kind::String);
    size_t i = 0;
    for (auto _ : state) {
        if (tx.selectInto(kCheckout, {&due, &when, &op, &table}, {pick(i++)}) != 0) {
            state.SkipWithError(tx.SQLErrText.c_str());
            break;
        }
        benchmark::DoNotOptimize(due);
    }
}

void SelectInto_Raw(benchmark::State& state) {
    Raw raw(kCheckout, state);
    long long due = 0;
    std::string when, op, table;
    size_t i = 0;
    for (auto _ : state) {
        raw.text(1, pick(i++));
        if (sqlite3_step(raw.st) != SQLITE_ROW) {
            state.SkipWithError("no row");
            break;
        }
        due = sqlite3_column_int64(raw.st, 0);
        when = raw.column(1);
        op = raw.column(2);
        table = raw.column(3);
        sqlite3_reset(raw.st);
        benchmark::DoNotOptimize(due);
    }
}

// ------------------------------------------------------------------------------------- cursor: one bill

const char* kBillLines =
    "select \"消费项目\", \"单价\", \"数量\", \"总金\" from bill_history where \"单号\" = ? order by id";

void CursorBill_Transaction(benchmark::State& state) {
    Transaction tx;
    if (!connect(tx, state)) return;
    Value name = Value::null(Kind::String), price = Value::null(Kind::Decimal), qty = Value::null(Kind::Long),
          amount = Value::null(Kind::Decimal);
    size_t i = 0;
    long long rows = 0;
    for (auto _ : state) {
        auto c = tx.open(kBillLines, {pick(i++)});
        while (c.fetchInto({&name, &price, &qty, &amount}) == 0) ++rows;
        c.close();
        benchmark::DoNotOptimize(amount);
    }
    state.SetItemsProcessed(rows);
}

void CursorBill_Raw(benchmark::State& state) {
    Raw raw(kBillLines, state);
    std::string name;
    long long price = 0, qty = 0, amount = 0, rows = 0;
    size_t i = 0;
    for (auto _ : state) {
        raw.text(1, pick(i++));
        while (sqlite3_step(raw.st) == SQLITE_ROW) {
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
    }
    state.SetItemsProcessed(rows);
}

// ------------------------------------------------------------------------------------- cursor: one day

const char* kDayLines =
    "select \"单号\", \"餐台编号\", \"消费项目\", \"单价\", \"数量\", \"总金\", \"结账时间\" from bill_history "
    "where \"结账时间\" between ? and ? order by \"结账时间\"";

void CursorDay_Transaction(benchmark::State& state) {
    Transaction tx;
    if (!connect(tx, state)) return;
    Value no = Value::null(Kind::String), table = Value::null(Kind::String), name = Value::null(Kind::String),
          price = Value::null(Kind::Decimal), qty = Value::null(Kind::Long), amount = Value::null(Kind::Decimal),
          when = Value::null(Kind::DateTime);
    size_t i = 0;
    long long rows = 0;
    for (auto _ : state) {
        std::string from = dayStart(i++);
        auto c = tx.open(kDayLines, {from, dayEnd(from)});
        while (c.fetchInto({&no, &table, &name, &price, &qty, &amount, &when}) == 0) ++rows;
        c.close();
        benchmark::DoNotOptimize(amount);
    }
    state.SetItemsProcessed(rows);
}

void CursorDay_Raw(benchmark::State& state) {
    Raw raw(kDayLines, state);
    std::string no, table, name, when;
    long long price = 0, qty = 0, amount = 0, rows = 0;
    size_t i = 0;
    for (auto _ : state) {
        std::string from = dayStart(i++), to = dayEnd(from);
        raw.text(1, from);
        raw.text(2, to);
        while (sqlite3_step(raw.st) == SQLITE_ROW) {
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
    }
    state.SetItemsProcessed(rows);
}

// ------------------------------------------------------------------------------------- money sum of a month

const char* kMonthSum = "select money(sum(\"总金\")), count(*) from bill_history where \"结账时间\" between ? and ?";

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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // single runs, or the median of repetitions when asked for
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration && !medians_) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_ = true;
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
            auto raw = times_.find(name.substr(0, cut) + "_Raw");
            if (raw == times_.end() || raw->second <= 0) continue;
            std::printf("  %-14s %.2fx\n", name.substr(0, cut).c_str(), t / raw->second);
        }
    }

private:
    std::map<std::string, double> times_;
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    year();  // build before timing
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
