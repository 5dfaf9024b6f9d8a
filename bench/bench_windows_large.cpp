// The program on a restaurant two busy years old, run as the scenario runner runs it (tests/scenarios,
// Qt on the offscreen platform, the demo grown by bench/gen_large.h; MD_LARGE_SCALE scales it, 1 by
// default): the windows that once kept a core busy left open and idle against the board alone (goal: no
// dearer than the board), and the login, a check-out and a top-up at the desk against the same on the demo
// database (goal: within a few times the demo). The runner reports each figure; one run per database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* kLogin = "start\nselect ddlb_1 admin\nset sle_1 admin\nclick cb_1\nexpect-opened-within 1000000\n"
                     "expect-window w_main\n";

// A window of the menus (or of a table's right-click on the board) opened, left idle, closed.
struct IdleWindow {
    const char* name;
    const char* opening;  // the lines that open it
    const char* cls;
};
const std::vector<IdleWindow> kIdleWindows = {
    {"会员卡发卡", "menu m_事故登记［Ｔ］\n", "w_member_make_card_view"},
    {"客人预定", "menu m_客人预定（t）\n", "w_customer_due_remind_list"},
    {"餐台项目设置", "menu m_员工资料（u）\n", "w_sys_desk_setting"},
    {"积分规则设置", "menu m_积分规则设置（r）\n", "w_b_jf_setup"},
    {"增加消费", "window w_main_splash\nitem lv_1 A03\nmenu m_增加消费（t）\n", "w_customer_strart_sale"},
    {"合并帐单", "window w_main_splash\nitem lv_1 A03\nmenu m_qry\n", "w_customer_table_union"},
};

// A check-out of the occupied table A03 and a top-up of a demo card, each line timed as it runs.
const char* kDeskWork =
    "window w_main_splash\nanswer-menu m_宾客结帐\nritem lv_1 A03\nexpect-window w_customer_tale_check_out_leave1\n"
    "answer yes\nanswer no\nclick cb_20\nexpect-opened-within 1000000\n"
    "expect-message \"提问:\" \"<A03>确实要结帐吗?\" Question! YesNo!\n"
    "expect-message \"询问：\" \"结帐成功，是否打印结帐单?\" Question! YesNo!\n"
    "close w_customer_tale_check_out_leave1\nwindow w_main\n"
    "menu m_事故修改［Ｕ］\nexpect-window w_member_card_paymoney\nclick sle_1\ntype 10000002\nkey sle_1 Enter\n"
    "type 100\nanswer no\nkey sle_2 Enter\nexpect-opened-within 1000000\n"
    "expect-message 存款成功 \"结帐打印小票（Y），结帐不打印（N）?\"\nclose w_member_card_paymoney\n";

// Runs the scenario `text` and returns its figures in order (the runner's "... idle: 1.2% of a core" and
// "... the line before took 85 ms" lines: the number of each).
std::vector<double> figures(const std::string& text, benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("md_bench_windows_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "run.scn", out = dir / "figures.txt";
    std::ofstream(file) << text;
    const std::string command = "MD_SCENARIO_FIGURES=1 QT_QPA_PLATFORM=offscreen '" + std::string(MD_SCENARIO_EXE) + "' '" +
                                file.string() + "' > /dev/null 2> '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("the scenario failed");
    std::vector<double> found;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        for (const char* mark : {"idle: ", "the line before took "}) {
            const auto at = line.find(mark);
            if (at != std::string::npos) found.push_back(std::strtod(line.c_str() + at + std::strlen(mark), nullptr));
        }
    }
    fs::remove_all(dir);
    return found;
}

const int kIdleSeconds = 3;

void BM_IdleWindowsAgainstBoard(benchmark::State& state) {
    std::string text = std::string("database large 1\n") + kLogin + "expect-idle-cpu 1000 " + std::to_string(kIdleSeconds) + "\n";
    for (const IdleWindow& w : kIdleWindows)
        text += std::string(w.opening) + "expect-window " + w.cls + "\nexpect-idle-cpu 1000 " + std::to_string(kIdleSeconds) +
                "\nclose " + w.cls + "\nwindow w_main\n";
    std::vector<double> f;
    for (auto _ : state) f = figures(text, state);
    // The login's time first, then the board's idle share, then each window's.
    if (f.size() != kIdleWindows.size() + 2) return state.SkipWithError("the runner reported too few figures");
    const double board = f[1];
    state.counters["board_percent"] = board;
    for (std::size_t i = 0; i < kIdleWindows.size(); ++i) {
        state.counters[std::string(kIdleWindows[i].name) + "_percent"] = f[i + 2];
        state.counters[std::string(kIdleWindows[i].name) + "/board"] = board > 0 ? f[i + 2] / board : 0;
    }
}
BENCHMARK(BM_IdleWindowsAgainstBoard)->Unit(benchmark::kSecond)->Iterations(1);

void BM_DeskWorkLargeAgainstDemo(benchmark::State& state) {
    std::vector<double> large, demo;
    for (auto _ : state) {
        large = figures(std::string("database large 1\n") + kLogin + kDeskWork, state);
        demo = figures(std::string("database demo\n") + kLogin + kDeskWork, state);
    }
    if (large.size() != 3 || demo.size() != 3) return state.SkipWithError("the runner reported too few figures");
    const char* names[] = {"login", "checkout", "topup"};
    for (int i = 0; i < 3; ++i) {
        state.counters[std::string(names[i]) + "_large_ms"] = large[i];
        state.counters[std::string(names[i]) + "_demo_ms"] = demo[i];
        state.counters[std::string(names[i]) + "_large/demo"] = demo[i] > 0 ? large[i] / demo[i] : 0;
    }
}
BENCHMARK(BM_DeskWorkLargeAgainstDemo)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
