// The shared grid services against bare work on the same rows, side by side in one run:
//   DropDown_Search   a keystroke sequence in a drop-down column over 20,000 entries (wfc_u_dw's search)
//   DropDown_Loop     the same prefixes matched by a hand-written loop over the same entries   (goal <= 2x)
//   Filter_Window     the filter window's apply of a two-row condition on 100,000 rows
//   Filter_Bare       the engine's SetFilter and Filter with the same expression              (goal <= 2x)
//   Export_Xls        the workbook export of 100,000 rows (headings, display texts)
//   Export_Csv        the same rows written as CSV by SaveAs                                  (goal <= 3x)
//   Export_Paired     both in alternation in one run: the ratio (counter "ratio")
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "runtime/core/core.h"
#include "runtime/dw/library.h"
#include "runtime/sys/text.h"
#include "search/w_dw_filter.h"
#include "toolbar/gf_export_data4.h"
#include "widgets/wfc_u_dw.h"

namespace {

namespace fs = std::filesystem;

// Stays below 19 to the fourth power, 130,321, so every code(i) in the list is different.
constexpr int kEntries = 20000;
constexpr int kRows = 100000;

// The grid with the searched column: py is an editable drop-down whose list comes from
// d_bench_entries, with py as both its display and its data column.
const char* kList = R"DW(release 9;
datawindow(units=0 processing=1 )
header(height=76 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) name=code dbname="code" )
 column=(type=char(40) name=py dbname="py" ) )
text(band=header alignment="2" text="编码" border="6" x="9" y="8" height="64" width="300" name=code_t )
text(band=header alignment="2" text="拼音" border="6" x="320" y="8" height="64" width="300" name=py_t )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" x="9" y="4" height="72" width="300" name=code )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" x="320" y="4" height="72" width="300" name=py dddw.name=d_bench_entries dddw.displaycolumn=py dddw.datacolumn=py dddw.allowedit=yes )
)DW";

// The rows behind the drop-down. The column must be called py, the name the drop-down refers to.
const char* kEntriesDef = R"DW(release 9;
datawindow(units=0 processing=1 )
table(column=(type=char(40) name=py dbname="py" ) )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" x="9" y="4" height="64" width="300" name=py )
)DW";

// The column order is fixed by fillGoods, which sets values by number 1 to 4. Column xb stores M
// or F but shows 男 or 女, and dj has a number format, so display text and stored value differ.
const char* kGoods = R"DW(release 9;
datawindow(units=0 processing=1 )
header(height=76 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(40) name=mc dbname="mc" )
 column=(type=long name=sl dbname="sl" )
 column=(type=decimal(2) name=dj dbname="dj" )
 column=(type=char(1) name=xb dbname="xb" values="男	M/女	F/" ) )
text(band=header alignment="2" text="名称" border="6" x="9" y="8" height="64" width="400" name=mc_t )
text(band=header alignment="2" text="数量" border="6" x="420" y="8" height="64" width="200" name=sl_t )
text(band=header alignment="2" text="单价" border="6" x="630" y="8" height="64" width="300" name=dj_t )
text(band=header alignment="2" text="性别" border="6" x="940" y="8" height="64" width="200" name=xb_t )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" x="9" y="4" height="72" width="400" name=mc )
column(band=detail id=2 alignment="1" tabsequence=20 border="0" x="420" y="4" height="72" width="200" name=sl )
column(band=detail id=3 alignment="1" tabsequence=30 border="0" x="630" y="4" height="72" width="300" name=dj format="#,##0.00" )
column(band=detail id=4 alignment="0" tabsequence=40 border="0" x="940" y="4" height="72" width="200" name=xb ddlb.limit=0 )
)DW";

// Pinyin-initial-like codes: four letters from a small alphabet, so prefixes narrow step by step.
std::string code(int i) {
    // Writes i in base 19, lowest digit first: code(0) is AAAA, code(1) is BAAA and code(19) is
    // ABAA. The 19 below is the length of this alphabet, so the two must change together.
    static const char letters[] = "ABCDGHJKLMNPQSTWXYZ";
    std::string s;
    for (int k = 0; k < 4; ++k) {
        s += letters[i % 19];
        i /= 19;
    }
    return s;
}

struct World {
    World() {
        dir = fs::temp_directory_path() / ("md_bench_dialogs_" + std::to_string(::getpid()));
        // Clears anything left by an earlier process that had the same id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Definitions are looked up by these names, so they must be registered before a benchmark
        // sets one as its data object.
        rt::dw::registerDefinition("d_bench_list", kList);
        rt::dw::registerDefinition("d_bench_entries", kEntriesDef);
        rt::dw::registerDefinition("d_bench_goods", kGoods);
    }
    ~World() { fs::remove_all(dir); }
    fs::path dir;
};

// Runs the set-up once, on the first call. A benchmark that loads a d_bench definition calls it
// first, even when it does not need the folder.
World& world() {
    static World w;
    return w;
}

// The typed prefixes of one keystroke sequence.
const char* kTyped[] = {"q", "qd", "qdp", "qdpz"};

void DropDown_Search(benchmark::State& state) {
    world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    auto list = std::make_shared<widgets::wfc_u_dw>();
    list->SetDataObject("d_bench_list");
    rt::dw::DataWindowChild* child = nullptr;
    // Fetches the drop-down's own row set, which is filled directly here instead of from a
    // database.
    list->GetChild("py", child);
    for (int i = 0; i < kEntries; ++i) child->SetItem(child->InsertRow(0), 1, rt::Value(code(i)));
    // Row 1 is the only row of the grid and the one the search calls below refer to.
    list->SetItem(list->InsertRow(0), "py", rt::Value("ZZZZ"));
    list->of_set_dropdown_search(true);
    auto* search = list->dropdown_search_service();
    for (auto _ : state) {
        // Each sequence starts by entering the column again, so this call is part of the measured
        // time.
        search->of_itemfocuschanged(1, "py");
        for (const char* t : kTyped) {
            // Made anew for every keystroke, so whatever a call leaves in it cannot reach the next
            // prefix.
            std::optional<std::string> text = std::string(t);
            benchmark::DoNotOptimize(search->of_editchanged(1, "py", text));
        }
    }
    // Four is the number of prefixes in kTyped, so the rate is per keystroke; DropDown_Loop counts
    // the same way.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(DropDown_Search)->Unit(benchmark::kMicrosecond);

void DropDown_Loop(benchmark::State& state) {
    std::vector<std::string> entries;
    for (int i = 0; i < kEntries; ++i) entries.push_back(code(i));
    for (auto _ : state) {
        for (const char* t : kTyped) {
            const std::string typed = t;
            long found = 0;
            // Scans from the top to the first match. The prefix q stops at row 13, qd at row 70
            // and qdp at row 4,041, while qdpz matches none of the 20,000 codes and walks the
            // whole list, so it dominates the time.
            for (std::size_t r = 0; r < entries.size(); ++r)
                if (rt::lower(rt::left(entries[r], static_cast<long long>(typed.size()))) == typed) {
                    // Rows are numbered from 1, which leaves 0 to mean not found.
                    found = static_cast<long>(r) + 1;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(DropDown_Loop)->Unit(benchmark::kMicrosecond);

// Takes the engine type so that both the stores and the window controls can be filled with
// identical rows. The names include an apostrophe and a percent sign, and the row index is
// appended to make each one unique.
void fillGoods(rt::dw::Engine& g) {
    const char* names[] = {"王府井烤鸭", "老王's 酱肉", "100%果汁", "米饭", "清蒸鱼"};
    for (int i = 0; i < kRows; ++i) {
        const long r = g.InsertRow(0);
        g.SetItem(r, 1, rt::Value(std::string(names[i % 5]) + std::to_string(i)));
        g.SetItem(r, 2, rt::Value(static_cast<long>(i % 40)));
        // The scaled integer carries two decimals: row index 1234 gives 12.34.
        g.SetItem(r, 3, rt::Value(rt::Decimal::fromScaled(i % 9000, 2)));
        g.SetItem(r, 4, rt::Value(i % 3 ? "M" : "F"));
    }
}

void Filter_Window(benchmark::State& state) {
    world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    auto host = std::make_shared<rt::Window>();
    auto* goods = host->add<rt::dw::DataWindow>("dw_goods");
    goods->SetDataObject("d_bench_goods");
    fillGoods(*goods);
    rt::app().openObject(host);
    auto filter = std::make_shared<search::w_dw_filter>();
    // The filter window receives the grid it works on as its opening parameter, so goods must be
    // filled and its host opened by now.
    rt::app().openObject(filter, rt::Parm(goods));
    auto& g = *filter->dw_1;
    // The field values carry a letter ahead of the column name: cmc refers to the text column mc,
    // nsl to the numeric column sl.
    const char* rows[][3] = {{"cmc", "like", "王"}, {"nsl", ">", "5"}};
    for (int r = 0; r < 2; ++r) {
        // Nothing is inserted here, so the window must already have rows 1 and 2 in its condition
        // grid once it is open.
        g.SetItem(r + 1, "s_field", rt::Value(rows[r][0]));
        g.SetItem(r + 1, "s_compare", rt::Value(rows[r][1]));
        g.SetItem(r + 1, "s_value", rt::Value(rows[r][2]));
    }
    for (auto _ : state) {
        // The expression is built again in every iteration, so its cost is measured together with
        // the filtering.
        filter->wf_build_condition();
        benchmark::DoNotOptimize(filter->wf_apply_condition("run"));
    }
    // Should agree with the counter of Filter_Bare; if not, the two did not select the same rows
    // and their times do not compare.
    state.counters["shown"] = static_cast<double>(goods->RowCount());
}
BENCHMARK(Filter_Window)->Unit(benchmark::kMillisecond);

void Filter_Bare(benchmark::State& state) {
    world();
    rt::dw::DataStore goods("d_bench_goods");
    fillGoods(goods);
    for (auto _ : state) {
        // Selects 32,500 rows: in every 40, 16 have a name with 王, and three of those (0, 1 and 5)
        // fail sl>5, leaving 13, times 2,500.
        goods.SetFilter("sl>5 and Pos(mc, '王') > 0");
        benchmark::DoNotOptimize(goods.Filter());
    }
    state.counters["shown"] = static_cast<double>(goods.RowCount());
}
BENCHMARK(Filter_Bare)->Unit(benchmark::kMillisecond);

void Export_Xls(benchmark::State& state) {
    World& w = world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    rt::dw::DataWindow goods;
    goods.SetDataObject("d_bench_goods");
    fillGoods(goods);
    const std::string path = (w.dir / "goods.xls").string();
    for (auto _ : state) {
        // Removing the old file and queueing the replies for the dialogs is kept out of the time.
        // The replies are queued again for every export.
        state.PauseTiming();
        fs::remove(path);
        driver.answerFileSave(path);
        driver.answer(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(toolbar::f_outputtoexcel(goods));
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(Export_Xls)->Unit(benchmark::kMillisecond);

void Export_Csv(benchmark::State& state) {
    World& w = world();
    rt::dw::DataStore goods("d_bench_goods");
    fillGoods(goods);
    const std::string path = (w.dir / "goods.csv").string();
    // Writes to the same path each time, so the size read afterwards is that of the last
    // iteration.
    for (auto _ : state) benchmark::DoNotOptimize(goods.SaveAs(path, rt::dw::SaveAsType::CSV, true));
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(Export_Csv)->Unit(benchmark::kMillisecond);

// Both exports of the same rows in one run, alternating which goes first: the ratio holds on a busy machine
// where two separate runs each meet a different load.
void Export_Paired(benchmark::State& state) {
    World& w = world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    rt::dw::DataWindow goods;
    goods.SetDataObject("d_bench_goods");
    fillGoods(goods);
    const std::string xls = (w.dir / "paired.xls").string(), csv = (w.dir / "paired.csv").string();
    using Clock = std::chrono::steady_clock;
    // Own totals for each side, since the benchmark's timer only sees both exports together.
    Clock::duration tx{}, tc{};
    auto workbook = [&] {
        fs::remove(xls);
        driver.answerFileSave(xls);
        driver.answer(1);
        // The clock starts after the old file is gone and the replies are queued, so only the
        // export itself is counted.
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(toolbar::f_outputtoexcel(goods));
        tx += Clock::now() - t0;
    };
    auto text = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(goods.SaveAs(csv, rt::dw::SaveAsType::CSV, true));
        tc += Clock::now() - t0;
    };
    // Memory the exports free stays with the process, and a first round of both fills it: neither side pays
    // for fresh pages the other just gave back (page faults would otherwise decide the ratio).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The warm-up round runs each export once; its times are thrown away by the reset below.
    workbook();
    text();
    tx = tc = {};
    long n = 0;
    for (auto _ : state) {
        // Even rounds start with the workbook and odd ones with the CSV, so neither side always
        // runs second.
        if (n++ % 2 == 0) {
            workbook();
            text();
        } else {
            text();
            workbook();
        }
    }
    state.counters["xls_ms"] = std::chrono::duration<double, std::milli>(tx).count() / static_cast<double>(n);
    state.counters["csv_ms"] = std::chrono::duration<double, std::milli>(tc).count() / static_cast<double>(n);
    // A ratio of the totals, not a mean of the ratios of single rounds, so one disturbed round
    // weighs only by its time.
    state.counters["ratio"] = std::chrono::duration<double>(tx).count() / std::chrono::duration<double>(tc).count();
}
// Ten rounds give five in each order; an odd number would favour one of them.
BENCHMARK(Export_Paired)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
