// The program on a restaurant two busy years old, run as the scenario runner runs it (tests/scenarios,
// Qt on the offscreen platform, the demo grown by bench/gen_large.h; MD_LARGE_SCALE scales it, 1 by
// default): the windows that once kept a core busy left open and idle against the board alone (goal: no
// dearer than the board), and the login, a check-out and a top-up at the desk against the same on the demo
// database (goal: within a few times the demo), and a manager's work over the two years (lists filtered and
// sorted, the check-out histories queried, paged, laid out and saved, the reports that take a choice
// first) against the same on the demo (goal: a two-year report within a few seconds, a list of every
// card filtered or sorted within a second). The runner reports each figure; one run per database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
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

// The work a manager does on the two years, each step's last line timed: the card list filtered and the
// member list (all cards, sorted by a heading click), the check-out histories over the two years with
// the longest paged to its end, laid out in the print tool and saved as .xls, and the reports that take
// a choice first (a period; a kind of card operation; a goods item). The demo has no joint or card
// payments and no hand-overs (those reports say so in a message): they run on the large database only.
const char* kTwoYears = "select ddlb_section 自定义\nfocus uo_start\nkey uo_start Down\nkey uo_start Down\n";
struct TimedStep {
    const char* name;
    std::string lines;  // its last line is the one timed
    std::string after;  // what closes it
    bool onDemo = true;
};
std::vector<TimedStep> managerSteps() {
    const std::string years = kTwoYears;
    auto report = [&](const char* name, const char* menu, const std::string& cls, const char* pick, bool onDemo) {
        return TimedStep{name,
                         std::string("menu ") + menu + "\nexpect-window " + cls + "\n" + years +
                             (pick ? std::string("set sle_1 ") + pick + "\n" : std::string()) + "key " + cls + " F4\n",
                         "close " + cls + "\nwindow w_main\n", onDemo};
    };
    return {
        {"card_list_filtered",
         "menu m_事故登记［Ｔ］\nexpect-window w_member_make_card_view\nclick cb_查询\nexpect-window w_dw_filter\n"
         "cellarrow dw_1 1 s_field\nselect dw_1 卡余额\ncellarrow dw_1 1 s_compare\nselect dw_1 大于\n"
         "cell dw_1 1 s_value 100\nclick cb_1\n",
         ""},
        {"member_list_opened", "expect-window w_member_make_card_view\nclick cb_1\nexpect-window w_member_make_card_start\nclick pb_1\n", ""},
        {"member_list_sorted", "expect-window w_member_list\ncellclick dw_1 1 卡余额_t\n",
         "click cb_1\nclose w_member_make_card_start\nclose w_member_make_card_view\nwindow w_main\n"},
        {"payee_two_years", "menu m_课程销售报表（Ｅ）\nexpect-window w_customar_payee_report\n" + years +
                                "set sle_1 现金\nkey w_customar_payee_report F4\n", ""},
        {"payee_paged_to_end", "key dw_1 End ctrl\n", ""},
        {"payee_print_tool", "click uo_cb_3\n", ""},
        {"payee_laid_out", "expect-window w_printtool\nclick cb_4\n", ""},
        {"payee_saved_xls", "answer-file payee.xls\nclick cb_5\n",
         "expect-file payee.xls\nclose w_printtool\nclose w_customar_payee_report\nwindow w_main\n"},
        report("leave_two_years", "m_数据恢复（Ｔ）", "w_customar_leave_report", "现金", true),
        report("deposits_two_years", "m_会员存款查询（Ｅ）", "w_member_card_loginmoney_search", nullptr, true),
        report("card_kind_two_years", "m_会员卡日常操作查询（Ｈ）", "w_member_card_states_search", "充值", true),
        report("goods_item_two_years", "m_单个商品销售汇总（i）", "w_goods_sale_store_search", "可口可乐", true),
        report("joint_two_years", "m_产品销售报表（Ｆ）", "w_customar_union_pay_report", nullptr, false),
        report("card_paid_two_years", "m_产品入库报表（Ｇ）", "w_customar_member_pay_report", nullptr, false),
        report("hand_overs_two_years", "m_积分兑奖报表（Ｄ）", "w_user_turn_report", nullptr, false),
    };
}
std::string managerWork(bool demo) {
    std::string text;
    for (const TimedStep& s : managerSteps())
        if (s.onDemo || !demo) text += s.lines + "expect-opened-within 1000000\n" + s.after;
    return text;
}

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

void BM_ManagerWorkLargeAgainstDemo(benchmark::State& state) {
    std::vector<double> large, demo;
    const std::vector<TimedStep> steps = managerSteps();
    const auto onDemo = static_cast<std::size_t>(std::count_if(steps.begin(), steps.end(), [](const TimedStep& s) { return s.onDemo; }));
    for (auto _ : state) {
        large = figures(std::string("database large 1\n") + kLogin + managerWork(false), state);
        demo = figures(std::string("database demo\n") + kLogin + managerWork(true), state);
    }
    // The login's figure first; the steps of the large database alone come last.
    if (large.size() != steps.size() + 1 || demo.size() != onDemo + 1)
        return state.SkipWithError("the runner reported too few figures");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string name = steps[i].name;
        state.counters[name + "_large_ms"] = large[i + 1];
        if (!steps[i].onDemo) continue;
        state.counters[name + "_demo_ms"] = demo[i + 1];
        state.counters[name + "_large/demo"] = demo[i + 1] > 0 ? large[i + 1] / demo[i + 1] : 0;
    }
}
BENCHMARK(BM_ManagerWorkLargeAgainstDemo)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
