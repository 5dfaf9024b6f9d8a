// The goods windows against bare work on the same data: 20,000 goods and a year of stock documents.
// The pick list's as-you-type find per keystroke against a hand-written loop over the same names; the
// goods stock query and the goods-in document list against their select stepped bare through SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "inventory/registration.h"
#include "inventory/w_goods_basic_login.h"
#include "inventory/w_pick_report.h"
#include "runtime/core/core.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"
#include "search/registration.h"
#include "stocklists/w_goods_basic_kucun_search.h"
#include "toolbar/registration.h"

namespace {

namespace fs = std::filesystem;

// Times the goods windows, driven without a screen, against plain loops and bare SQLite selects
// over one generated database. world() builds that database on its first call, makes its
// connection the program's SQLCA and registers the window classes, so each benchmark calls it
// before opening a window by name. The window runs then set up an Application and a
// HeadlessDriver, open the window outside the timed loop and close it before those two go out of
// scope. The bare selects go through a read-only connection of their own in bareRows().
constexpr int kGoods = 20000;
constexpr int kDocumentsPerDay = 300;  // a year: about 110,000 goods-in lines

// Names that narrow step by step as they are typed: a category word, then a number.
std::string goodsName(int i) {
    // For i = 12345 the word is 花生 and the number 22345, giving 花生22345. The number differs for
    // each i, so no two goods share a name, and with 20,000 goods it keeps to five digits.
    static const char* words[] = {"苹果", "香蕉", "橙子", "可乐", "雪碧", "花生", "瓜子", "啤酒", "红酒", "香烟"};
    return std::string(words[i % 10]) + std::to_string(10000 + i);
}

struct World {
    World() {
        // The process id keeps runs at the same time apart; a directory left under the same name
        // is cleared first.
        dir = fs::temp_directory_path() / ("md_bench_goods_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "mealdesk.db").string();
        std::string error;
        if (!db::createDatabase(path, false, &error)) std::abort();
        tx.Database = path;
        if (tx.connect() != 0) std::abort();
        // Puts the 129,500 inserts into one unit of work ended by the commit below, rather than
        // having SQLite commit each on its own.
        rt::sql::UnitOfWork unit(tx);
        for (int i = 0; i < kGoods; ++i)
            tx.execute("insert into goods (\"商品编号\", \"商品名称\", \"商品数量\") values (?, ?, ?)",
                       {rt::Value("G" + std::to_string(100000 + i)), rt::Value(goodsName(i)),
                        rt::Value(rt::Decimal(i % 50))});
        for (int day = 0; day < 365; ++day) {
            const rt::DateTime when = rt::DateTime::parse("2025-01-01 09:00:00")->addSeconds(day * 86400LL);
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%02d%02d%02d", when.date.year % 100, when.date.month, when.date.day);
            for (int k = 0; k < kDocumentsPerDay; ++k) {
                // Walks through the goods across the days and wraps around: day 66 with k = 200
                // gives 20000, which is goods 0 again. Each goods thus gets five or six lines in
                // the year.
                const int g = (day * kDocumentsPerDay + k) % kGoods;
                char no[32];
                // The first document of 2025-01-01 is 250101001. Three digits suffice for 300 a
                // day; above 999 the numbers would grow longer and no longer sort as text in
                // document order.
                std::snprintf(no, sizeof no, "%s%03d", prefix, k + 1);
                tx.execute("insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品数量\", "
                           "\"进货价格\", \"进货金额\") values (?, ?, ?, ?, ?, ?, ?)",
                           {rt::Value(no), rt::Value(when), rt::Value("G" + std::to_string(100000 + g)),
                            rt::Value(goodsName(g)), rt::Value(rt::Decimal(2)), rt::Value(rt::Decimal::fromText("1.50")),
                            rt::Value(rt::Decimal(3))});
            }
        }
        // The commit has to come before the bare selects, whose separate connection sees only
        // committed rows.
        if (unit.commit() != 0) std::abort();
        // The global keeps a pointer to this member, so World must outlive its use; the destructor
        // resets it before disconnecting.
        corefun::setSQLCA(&tx);
        inventory::registerClasses();
        search::registerClasses();
        toolbar::registerClasses();
        stocklists::registerClasses();
    }
    ~World() {
        corefun::setSQLCA(nullptr);
        // Disconnects before the directory is removed, so the database file is no longer held open
        // by this connection.
        tx.disconnect();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
    rt::sql::Transaction tx;
};

World& world() {
    static World w;
    return w;
}

// The benchmarks below count 5 finds per iteration; that number must change with this list. Each
// text is the start of at least one generated name, 瓜子12306 for the longest.
const char* kTyped[] = {"瓜", "瓜子", "瓜子1", "瓜子12", "瓜子123"};

void PickList_Find(benchmark::State& state) {
    world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    // The template argument is the type used to reach the controls, while the string names the
    // window class to open.
    auto w = rt::open<inventory::w_pick_report>("w_goods_basic_kucun_search");
    for (auto _ : state) {
        for (const char* t : kTyped) {
            w->sle_1->setText(t);
            // Called directly after the text is set, once per prefix, to stand for one keystroke.
            w->ue_text_changed();
            benchmark::DoNotOptimize(w->dw_2->GetRow());
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
    rt::close(*w);
}
BENCHMARK(PickList_Find)->Unit(benchmark::kMicrosecond);

// The same finds by hand: the names in a vector, the first whose leading bytes equal the typed text.
void PickList_Loop(benchmark::State& state) {
    world();
    std::vector<std::string> names;
    {
        rt::sql::Transaction& tx = world().tx;
        // Read once and in name order, outside the timing, so the loop measures the search alone.
        rt::sql::Cursor c = tx.open("select \"商品名称\" from goods order by \"商品名称\"", {});
        while (c.next()) names.push_back(c.get(0, rt::Kind::String).toString());
    }
    for (auto _ : state) {
        for (const char* t : kTyped) {
            const std::string text = t;
            long found = 0;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (rt::left(names[i], rt::len(text)) == text) {
                    found = static_cast<long>(i + 1);
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(PickList_Loop)->Unit(benchmark::kMicrosecond);

// A select stepped bare on a connection kept open: every column read.
long bareRows(const char* sql, const std::string& arg = {}) {
    // Opened on the first call and kept to the end of the process, so later iterations do not pay
    // for opening. Preparing and finalizing the statement are part of each call.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(world().path.c_str(), &d, SQLITE_OPEN_READONLY, nullptr);
        return d;
    }();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // An empty arg binds nothing, which suits the list select that has no parameter.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    if (!arg.empty()) sqlite3_bind_text(st, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Asking for text makes SQLite convert numeric columns too, so each value is really
        // produced and not just stepped over.
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

void StockQuery_Window(benchmark::State& state) {
    world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    auto w = rt::open<inventory::w_pick_report>("w_goods_basic_kucun_search");
    w->sle_1->setText(goodsName(12345));
    for (auto _ : state) {
        w->query();
        // The name belongs to exactly one goods, so any other count means the time would be for a
        // different query.
        if (w->dw_1->RowCount() != 1) state.SkipWithError("the query found no goods");
    }
    rt::close(*w);
}
BENCHMARK(StockQuery_Window)->Unit(benchmark::kMicrosecond);

void StockQuery_Bare(benchmark::State& state) {
    world();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows("select \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", \"商品数量\" "
                                          "from goods where \"商品名称\" = ?",
                                          goodsName(12345)));
}
BENCHMARK(StockQuery_Bare)->Unit(benchmark::kMicrosecond);

// The goods-in documents of the year, as their list reads them.
void StockInList_Window(benchmark::State& state) {
    world();
    rt::Application application;
    rt::HeadlessDriver driver(application);
    auto w = rt::open<inventory::w_goods_basic_login>("w_goods_basic_login");
    for (auto _ : state) {
        // The window stays open across iterations, so what is timed is the reload of the list, not
        // the opening.
        w->reload();
        benchmark::DoNotOptimize(w->dw_1->RowCount());
    }
    rt::close(*w);
}
BENCHMARK(StockInList_Window)->Unit(benchmark::kMillisecond);

void StockInList_Bare(benchmark::State& state) {
    world();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows("select \"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", "
                                          "\"商品单位\", \"商品数量\", \"进货价格\", \"进货金额\" from stock_in "
                                          "order by \"进货编号\""));
}
BENCHMARK(StockInList_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
