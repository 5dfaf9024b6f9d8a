// The harness the report benchmarks share: a generated history connected as the program's transaction
// beside a plain read-only connection with the same functions, a select stepped bare on it, the
// histories of one and three years ending on the same day, and the period values the windows take.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/gen_year.h"
#include "corefun/globals.h"
#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/sql/internal.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/value.h"
#include "search/uo_date_sec.h"

namespace benchreport {

// The database of a kind of history, connected as the program's transaction (one at a time).
struct History {
    explicit History(const benchgen::YearOptions& o) {
        std::string error;
        if (!benchgen::makeYear(o, &data, &error)) {
            std::fprintf(stderr, "year: %s\n", error.c_str());
            std::abort();
        }
        tx.Database = data.path;
        if (tx.connect() != 0) std::abort();
        sqlite3_open_v2(data.path.c_str(), &bare, SQLITE_OPEN_READONLY, nullptr);
        rt::sql::detail::registerFunctions(bare);
    }
    ~History() {
        tx.disconnect();
        sqlite3_close(bare);
    }
    benchgen::YearData data;
    rt::sql::Transaction tx;
    sqlite3* bare = nullptr;
};

// One and three years ending on the same day, lighter per day, for the month's report; with card
// activity when `cardActivityPerDay` is above zero.
inline History& history(int years, int cardActivityPerDay) {
    static std::map<std::pair<int, int>, std::unique_ptr<History>> kept;
    auto& h = kept[{years, cardActivityPerDay}];
    if (!h) {
        benchgen::YearOptions o;
        o.billsPerDay = 100;
        o.linesPerBill = 5;
        o.goodsSalesPerDay = 100;
        if (cardActivityPerDay > 0) o.cardActivityPerDay = cardActivityPerDay;
        // Both histories hold the same members, issued over the last year: the lists over members (the
        // birthdays) then compare like with like, and only the history read by period grows.
        o.memberDays = 365;
        o.days = 365 * years;
        o.firstDay = rt::Date{2025, 1, 1}.addDays(-365 * (years - 1));
        h = std::make_unique<History>(o);
    }
    return *h;
}

inline rt::Value at(const char* text) { return rt::Value(*rt::DateTime::parse(text)); }

// A select stepped bare with its arguments as ?1, ?2, ...: every column read.
inline long bareRows(sqlite3* db, const std::string& sql, const std::vector<std::string>& args) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// `s` with every name of `names` replaced (a window's select with its arguments as positional ones).
inline std::string replaced(std::string s, const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [from, to] : names)
        for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
            s.replace(p, from.size(), to);
    return s;
}

// The period a report window queries, chosen as the user does: "自定义" picked in the list (the presets take
// the time of day as the end), then both days and times.
inline void setCustomPeriod(search::uo_date_sec& u, const char* start, const char* end) {
    u.ddlb_section->selectItem("自定义", 0);
    u.of_set_section(rt::Value("自定义"));
    u.uo_start->of_set_datetime(at(start));
    u.uo_end->of_set_datetime(at(end));
    u.em_1->setText(std::string(start).substr(11));
    u.em_2->setText(std::string(end).substr(11));
}

// Times a window's query over and over, then closes the window and lets go of the history's transaction.
inline void timeQuery(benchmark::State& state, rt::Window& w, rt::dw::DataWindow& list,
                      const std::function<void()>& query) {
    for (auto _ : state) {
        query();
        if (list.RowCount() < 1) state.SkipWithError("the report found nothing");
    }
    state.counters["rows"] = static_cast<double>(list.RowCount());
    rt::close(w);
    corefun::setSQLCA(nullptr);
}

}  // namespace benchreport
