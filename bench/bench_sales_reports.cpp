// The sales reports against their own select stepped bare through SQLite (the same text, its functions
// registered on a plain connection), over the year of bench/gen_year.h with its goods sales: the sales
// by goods, of one goods item, by business day and by category, and the check-outs by check-out type and
// by operator, over the whole year (goal: each <= 1.5x its bare select). A month of each with three years of history against the same month with one year
// (goal: <= 1.3x: the period is read through its time indexes). The preview of the year's in-house list
// with its totals: its last page against its first (goal: <= 1.2x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/gen_year.h"
#include "bench/report_history.h"
#include "card/reports/w_xshz_sp_date.h"
#include "card/reports/w_xshz_yyr.h"
#include "corefun/globals.h"
#include "inventory/goods_definitions.h"
#include "printing/gf_dw_printpreview_popup.h"
#include "printing/registration.h"
#include "printing/w_dw_print_preview_popup.h"
#include "runtime/core/core.h"
#include "runtime/draw/recording_canvas.h"
#include "runtime/dw/present_view.h"
#include "runtime/sql/internal.h"
#include "runtime/sql/transaction.h"
#include "salesreports/w_customar_payee_opention_report.h"
#include "salesreports/w_customar_payee_report.h"
#include "salesreports/w_customar_saleing_report.h"
#include "salesreports/w_goods_sales_rank_report.h"
#include "stocklists/w_goods_basic_kucun_search.h"
#include "stocklists/w_xshz_sp.h"
#include "tableservice/checkout_takings.h"
#include "toolbar/registration.h"

namespace {

namespace fs = std::filesystem;

using benchreport::History;
using benchreport::at;
using benchreport::bareRows;
using benchreport::replaced;

void registerAll() {
    static const bool done = [] {
        toolbar::registerClasses();
        printing::registerClasses();
        stocklists::registerClasses();
        salesreports::registerClasses();
        card::registerReportClasses();
        return true;
    }();
    (void)done;
}

// The year the ratios against the bare selects run on: the generator's busy year with 200 goods sales a day.
History& year() {
    static History h([] {
        benchgen::YearOptions o;
        o.goodsSalesPerDay = 200;
        return o;
    }());
    return h;
}

// One and three years ending on the same day, lighter per day.
History& history(int years) { return benchreport::history(years, 0); }

std::string sales() {
    return "(" + replaced(inventory::goodsSalesSelect(), {{":adt_start", "?1"}, {":adt_end", "?2"}}) + ") s";
}

// The reports' selects, as the windows' definitions hold them.
std::string byGoodsSql() {
    return "select s.goods as bianhao, max(s.name) as name, max(g.\"商品类别\") as lb, money(sum(s.shu)) as shu, "
           "money(sum(s.jine)) as jine from " + sales() + " left join goods g on g.\"商品编号\" = s.goods "
           "where (?3 is null or g.\"商品类别\" = (select \"分类名称\" from goods_category where \"编号\" = ?3)) "
           "and (?4 is null or s.cashier = ?4) group by s.goods order by s.goods";
}
std::string oneGoodsSql() {
    return "select s.sold, s.customer, money(s.jia) as jia, money(s.shu) as shu, money(s.jine) as jine, s.cashier "
           "from " + sales() + " join goods g on g.\"商品编号\" = s.goods where g.\"商品条码\" = ?3 "
           "order by s.sold, s.id";
}
std::string byDaySql() {
    return "select date(s.sold) as riqi, count(distinct s.sale) as bs, money(sum(s.shu)) as shu, "
           "money(sum(s.jine)) as jine from " + sales() + " group by date(s.sold) order by 1";
}

// The check-outs of the period of one check-out type or one operator (picked by name), with their takings.
std::string checkoutsSql(const char* pick) {
    return "select t.单号, t.餐台编号, t.开台时间, t.结账时间, t.应收金额, money(t.received) as ssje, t.结账方式, t.操作员 "
           "from (" + tableservice::checkoutTakingsSelect() + ") t where t.结账时间 between ?1 and ?2 and " + pick +
           " order by t.结账时间, t.单号";
}
const char* kWay = "现金";
const char* kOperator = "收银一";

enum Report { ByGoods, OneGoods, ByDay, ByCategory, ByWay, ByOperator };
const char* kBarcode = "6900042";

// The window's query over the period, through the window as the user runs it (F4's steps).
template <Report R>
void runWindow(History& h, const char* start, const char* end, benchmark::State& state) {
    registerAll();
    corefun::setSQLCA(&h.tx);
    rt::Application application;
    rt::HeadlessDriver driver(application);
    driver.setFailureHandler([](const std::string&) {});
    rt::Ref<rt::Window> w;
    auto period = [&](search::uo_date_sec& u) { benchreport::setCustomPeriod(u, start, end); };
    rt::dw::DataWindow* list = nullptr;
    std::function<void()> query;
    if constexpr (R == ByGoods) {
        auto x = rt::open<stocklists::w_xshz_sp>("w_xshz_sp");
        period(*x->uo_1);
        x->sle_商品类别->setText("");
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    } else if constexpr (R == OneGoods) {
        auto x = rt::open<card::w_xshz_sp_date>("w_xshz_sp_date");
        period(*x->uo_1);
        x->sle_1->setText(std::string(kBarcode) + "|商品42");
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    } else if constexpr (R == ByDay) {
        auto x = rt::open<card::w_xshz_yyr>("w_xshz_yyr");
        period(*x->uo_1);
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    } else if constexpr (R == ByWay || R == ByOperator) {
        auto x = rt::open<inventory::w_pick_report>(R == ByWay ? "w_customar_payee_report" : "w_customar_payee_opention_report");
        period(*x->uo_1);
        x->sle_1->setText(R == ByWay ? kWay : kOperator);
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    } else {
        auto x = rt::open<salesreports::w_goods_sales_rank_report>("w_goods_sales_rank_report");
        period(*x->uo_1);
        list = x->dw_1;
        query = [x] { x->query(); };
        w = x;
    }
    benchreport::timeQuery(state, *w, *list, query);
}

template <Report R>
void runBare(History& h, const char* start, const char* end, benchmark::State& state) {
    long rows = 0;
    for (auto _ : state) {
        switch (R) {
            case ByGoods: rows = bareRows(h.bare, byGoodsSql(), {start, end}); break;
            case OneGoods: rows = bareRows(h.bare, oneGoodsSql(), {start, end, kBarcode}); break;
            case ByDay: rows = bareRows(h.bare, byDaySql(), {start, end}); break;
            case ByCategory:
                rows = bareRows(h.bare, salesreports::goodsSalesRankLabels(), {}) +
                       bareRows(h.bare, salesreports::goodsSalesRankLines(), {start, end}) +
                       bareRows(h.bare, salesreports::goodsSalesRankTakings(), {start, end});
                break;
            case ByWay: rows = bareRows(h.bare, checkoutsSql("t.结账方式 = ?3"), {start, end, kWay}); break;
            case ByOperator: rows = bareRows(h.bare, checkoutsSql("t.操作员 in (select u_id from app_user where u_name = ?3)"), {start, end, kOperator}); break;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

const char* kYearStart = "2025-01-01 00:00:00";
const char* kYearEnd = "2025-12-31 23:59:59";
const char* kMonthStart = "2025-06-01 00:00:00";
const char* kMonthEnd = "2025-06-30 23:59:59";

template <Report R>
void Year_Window(benchmark::State& s) { runWindow<R>(year(), kYearStart, kYearEnd, s); }
template <Report R>
void Year_Bare(benchmark::State& s) { runBare<R>(year(), kYearStart, kYearEnd, s); }
template <Report R, int Years>
void Month_Window(benchmark::State& s) { runWindow<R>(history(Years), kMonthStart, kMonthEnd, s); }

#define SALES_REPORT(R, name)                                                                                         \
    BENCHMARK(Year_Window<R>)->Name("Year/" name "/window")->Unit(benchmark::kMillisecond);                           \
    BENCHMARK(Year_Bare<R>)->Name("Year/" name "/bare")->Unit(benchmark::kMillisecond);                               \
    BENCHMARK(Month_Window<R, 1>)->Name("Month/" name "/1year")->Unit(benchmark::kMillisecond);                       \
    BENCHMARK(Month_Window<R, 3>)->Name("Month/" name "/3years")->Unit(benchmark::kMillisecond);
SALES_REPORT(ByGoods, "by_goods")
SALES_REPORT(OneGoods, "one_goods")
SALES_REPORT(ByDay, "by_day")
SALES_REPORT(ByCategory, "by_category")
SALES_REPORT(ByWay, "checkouts_by_way")
SALES_REPORT(ByOperator, "checkouts_by_operator")

// The in-house list holding the year's lines, in the report preview: its last page (with the totals of
// the summary) against its first, painted in turn; the medians and their ratio.
void Preview_LastPageAgainstFirst(benchmark::State& state) {
    static const std::string path = [] {
        const fs::path copy = fs::temp_directory_path() / "mealdesk_bench_inhouse_year.db";
        if (!fs::exists(copy)) {
            const fs::path part = copy.string() + ".part";
            fs::copy_file(year().data.path, part, fs::copy_options::overwrite_existing);
            sqlite3* db = nullptr;
            sqlite3_open(part.c_str(), &db);
            sqlite3_exec(db,
                         "insert into bill_item (\"餐台编号\", \"消费项目\", \"单价\", \"数量\", \"总金\", \"消费开始时间\", "
                         "\"操作员\") select \"餐台编号\", \"消费项目\", \"单价\", \"数量\", \"总金\", \"消费开始时间\", "
                         "\"操作员\" from bill_history where \"结账时间\" < '2026-01-01'",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
            fs::rename(part, copy);
        }
        return copy.string();
    }();
    registerAll();
    rt::sql::Transaction tx;
    tx.Database = path;
    if (tx.connect() != 0) std::abort();
    corefun::setSQLCA(&tx);
    {
        rt::Application application;
        rt::HeadlessDriver driver(application);
        driver.setFailureHandler([](const std::string&) {});
        auto w = rt::open<salesreports::w_customar_saleing_report>("w_customar_saleing_report");
        printing::gf_dw_printpreview_popup(*w->dw_1);
        auto* preview = static_cast<printing::w_dw_print_preview_popup*>(rt::app().findWindow("w_dw_print_preview_popup"));
        if (!preview) std::abort();
        rt::dw::Presenter p(*preview->dw_print);
        const long last = p.printPageCount();
        rt::draw::RecordingCanvas canvas({794, 1123});
        auto timed = [&](long page) {
            canvas.clear();
            const auto start = std::chrono::steady_clock::now();
            p.paintPage(canvas, page);
            return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        };
        std::vector<double> firsts, lasts;
        for (auto _ : state) {
            firsts.push_back(timed(1));
            lasts.push_back(timed(last));
            state.SetIterationTime(lasts.back() / 1e6);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            const std::size_t n = v.size();
            return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        };
        state.counters["rows"] = static_cast<double>(w->dw_1->RowCount());
        state.counters["pages"] = static_cast<double>(last);
        state.counters["first_us"] = median(firsts);
        state.counters["last_us"] = median(lasts);
        state.counters["ratio"] = median(lasts) / median(firsts);
        rt::close(*preview);
        rt::close(*w);
    }
    corefun::setSQLCA(nullptr);
    tx.disconnect();
}
BENCHMARK(Preview_LastPageAgainstFirst)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
