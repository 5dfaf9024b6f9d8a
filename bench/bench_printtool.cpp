// The report layout tool and printing of long reports, each as a ratio measured side by side in one run:
//   Rebuild_AgainstByHand  the tool's ruled-table rebuild of a 40-column list holding 100,000 rows, against
//                          creating the same laid-out definition by hand and retrieving its rows (goal <= 2x)
//   Pdf_LastAgainstFirst   one print job of the laid-out table to a PDF of about 1,900 pages: the time of
//                          its last 100 pages against its first 100 (goal <= 1.2x)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "corefun/window_utils.h"
#include "printing/registration.h"
#include "printing/w_printtool.h"
#include "runtime/core/core.h"
#include "runtime/core/headless.h"
#include "runtime/dw/library.h"
#include "runtime/dw/present_print.h"
#include "runtime/qt/qt_print_device.h"
#include "runtime/sql/transaction.h"
#include "widgets/print_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// World fills one temporary SQLite table per process and registers a list definition over it; each
// benchmark then builds a Tool, which retrieves that list on a host window and opens the layout
// tool on it. From there the benchmarks drive the tool by events: clicks on lines of dw_1 change
// the choice of columns, cb_4 lays the table out in dw_3 and cb_6 prints it. Times are taken by
// hand with Clock, collected per iteration and reported as medians and their ratio.
constexpr int kColumns = 40;
constexpr long kRows = 100000;

double since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Takes its samples by value, so sorting leaves the caller's order alone. At least one sample is
// required, as n = 0 would index before the start. Five samples give v[2]; two give the mean of
// v[0] and v[1].
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A grid list of 40 columns (numbers and texts alternating) with its headings.
std::string listSyntax() {
    std::string table, objects, select;
    // Columns are 200 wide and step by 210, so neighbours keep a gap of 10: c1 starts at 9, c10 at
    // 1899, c11 at 2109.
    int x = 9;
    for (int c = 1; c <= kColumns; ++c) {
        const std::string n = "c" + std::to_string(c);
        // Odd columns are numbers and even ones texts. World creates the table with the same
        // parity, so the two must change together.
        const bool number = c % 2 == 1;
        table += std::string(c == 1 ? "table(" : " ") + "column=(type=" + (number ? "long" : "char(20)") +
                 " updatewhereclause=yes name=" + n + " dbname=\"t." + n + "\" )";
        select += (c == 1 ? "" : ", ") + n;
        objects += "text(band=header alignment=\"2\" text=\"列" + std::to_string(c) + "\" border=\"0\" color=\"0\" x=\"" +
                   std::to_string(x) + "\" y=\"8\" height=\"64\" width=\"200\" name=" + n +
                   "_t font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        objects += "column(band=detail id=" + std::to_string(c) + " alignment=\"0\" tabsequence=32766 border=\"0\" color=\"0\" x=\"" +
                   std::to_string(x) + "\" y=\"4\" height=\"64\" width=\"200\" name=" + n +
                   " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        x += 210;
    }
    // The first column opened "table(" in the loop; it is closed here, after the retrieve select,
    // and the heading and column objects follow it.
    return "release 9;\ndatawindow(units=0 timer_interval=0 color=16777215 processing=1 print.paper.size=9 )\n"
           "header(height=80 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
           "footer(height=0 color=\"536870912\" )\ndetail(height=76 color=\"536870912\" )\n" +
           table + "\n retrieve=\"select " + select + " from t\" )\n" + objects;
}

struct World {
    fs::path dir;
    std::string db;
    World() {
        // The process id keeps runs at the same time apart, and clearing the directory first
        // removes what an earlier process with that id may have left.
        dir = fs::temp_directory_path() / ("md_bench_printtool_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "wide.db").string();
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        // The recursive select counts i from 1 to kRows and one insert turns each i into a row.
        // For i = 1000, c3 is 3000 and c2 is '值3-2', since 1000 % 997 = 3.
        std::string create = "create table t (", fill = "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                                                       std::to_string(kRows) + ") insert into t select ";
        for (int c = 1; c <= kColumns; ++c) {
            create += (c == 1 ? "" : ", ") + std::string("c") + std::to_string(c) + (c % 2 ? " integer" : " text");
            fill += (c == 1 ? "" : ", ") + (c % 2 ? "i * " + std::to_string(c) : "'值' || (i % 997) || '-" + std::to_string(c) + "'");
        }
        sqlite3_exec(h, (create + ")").c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(h, (fill + " from n").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(h);
        // Both registrations must come before a Tool is built: it looks up the list definition and
        // the tool's window by these names.
        rt::dw::registerDefinition("d_bench_wide", listSyntax());
        printing::registerPrintToolClasses();
    }
    ~World() { fs::remove_all(dir); }
};

World& world() {
    static World w;
    return w;
}

// QGuiApplication keeps references to argc and argv, so they are static and live as long as it
// does. The platform must be chosen before the object is made, and a value already set in the
// environment wins.
QGuiApplication& qtApp() {
    static int argc = 1;
    static char name[] = "bench_printtool";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *a;
}

// The list retrieved on a host window and the layout tool opened on it as the print buttons do.
struct Tool {
    // The driver is built from application, so application stays declared before it. The pointers
    // list and tool own nothing.
    rt::Application application;
    rt::HeadlessDriver driver{application};
    rt::sql::Transaction tx;
    std::shared_ptr<rt::Window> host = std::make_shared<rt::Window>();
    rt::dw::DataWindow* list = nullptr;
    printing::w_printtool* tool = nullptr;

    explicit Tool(const char* footer) {
        tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + world().db + "'";
        tx.connect();
        list = host->add<rt::dw::DataWindow>("dw_1");
        // Retrieve comes last, as it needs the definition's select and the transaction to run it
        // on.
        list->SetDataObject("d_bench_wide");
        list->SetTransObject(&tx);
        list->Retrieve();
        rt::app().openObject(host);
        corefun::str_printtool p;
        p.report = list;
        p.title = "宽表";
        p.subtitle = "today";
        p.footer = footer;
        p.title_underline = 1;
        p.footer_align = 3;
        // The result may be null, so callers test tool before using it.
        tool = rt::openWithParm("w_printtool", rt::Parm::any(p)).cast<printing::w_printtool>().get();
    }
    ~Tool() { tx.disconnect(); }
};

void Rebuild_AgainstByHand(benchmark::State& state) {
    world();
    Tool t("todaypage");
    // A partly filled list would make the ratio meaningless, so the row count must match exactly.
    if (!t.tool || t.list->RowCount() != kRows) {
        state.SkipWithError(("the tool did not open on the list: " + std::to_string(t.list->RowCount()) + " rows " +
                             t.tx.SQLErrText + " " + t.list->Describe("datawindow.table.select")).c_str());
        return;
    }
    // Half the columns chosen, as an operator trims a wide list before printing.
    for (long r = 1; r <= t.tool->dw_1->RowCount(); r += 2)
        t.tool->dw_1->triggerEvent("clicked", {0L, 0L, r, std::string("bz")});
    // This first rebuild is not timed. It yields the syntax that the hand side creates below, so
    // both sides end with the same columns and layout.
    t.tool->cb_4->triggerEvent("clicked");
    const std::string laidOut = t.tool->dw_3->Describe("datawindow.syntax");
    std::vector<double> tool, hand;
    long rows = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        t.tool->cb_4->triggerEvent("clicked");
        rows = t.tool->dw_3->RowCount();
        tool.push_back(since(start));

        // A new DataStore in each iteration makes the hand side start from nothing. It is
        // destroyed after its time has been read, so the cleanup is not counted.
        start = Clock::now();
        rt::dw::DataStore byHand;
        byHand.Create(laidOut);
        byHand.SetTransObject(&t.tx);
        byHand.Retrieve();
        hand.push_back(since(start));
        // Samples are in milliseconds while SetIterationTime expects seconds. Only the tool's time
        // becomes the benchmark's own; the hand side shows in the counters.
        state.SetIterationTime(tool.back() / 1e3);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["tool_ms"] = median(tool);
    state.counters["by_hand_ms"] = median(hand);
    state.counters["ratio"] = median(tool) / median(hand);
}
BENCHMARK(Rebuild_AgainstByHand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Forwards to the PDF device and notes when every sheet starts and ends.
struct Marks {
    // The same index in both vectors means the same sheet, as long as each beginPage is followed
    // by its endPage.
    std::vector<Clock::time_point> starts, ends;
};
// Owns the wrapped device but only refers to the marks, which must outlive it.
class TimedDevice : public rt::dw::PrintDevice {
public:
    TimedDevice(std::unique_ptr<rt::dw::PrintDevice> d, Marks& m) : d_(std::move(d)), m_(m) {}
    bool open(const rt::dw::PrintJobSettings& s) override { return d_->open(s); }
    rt::draw::Canvas* beginPage() override {
        // Noted before the call is forwarded, and the end after it returns, so a sheet's span
        // includes the device's own work at both edges.
        m_.starts.push_back(Clock::now());
        return d_->beginPage();
    }
    bool endPage() override {
        const bool ok = d_->endPage();
        m_.ends.push_back(Clock::now());
        return ok;
    }
    bool writeRaw(std::string_view b) override { return d_->writeRaw(b); }
    bool close() override { return d_->close(); }
    void cancel() override { d_->cancel(); }
    std::string error() const override { return d_->error(); }

private:
    std::unique_ptr<rt::dw::PrintDevice> d_;
    Marks& m_;
};

void Pdf_LastAgainstFirst(benchmark::State& state) {
    world();
    qtApp();
    Tool t("page");
    if (!t.tool) {
        state.SkipWithError("the tool did not open on the list");
        return;
    }
    // Ten columns on A4, as a wide list is trimmed for paper: about 1,900 pages of rows.
    for (long r = 1; r <= t.tool->dw_1->RowCount(); ++r)
        if (t.tool->dw_1->GetItem(r, "x").toLong() > 2000)
            t.tool->dw_1->triggerEvent("clicked", {0L, 0L, r, std::string("bz")});
    // The cut at x 2000 falls between c10 at 1899 and c11 at 2109, which leaves the first ten
    // columns for this layout.
    t.tool->cb_4->triggerEvent("clicked");
    rt::dw::Engine& table = *t.tool->dw_3;
    const std::string pdf = (world().dir / "long.pdf").string();
    // The PDF lies in World's directory and is removed with it.
    table.Modify("datawindow.print.filename='" + pdf + "'");
    Marks marks;
    // The lambda makes a new device whenever it is called and holds marks by reference, so it has
    // to be withdrawn before marks goes out of scope.
    widgets::setPrintDeviceProvider([&marks]() -> std::unique_ptr<rt::dw::PrintDevice> {
        return std::make_unique<TimedDevice>(std::make_unique<rt::qt::QtPrintDevice>(), marks);
    });
    std::vector<double> firsts, lasts;
    long pages = 0;
    for (auto _ : state) {
        // Emptied for each job, so that index 0 is the first sheet of this one.
        marks = {};
        const auto start = Clock::now();
        t.tool->cb_6->triggerEvent("clicked");
        const double whole = since(start);
        pages = static_cast<long>(marks.ends.size());
        // With 200 pages or more, the first and last hundred cannot overlap and the indexes below
        // stay in range. For 1,900 pages, the last span runs from starts[1800] to ends[1899].
        if (pages < 200) {
            state.SkipWithError("fewer than 200 pages printed");
            break;
        }
        auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        firsts.push_back(ms(marks.starts[0], marks.ends[99]));
        lasts.push_back(ms(marks.starts[pages - 100], marks.ends[pages - 1]));
        // The benchmark's time is the whole job, while the ratio compares just the two spans of a
        // hundred sheets.
        state.SetIterationTime(whole / 1e3);
    }
    // Reached after a break as well, so the provider never outlives marks.
    widgets::setPrintDeviceProvider(nullptr);
    // A run that stopped at its first job has no samples, and median needs at least one.
    if (firsts.empty()) return;
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["first100_ms"] = median(firsts);
    state.counters["last100_ms"] = median(lasts);
    state.counters["ratio"] = median(lasts) / median(firsts);
}
BENCHMARK(Pdf_LastAgainstFirst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
