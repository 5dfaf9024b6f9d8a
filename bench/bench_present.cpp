// Paging and painting of a long report: the page count of 100,000 rows (layout built from nothing), and
// painting its first and its last page once the layout is known. The last page must cost about what the
// first does: painting reads only the rows of its page. The "totals" report adds a grand total in the
// summary band, which only the last page carries: it reads every row once and is kept until the rows
// change, so painting the last page again costs what the first does (the goal: <= 1.2 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "runtime/draw/raster_canvas.h"
#include "runtime/draw/recording_canvas.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_view.h"

namespace {

const char* kSyntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.size=9 )
header(height=100 color="536870912" )
summary(height=80 color="536870912" )
footer(height=80 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" )
 column=(type=char(20) name=name dbname="name" )
 column=(type=decimal(2) name=amount dbname="amount" )
 )
text(band=header alignment="2" text="编号" x="10" y="10" height="64" width="200" name=id_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="名称" x="220" y="10" height="64" width="400" name=name_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="金额" x="630" y="10" height="64" width="300" name=amount_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 x="10" y="8" height="64" width="200" name=id font.height="-9" background.mode="0" background.color="536870912~tif(mod(getrow(),2)=0, rgb(255,255,255), rgb(230,230,230))" )
column(band=detail id=2 x="220" y="8" height="64" width="400" name=name font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" x="630" y="8" height="64" width="300" format="#,##0.00" name=amount font.height="-9" background.mode="1" background.color="536870912" )
compute(band=footer alignment="2" expression="'第 ' + page() + ' 页 共 ' + pageCount()+'页'" x="10" y="8" height="64" width="900" name=c_page font.height="-9" background.mode="1" background.color="536870912" )
)DW";

const char* kGrandTotal =
    R"DW(compute(band=summary alignment="1" expression="sum(amount for all)" x="630" y="8" height="64" width="300" format="#,##0.00" name=c_sum font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr long kRows = 100000;

rt::dw::Engine* makeReport(bool totals) {
    auto* d = new rt::dw::Engine;
    d->Create(std::string(kSyntax) + (totals ? kGrandTotal : ""));
    for (long r = 1; r <= kRows; ++r) {
        const long at = d->InsertRow(0);
        d->SetItem(at, "id", rt::Value(r));
        d->SetItem(at, "name", rt::Value("菜品" + std::to_string(r)));
        d->SetItem(at, "amount", rt::Value(rt::Decimal::fromScaled(r % 10000, 2)));
    }
    return d;
}

rt::dw::Engine& report(bool totals = false) {
    static rt::dw::Engine* list = makeReport(false);
    static rt::dw::Engine* withTotals = makeReport(true);
    return totals ? *withTotals : *list;
}

void BM_PageCount100k(benchmark::State& state) {
    auto& e = report();
    long pages = 0;
    for (auto _ : state) {
        rt::dw::Presenter p(e);  // no layout yet: every row is laid out
        pages = p.printPageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PageCount100k)->Unit(benchmark::kMillisecond);

template <bool Last, bool Raster, bool Totals = false>
void BM_RenderPage(benchmark::State& state) {
    auto& e = report(Totals);
    rt::dw::Presenter p(e);
    const long page = Last ? p.printPageCount() : 1;
    rt::draw::RasterCanvas raster(794, 1123);
    rt::draw::RecordingCanvas recording({794, 1123});
    for (auto _ : state) {
        if (Raster) {
            p.paintPage(raster, page);
        } else {
            recording.clear();
            p.paintPage(recording, page);
        }
    }
    state.counters["page"] = static_cast<double>(page);
}
BENCHMARK(BM_RenderPage<false, true>)->Name("BM_RenderFirstPage/raster")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPage<true, true>)->Name("BM_RenderLastPage/raster")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPage<false, false>)->Name("BM_RenderFirstPage/recording")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPage<true, false>)->Name("BM_RenderLastPage/recording")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPage<false, false, true>)->Name("BM_RenderFirstPage/recording/totals")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPage<true, false, true>)->Name("BM_RenderLastPage/recording/totals")->Unit(benchmark::kMicrosecond);

// The last page of the totals report against its first, painted in turn: the medians and their ratio.
void BM_LastPageAgainstFirst(benchmark::State& state) {
    auto& e = report(true);
    rt::dw::Presenter p(e);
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
    const double first = median(firsts), lastPage = median(lasts);
    state.counters["first_us"] = first;
    state.counters["last_us"] = lastPage;
    state.counters["ratio"] = lastPage / first;
}
BENCHMARK(BM_LastPageAgainstFirst)->Name("BM_LastPageAgainstFirst/recording/totals")->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
