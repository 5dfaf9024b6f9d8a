// The rights window with the program's whole main menu as its tree, headless and on the Qt front end
// (offscreen): opening it (the tree built, the first user's rights shown) and showing another user (a click on
// the user list: that user's rights retrieved and ticked in the tree). Goal: each at most 0.2 s on the Qt
// front end. Users hold every right or every other one, so each click changes about half the boxes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysadmin/registration.h"
#include "sysadmin/w_user_manage_qx.h"
#include "toolbar/app_services.h"
#include "toolbar/m_main.h"
#include "toolbar/registration.h"
#include "toolbar/toolbar_drawing_registration.h"

namespace {

namespace fs = std::filesystem;

// World registers the classes and fills one temporary database per process, and a Desk supplies an
// application on top of it, with or without the Qt renderer. The functions open and showUser hold
// the timed loops, each run once headless and once on Qt. GoalReporter gathers the times as they
// are reported, and main prints them against the goal at the end.
constexpr int kUsers = 30;

QApplication& qtApp() {
    static QApplication* a = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "bench_rights_qt";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *a;
}

// Several rounds, because handling one event can post another. Called inside the timed part, it
// makes the Qt figures include the queued widget work.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A database with "admin" and kUsers users holding all rights (even numbers) or every other one (odd).
struct World {
    // Classes are registered first, since the menu below and the window later are created by name.
    World() {
        toolbar::registerClasses();
        toolbar::registerToolbarDrawingClasses();  // the window's toolbar, as in the program
        sysadmin::registerClasses();
        dir = fs::temp_directory_path() / ("md_bench_rights_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        if (!db::createDatabase((dir / "mealdesk.db").string(), false, &error)) {
            std::fprintf(stderr, "cannot make the database: %s\n", error.c_str());
            std::exit(1);
        }
        tx.Database = (dir / "mealdesk.db").string();
        if (tx.connect() != 0) std::exit(1);
        // The program's code reaches the database through this shared pointer, so tx must stay
        // alive until the destructor clears it.
        corefun::setSQLCA(&tx);
        corefun::globals().gs_operator_name = "admin";
        auto menu = rt::createObject<rt::Menu>("m_main");
        const auto all = toolbar::menuRightRows(*menu, [](const toolbar::MenuNode&) { return true; });
        int k = 0;
        // The predicate counts its own calls and is true on the second, fourth and so on, whatever
        // the node's place in the menu.
        const auto half = toolbar::menuRightRows(*menu, [&k](const toolbar::MenuNode&) { return ++k % 2 == 0; });
        menu->destroy();
        nodes = all.size();
        // All users go into one unit of work. The first failing statement clears ok, which ends
        // the loop and skips the commit.
        rt::sql::UnitOfWork unit(tx);
        bool ok = db::completeAdminRights(tx, all) == 0;
        for (int u = 1; u <= kUsers && ok; ++u) {
            const std::string id = "user" + std::to_string(u);
            // Neighbouring users differ: user1 gets half, user2 all, user3 half.
            ok = tx.execute("insert into app_user (u_id, u_name, qx) values (?, ?, '1')", {rt::Value(id), rt::Value("姓名" + id)}) == 0 &&
                 db::replaceUserRights(tx, id, u % 2 ? half : all) == 0;
        }
        if (!ok || unit.commit() != 0) {
            std::fprintf(stderr, "cannot fill the database: %s\n", tx.SQLErrText.c_str());
            std::exit(1);
        }
    }
    ~World() {
        // The shared pointer is cleared before the connection closes, and the files go last. The
        // error_code form keeps a failed removal from throwing out of a destructor.
        corefun::setSQLCA(nullptr);
        tx.disconnect();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    rt::sql::Transaction tx;
    std::size_t nodes = 0;
};

World& world() {
    static World w;
    return w;
}

// The application, with the Qt renderer when asked for.
struct Desk {
    // The database and classes must exist before a window opens, and QApplication before the
    // renderer. A null renderer marks the headless case everywhere below.
    explicit Desk(bool qt) {
        world();
        if (qt) {
            qtApp();
            renderer = std::make_unique<rt::qt::QtRenderer>(application);
            application.setRenderer(renderer.get());
        }
    }
    ~Desk() {
        // Works on a copy of the list, since destroying a window may change the application's own.
        // The copy also keeps each window's memory alive for the isValid test.
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows()))
            if (w->isValid()) w->destroy();
        // Queued events are handled while the renderer is still attached; only then is it detached
        // and, as the last member, destroyed first.
        if (renderer) {
            settle();
            application.setRenderer(nullptr);
        }
    }
    sysadmin::w_user_manage_qx* open() {
        auto* w = rt::open("w_user_manage_qx").cast<sysadmin::w_user_manage_qx>().get();
        if (renderer) settle();
        return w;
    }
    void click(sysadmin::w_user_manage_qx& w, long row) {
        rt::app().deliver([&] {
            // The row is made current before the event, so the handler sees the clicked user as
            // the current one.
            w.dw_1->SetRow(row);
            w.dw_1->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value("u_id")});
        });
        if (renderer) settle();
    }
    rt::Application application;
    rt::HeadlessDriver driver{application};
    std::unique_ptr<rt::qt::QtRenderer> renderer;
};

void open(benchmark::State& state, bool qt) {
    Desk desk(qt);
    for (auto _ : state) {
        auto* w = desk.open();
        // A tree with fewer items than the menu has right rows would give too good a time.
        if (!w || w->tv_1->totalItems() < static_cast<long>(world().nodes)) {
            state.SkipWithError("the rights window did not open with the whole menu");
            break;
        }
        // Closing is left out of the time, and settling here keeps its queued work out of the next
        // opening.
        state.PauseTiming();
        rt::close(*w);
        if (desk.renderer) settle();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(world().nodes);
}

void showUser(benchmark::State& state, bool qt) {
    Desk desk(qt);
    auto* w = desk.open();
    const long users = w ? w->dw_1->RowCount() : 0;
    // Covers a window that did not open, too, as users is then 0. With a single user every click
    // would hit the same row.
    if (users < 2) {
        state.SkipWithError("no users listed");
        return;
    }
    long row = 1;
    for (auto _ : state) {
        // Moves down one row and wraps: with 3 users the clicks go to 2, 3, 1, 2.
        row = row % users + 1;
        desk.click(*w, row);
    }
    state.counters["users"] = static_cast<double>(users);
}

void Rights_Open(benchmark::State& s) { open(s, false); }
void Rights_Open_Qt(benchmark::State& s) { open(s, true); }
void Rights_ShowUser(benchmark::State& s) { showUser(s, false); }
void Rights_ShowUser_Qt(benchmark::State& s) { showUser(s, true); }

// Prints the usual console output and also keeps one time per benchmark. With repetitions, the
// median is reported after the single runs and replaces them.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                ms_[r.run_name.function_name] = r.GetAdjustedRealTime();  // the unit is milliseconds
        ConsoleReporter::ReportRuns(runs);
    }
    void printGoals() const {
        std::printf("\nRights window (goal <= 200 ms each):\n");
        for (const auto& [name, ms] : ms_) std::printf("  %-20s %8.1f ms  %s\n", name.c_str(), ms, ms <= 200 ? "ok" : "OVER");
    }

private:
    std::map<std::string, double> ms_;
};

}  // namespace

// The millisecond unit matters beyond display: the reporter stores times in each benchmark's own
// unit and compares them with 200.
BENCHMARK(Rights_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(Rights_Open_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(Rights_ShowUser)->Unit(benchmark::kMillisecond);
BENCHMARK(Rights_ShowUser_Qt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Built before any benchmark starts, so a failed setup ends the program here.
    world();
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A time over the goal is only printed; the exit code stays 0.
    reporter.printGoals();
    benchmark::Shutdown();
    return 0;
}
