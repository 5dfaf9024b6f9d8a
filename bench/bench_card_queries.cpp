// The member-card and goods queries against their own select stepped bare through SQLite (the same text,
// its functions registered on a plain connection), over the year of bench/gen_year.h with goods sales and
// card activity: each report over the whole year (goal: <= 1.5x its bare select), and a month of each with
// three years of history against the same month with one year (goal: <= 1.3x: the period is read through
// the time indexes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/gen_year.h"
#include "bench/report_history.h"
#include "cardqueries/card_query_definitions.h"
#include "cardqueries/registration.h"
#include "cardqueries/w_goods_basic_login_out_search.h"
#include "corefun/globals.h"
#include "inventory/w_pick_report.h"
#include "runtime/core/core.h"
#include "runtime/sql/internal.h"
#include "runtime/sql/transaction.h"
#include "toolbar/registration.h"

namespace {

using benchreport::History;
using benchreport::at;
using benchreport::bareRows;
using benchreport::replaced;

void registerAll() {
    static const bool done = [] {
        toolbar::registerClasses();
        cardqueries::registerClasses();
        return true;
    }();
    (void)done;
}

History& year() {
    static History h([] {
        benchgen::YearOptions o;
        o.goodsSalesPerDay = 200;
        o.cardActivityPerDay = 200;
        return o;
    }());
    return h;
}

// One and three years ending on the same day, lighter per day.
History& history(int years) { return benchreport::history(years, 100); }

// A report: its window, the select its grid holds, and the picked value of a pick-list window.
struct Report {
    const char* cls;
    std::function<std::string()> select;
    const char* picked = nullptr;  // pick-list windows: the value typed into the box
};

const std::vector<std::pair<std::string, std::string>> kArguments = {
    {":adt_start", "?1"}, {":adt_end", "?2"}, {":as_kind", "?3"}, {":as_level", "?3"}, {":as_item", "?3"}};

const Report kReports[] = {
    {"w_member_card_search_birthday", cardqueries::birthdaySelect},
    {"w_member_card_loginmoney_search", [] { return cardqueries::cardMoneySelect(cardqueries::kDeposit); }},
    {"w_member_card_outmoney_search", [] { return cardqueries::cardMoneySelect(cardqueries::kWithdrawal); }},
    {"w_member_card_salesthing_search", [] { return cardqueries::cardMoneySelect(cardqueries::kRebate); }},
    {"w_goods_basic_member_duihuan_search", cardqueries::redemptionSelect},
    {"w_member_goods_xiaofei_search", [] { return cardqueries::purchaseSelect(true); }},
    {"w_customer_goods_xiaofei_search", [] { return cardqueries::purchaseSelect(false); }},
    {"w_goods_xiaofei_total_search", cardqueries::consumptionTotalSelect},
    {"w_goods_sales_lirui_search", cardqueries::profitSelect},
    {"w_member_card_states_search", cardqueries::operationSelect, "挂失"},
    {"w_member_card_search_start", cardqueries::newMemberSelect, "金卡"},
    // The movement report binds its kind after its goods name (?4 below).
    {"w_goods_basic_login_out_search", [] { return replaced(cardqueries::stockInReturnSelect(), {{":as_kind", "?4"}}); }},
};

void runWindow(const Report& r, History& h, const char* start, const char* end, benchmark::State& state) {
    registerAll();
    corefun::setSQLCA(&h.tx);
    rt::Application application;
    rt::HeadlessDriver driver(application);
    driver.setFailureHandler([](const std::string&) {});
    auto period = [&](search::uo_date_sec& u) { benchreport::setCustomPeriod(u, start, end); };
    rt::Ref<rt::Window> w;
    rt::dw::DataWindow* list = nullptr;
    std::function<void()> query;
    if (std::string(r.cls) == "w_goods_basic_login_out_search") {
        auto x = rt::open<cardqueries::w_goods_basic_login_out_search>(r.cls);
        period(*x->uo_1);
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    } else {
        auto x = rt::open<inventory::w_period_report>(r.cls);
        period(*x->uo_1);
        if (r.picked) static_cast<inventory::w_pick_report&>(*x).sle_1->setText(r.picked);
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    }
    benchreport::timeQuery(state, *w, *list, query);
}

void runBare(const Report& r, History& h, const char* start, const char* end, benchmark::State& state) {
    const std::string sql = replaced(r.select(), kArguments);
    std::vector<std::string> args = {start, end};
    if (r.picked) args.push_back(r.picked);
    if (std::string(r.cls) == "w_goods_basic_login_out_search") args = {start, end, "%%", "%%"};
    long rows = 0;
    for (auto _ : state) rows = bareRows(h.bare, sql, args);
    state.counters["rows"] = static_cast<double>(rows);
}

const char* kYearStart = "2025-01-01 00:00:00";
const char* kYearEnd = "2025-12-31 23:59:59";
const char* kMonthStart = "2025-06-01 00:00:00";
const char* kMonthEnd = "2025-06-30 23:59:59";

const bool registered = [] {
    for (const Report& r : kReports) {
        const std::string name = r.cls;
        benchmark::RegisterBenchmark(("Year/" + name + "/window").c_str(), [&r](benchmark::State& s) {
            runWindow(r, year(), kYearStart, kYearEnd, s);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Year/" + name + "/bare").c_str(), [&r](benchmark::State& s) {
            runBare(r, year(), kYearStart, kYearEnd, s);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Month/" + name + "/1year").c_str(), [&r](benchmark::State& s) {
            runWindow(r, history(1), kMonthStart, kMonthEnd, s);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Month/" + name + "/3years").c_str(), [&r](benchmark::State& s) {
            runWindow(r, history(3), kMonthStart, kMonthEnd, s);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
