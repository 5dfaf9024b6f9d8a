// The program on a restaurant two busy years old (the demo grown by bench/gen_large.h; MD_LARGE_SCALE, 1 by
// default, scales it): 挂帐处理 opened and shown through the Qt front end (its 15,000 bills on account listed)
// against the bare query of the rows it lists, and a grid of 20,000 member cards left shown and idle for a
// second against the same second with no grid open (the goal: the window within a few times the bare
// query, the idle grid no dearer than no grid). 商品消费合计查询 over the two years against its selects
// stepped bare (goal: within 1.5x, and a couple of seconds).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/gen_large.h"
#include "bench/report_history.h"
#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/qt/event_loop.h"
#include "runtime/sql/transaction.h"
#include "salesreports/w_customar_payee_report.h"
#include "salesreports/w_goods_sales_rank_report.h"
#include "tableservice/checkout_registration.h"
#include "tableservice/desk_payments_registration.h"
#include "widgets/registration.h"

namespace {

namespace fs = std::filesystem;

double scale() {
    const char* e = std::getenv("MD_LARGE_SCALE");
    return e && *e ? std::strtod(e, nullptr) : 1.0;
}

// The grown database, made once per scale and day in the temporary directory; a copy of it in a program
// directory of this run.
struct Restaurant {
    Restaurant() {
        char name[96];
        const std::time_t now = std::time(nullptr);
        std::tm day{};
        localtime_r(&now, &day);
        std::snprintf(name, sizeof name, "mealdesk_large_v%d_%g_%04d%02d%02d.db", benchgen::kGrownVersion, scale(),
                      day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        const fs::path kept = fs::temp_directory_path() / name;
        std::string error;
        if (!fs::exists(kept)) {
            const fs::path part = kept.string() + "." + std::to_string(::getpid());
            if (!db::createDatabase(part.string(), true, &error) ||
                !benchgen::growDemo(part.string(), benchgen::LargeSizes::scaled(scale()), &error))
                throw std::runtime_error(error);
            fs::rename(part, kept);
        }
        dir = fs::temp_directory_path() / ("md_bench_large_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(kept, dir / "mealdesk.db");
        fs::current_path(dir);
        tx.Database = (dir / "mealdesk.db").string();
        if (tx.connect() != 0) throw std::runtime_error(tx.SQLErrText);
        corefun::setSQLCA(&tx);
        corefun::globals().gs_operator_name = "admin";
        widgets::registerClasses();
        tableservice::registerCheckoutClasses();
        tableservice::registerDeskPaymentClasses();
        salesreports::registerClasses();
        rt::Value first = rt::Value(std::string()), last = rt::Value(std::string());
        tx.selectInto("select date(min(结账时间)) || ' 00:00:00', date(max(结账时间)) || ' 23:59:59' from bill_history",
                      {&first, &last});
        historyStart = first.toString();
        historyEnd = last.toString();
    }
    ~Restaurant() {
        corefun::setSQLCA(nullptr);
        tx.disconnect();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    rt::sql::Transaction tx;
    std::string historyStart, historyEnd;  // the days of the stored check-out lines
};

struct Screen {
    Screen() : front(application) {}
    rt::Application application;
    rt::qt::QtFrontEnd front;
};

Restaurant& restaurant() {
    static Restaurant r;
    return r;
}

// Made once and left to the end of the process: the front end and Qt are not taken down after the
// benchmarks (the program's own objects would go after the toolkit they were shown with).
Screen& screen() {
    static int argc = 1;
    static char arg0[] = "bench_large";
    static char* argv[] = {arg0, nullptr};
    static auto* qt = new QApplication(argc, argv);
    static auto* s = new Screen;
    (void)qt;
    return *s;
}

// Runs the event loop for `ms` milliseconds, waiting for what comes as the program's own loop does.
void runFor(int ms) {
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

void settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void BM_OnAccountWindowOpened(benchmark::State& state) {
    restaurant();
    screen();
    for (auto _ : state) {
        rt::Ref<rt::Window> w = rt::open("w_customer_tale_check_out_leave");
        settle();
        state.PauseTiming();
        if (w.isValid()) w->destroy();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OnAccountWindowOpened)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OnAccountRowsBare(benchmark::State& state) {
    rt::sql::Transaction& tx = restaurant().tx;
    long rows = 0;
    for (auto _ : state) {
        rt::sql::Cursor c = tx.open("select 单号, 应收金额, 挂帐单位, 结账时间 from checkout where 结账方式 = '挂帐' "
                                    "order by 结账时间, 单号");
        rt::Value no = rt::Value(std::string()), due = rt::Value(rt::Decimal(0)), unit = rt::Value(std::string()),
                  at = rt::Value(std::string());
        rows = 0;
        while (c.isOpen() && c.fetchInto({&no, &due, &unit, &at}) == 0) ++rows;
        c.close();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OnAccountRowsBare)->Unit(benchmark::kMillisecond);

void BM_CategoryReportTwoYearsWindow(benchmark::State& state) {
    Restaurant& r = restaurant();
    screen();
    auto w = rt::open<salesreports::w_goods_sales_rank_report>("w_goods_sales_rank_report");
    benchreport::setCustomPeriod(*w->uo_1, r.historyStart.c_str(), r.historyEnd.c_str());
    for (auto _ : state) w->query();
    state.counters["rows"] = static_cast<double>(w->dw_1->RowCount());
    rt::close(*w);
    settle();
}
BENCHMARK(BM_CategoryReportTwoYearsWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CategoryReportTwoYearsBare(benchmark::State& state) {
    Restaurant& r = restaurant();
    sqlite3* bare = nullptr;
    sqlite3_open_v2((r.dir / "mealdesk.db").c_str(), &bare, SQLITE_OPEN_READONLY, nullptr);
    rt::sql::detail::registerFunctions(bare);
    long rows = 0;
    for (auto _ : state)
        rows = benchreport::bareRows(bare, salesreports::goodsSalesRankLabels(), {}) +
               benchreport::bareRows(bare, salesreports::goodsSalesRankLines(), {r.historyStart, r.historyEnd}) +
               benchreport::bareRows(bare, "select count(*) from checkout", {}) +
               benchreport::bareRows(bare, salesreports::goodsSalesRankEveryTakings(), {});  // the two years' path
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_close(bare);
}
BENCHMARK(BM_CategoryReportTwoYearsBare)->Unit(benchmark::kMillisecond)->Iterations(2);

// CPU time of a second with the cards' grid shown and nothing done, against a second with nothing shown.
void idleSecond(benchmark::State& state, bool withGrid) {
    restaurant();
    Screen& s = screen();
    rt::Ref<rt::Window> w;
    if (withGrid) {
        auto win = std::make_shared<rt::Window>();
        win->resize(3000, 2400);
        auto* grid = win->add<rt::dw::DataWindow>("dw_1");
        grid->resize(2900, 2300);
        w = s.application.openObject(win);
        grid->Create(
            "release 9;\ndatawindow(units=0 color=16777215)\nheader(height=80)\ndetail(height=72)\n"
            "table(column=(type=char(30) name=no dbname=\"会员卡号\") column=(type=char(40) name=name dbname=\"会员姓名\")"
            " column=(type=decimal(2) name=balance dbname=\"卡余额\")\n"
            " retrieve=\"select 会员卡号, 会员姓名, 卡余额 from member_card order by 会员卡号\")\n"
            "column(band=detail id=1 x=\"10\" y=\"4\" height=\"64\" width=\"400\" name=no font.face=\"宋体\" font.height=\"-9\")\n"
            "column(band=detail id=2 x=\"420\" y=\"4\" height=\"64\" width=\"400\" name=name font.face=\"宋体\" font.height=\"-9\")\n"
            "column(band=detail id=3 x=\"830\" y=\"4\" height=\"64\" width=\"300\" alignment=\"1\" format=\"#,##0.00\" name=balance "
            "font.face=\"宋体\" font.height=\"-9\")\n");
        grid->SetTransObject(&restaurant().tx);
        grid->Retrieve();
        settle();
        runFor(300);
    }
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    double used = 0;
    for (auto _ : state) {
        const double c0 = cpu();
        runFor(1000);
        used = cpu() - c0;
        state.SetIterationTime(used);
    }
    state.counters["core_percent"] = used * 100;
    if (w.isValid()) w->destroy();
    settle();
}
void BM_IdleSecondCardGridShown(benchmark::State& state) { idleSecond(state, true); }
void BM_IdleSecondNothingShown(benchmark::State& state) { idleSecond(state, false); }
BENCHMARK(BM_IdleSecondCardGridShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IdleSecondNothingShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
