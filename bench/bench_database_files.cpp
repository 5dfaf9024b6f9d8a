// Backup, restore and clearing on a year of a busy restaurant (bench/gen_year.h), each beside a bare
// baseline in the same run:
// - the backup (online copy with progress, checked, flushed, renamed) against the sqlite3 command-line
//   tool's .backup of the same file: at most 1.3 times;
// - the restore (the file checked on a copy with the record rules, the old database kept in a dated copy
//   while the copy's pages are written into the database under its exclusive lock, reconnect) against an
//   integrity check plus a plain copy of the same file: at most 1.5 times;
// - clearing the year's check-outs and their lines (one unit) against the same DELETE statements run bare:
//   at most 2 times.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "gen_year.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysadmin/database_files.h"
#include "tableservice/w_data_clear.h"

namespace fs = std::filesystem;

namespace {

const benchgen::YearData& year() {
    static benchgen::YearData data = [] {
        benchgen::YearData d;
        std::string error;
        if (!benchgen::makeYear(benchgen::YearOptions{}, &d, &error)) throw std::runtime_error(error);
        return d;
    }();
    return data;
}

// A folder of the run's own holding a copy of the year database.
struct Scratch {
    fs::path dir;
    fs::path db;
    Scratch() {
        std::mt19937_64 rng(std::random_device{}());
        dir = fs::temp_directory_path() / ("md_bench_files_" + std::to_string(rng()));
        fs::create_directories(dir);
        db = dir / "mealdesk.db";
        fs::copy_file(year().path, db);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void fresh() {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);
        fs::copy_file(year().path, db);
    }
};

void BM_Backup(benchmark::State& state) {
    Scratch s;
    rt::sql::Transaction tx;
    tx.Database = s.db.string();
    tx.connect();
    long pages = 0;
    for (auto _ : state) {
        std::string error;
        if (!sysadmin::backupDatabase(tx, (s.dir / "backup.db").string(), [&](long, long t) { pages = t; }, &error))
            state.SkipWithError(error.c_str());
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackupCommandLineTool(benchmark::State& state) {
    Scratch s;
    const std::string cmd = "sqlite3 '" + s.db.string() + "' \".backup '" + (s.dir / "backup.db").string() + "'\"";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("sqlite3 .backup failed");
}
BENCHMARK(BM_BackupCommandLineTool)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore(benchmark::State& state) {
    Scratch s;
    const fs::path source = s.dir.parent_path() / (s.dir.filename().string() + "_source.db");
    fs::copy_file(year().path, source, fs::copy_options::overwrite_existing);
    rt::sql::Transaction tx;
    tx.Database = s.db.string();
    tx.connect();
    // Where the time goes, phase by phase (milliseconds per restore): copying and checking the chosen file,
    // taking the database alone, writing the new pages, waiting for the kept copy of the old database, the
    // commit; what is left of the time is the log's merge at close and the reconnection.
    std::map<std::string, double> phases;
    for (auto _ : state) {
        state.PauseTiming();
        tx.disconnect();
        s.fresh();
        tx.connect();
        state.ResumeTiming();
        std::string kept, error;
        auto last = std::chrono::steady_clock::now();
        const auto step = [&](const char* name) {
            const auto now = std::chrono::steady_clock::now();
            phases[name] += std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
        };
        if (!sysadmin::restoreDatabase(tx, source.string(), &kept, &error, step)) state.SkipWithError(error.c_str());
    }
    for (const auto& [name, ms] : phases) state.counters[name + "_ms"] = ms / static_cast<double>(state.iterations());
    tx.disconnect();
    std::error_code ec;
    fs::remove(source, ec);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare baseline: an integrity check of the file, then a plain copy of it.
void BM_IntegrityCheckAndCopy(benchmark::State& state) {
    Scratch s;
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(year().path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_exec(h, "PRAGMA integrity_check", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("integrity check failed");
        sqlite3_close(h);
        fs::copy_file(year().path, s.dir / "copy.db", fs::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_IntegrityCheckAndCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

const tableservice::ClearKind& checkoutKind() {
    for (const auto& [box, kind] : tableservice::clearKinds())
        if (box == 2) return kind;
    throw std::runtime_error("no check-out kind");
}

void BM_ClearYear(benchmark::State& state) {
    Scratch s;
    rt::sql::Transaction tx;
    for (auto _ : state) {
        state.PauseTiming();
        s.fresh();
        tx.Database = s.db.string();
        tx.connect();
        state.ResumeTiming();
        if (!tableservice::clearData(tx, {&checkoutKind()}, rt::Date{2025, 1, 1}, rt::Date{2025, 12, 31}))
            state.SkipWithError(tx.SQLErrText.c_str());
        state.PauseTiming();
        tx.disconnect();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClearYearStatementsBare(benchmark::State& state) {
    Scratch s;
    for (auto _ : state) {
        state.PauseTiming();
        s.fresh();
        sqlite3* h = nullptr;
        sqlite3_open(s.db.c_str(), &h);
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        const int rc = sqlite3_exec(h,
                                    "BEGIN IMMEDIATE;"
                                    "delete from bill_history where 结账时间 >= '2025-01-01' and 结账时间 < '2026-01-01';"
                                    "delete from checkout where 结账时间 >= '2025-01-01' and 结账时间 < '2026-01-01';"
                                    "COMMIT;",
                                    nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(h));
        state.PauseTiming();
        sqlite3_close(h);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearYearStatementsBare)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
