// The table board's full refresh over 500 tables and 300 open bills, against the same statements run bare
// on the transaction (the goal: the board at most twice the bare statements).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "toolbar/w_main_splash.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTables = 500;
// Tables T001 to T300 get the occupied state and a bill together, so this must not exceed kTables.
// The other 200 come out as 20 reserved, 11 out of use and 169 free.
constexpr int kBills = 300;

// One program directory and database for the whole run.
struct Restaurant {
    // Fills the tables in one unit of work and hands the transaction to setSQLCA last, once the
    // rows are committed. Failing to create the database or to connect throws with the error text,
    // so neither benchmark goes on without a connection.
    Restaurant() {
        dir = fs::temp_directory_path() / ("md_bench_board_" + std::to_string(::getpid()));
        // Process ids are reused, so a directory left by an earlier run may bear the same name; it
        // is emptied before the database is created.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
        std::string error;
        if (!db::createDatabase((dir / "mealdesk.db").string(), false, &error)) throw std::runtime_error(error);
        tx.Database = (dir / "mealdesk.db").string();
        if (tx.connect() != 0) throw std::runtime_error(tx.SQLErrText);
        const char* types[5] = {"大厅", "包厢", "雅座", "露台", "贵宾"};
        rt::sql::UnitOfWork unit(tx);
        for (int t = 0; t < 5; ++t)
            tx.execute("insert into room_type values (?, ?)", {rt::Value("0" + std::to_string(t + 1)), rt::Value(types[t])});
        for (int i = 0; i < kTables; ++i) {
            char no[16];
            std::snprintf(no, sizeof no, "T%03d", i + 1);
            // The tests run in order, so a table matching both remainders is reserved: i = 340
            // divides by 10 and by 17 and gets 预定, while i = 306 gets 停用.
            const char* state = i < kBills ? "占用" : (i % 10 == 0 ? "预定" : (i % 17 == 0 ? "停用" : "可供"));
            tx.execute("insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称, 初始费用, 容纳人数) values (?, ?, ?, ?, ?, ?)",
                       {rt::Value(no), rt::Value(types[i % 5]), rt::Value(state), rt::Value(std::string("台") + no),
                        rt::Value(rt::Decimal(0)), rt::Value(6)});
            if (i < kBills) {
                // 主单餐台 and 餐台类型 get the same number, so the figure counting bills where they
                // differ is 0. Four guests on each of 300 bills make the guest sum 1200.
                tx.execute("insert into bill (主单餐台, 餐台类型, 包厢类型, 宾客人数, 开台时间) values (?, ?, ?, 4, getdate())",
                           {rt::Value(no), rt::Value(no), rt::Value(types[i % 5])});
                for (int k = 0; k < 3; ++k)
                    tx.execute("insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 主单餐台, 餐台类型) "
                               "values (?, '米饭', ?, 2, ?, ?, ?)",
                               {rt::Value(no), rt::Value(rt::Decimal(2)), rt::Value(rt::Decimal(4)), rt::Value(no),
                                rt::Value(no)});
            }
        }
        unit.commit();
        corefun::setSQLCA(&tx);
    }
    // Undoes the constructor in reverse: the global pointer is cleared before its transaction goes
    // away, and the connection is closed before the database file is deleted.
    ~Restaurant() {
        corefun::setSQLCA(nullptr);
        tx.disconnect();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    rt::sql::Transaction tx;
};

Restaurant& restaurant() {
    // Built at the first call and kept until the program exits, so both benchmarks use one
    // database whichever runs first.
    static Restaurant r;
    return r;
}

// Runs a query that yields one number. An SQL sum over no rows is null, which comes back as 0.
long long count(rt::sql::Transaction& tx, const char* sql, const std::vector<rt::Value>& p = {}) {
    rt::Value n{0LL};
    tx.selectInto(sql, {&n}, p);
    return n.isNull() ? 0 : n.toLong();
}

void BM_BoardFullRefresh(benchmark::State& state) {
    restaurant();  // the shared restaurant is made before the clock runs
    rt::Application application;
    rt::HeadlessDriver driver(application);
    toolbar::registerBoardClasses();
    auto board = rt::open<toolbar::w_main_splash>("w_main_splash");
    // A board short of its 500 items would time too little work. An error set before the loop
    // makes the loop run no iterations.
    if (!board || board->lv_1->totalItems() != kTables) state.SkipWithError("board not filled");
    for (auto _ : state) {
        board->wf_refresh_tables();
        benchmark::DoNotOptimize(board->lv_1->totalItems());
    }
    rt::close(*board);
}
BENCHMARK(BM_BoardFullRefresh)->Unit(benchmark::kMillisecond);

// The statements of one full refresh, in order, with nothing but the reads.
void BM_BareRefreshStatements(benchmark::State& state) {
    rt::sql::Transaction& tx = restaurant().tx;
    // The second to fifth figures split the tables by state, the fifth taking null and whatever
    // the others do not name: 169 + 300 + 20 + 11 = 500 on the rows filled above.
    const char* figures[9] = {
        "select count(*) from dining_table",
        "select count(*) from dining_table where 餐台状态 = '可供'",
        "select count(*) from dining_table where 餐台状态 = '占用'",
        "select count(*) from dining_table where 餐台状态 = '预定'",
        "select count(*) from dining_table where 餐台状态 is null or 餐台状态 not in ('可供', '占用', '预定')",
        "select count(*) from bill",
        "select sum(宾客人数) from bill",
        "select count(*) from bill where 餐台类型 is not null and 餐台类型 <> 主单餐台",
        "select count(*) from reservation where date(开始时间) = date(getdate())",
    };
    std::vector<std::pair<std::string, int>> shown;
    shown.reserve(kTables);
    for (auto _ : state) {
        shown.clear();
        long long f[9];
        for (int i = 0; i < 9; ++i) f[i] = count(tx, figures[i]);
        // The panel's retrieve: six texts and nine figures.
        {
            // The fifteen placeholders must match the six empty texts and nine figures bound
            // below.
            std::string sql = "select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
            std::vector<rt::Value> args(6, rt::Value(std::string()));
            for (long long n : f) args.emplace_back(n);
            rt::sql::Cursor c = tx.open(sql, args);
            while (c.next()) benchmark::DoNotOptimize(c.get(0));
        }
        {
            rt::sql::Cursor c = tx.open("select 餐厅类型 from room_type order by 餐厅类型编号");
            long long n = count(tx, "select count(*) from room_type");
            for (long long i = 0; i < n && c.next(); ++i) benchmark::DoNotOptimize(c.get(0));
        }
        {
            rt::sql::Cursor c = tx.open("select 餐台编号 from dining_table order by 餐台编号");
            long long n = count(tx, "select count(*) from dining_table");
            for (long long i = 0; i < n; ++i) {
                rt::Value table{std::string()};
                if (c.fetchInto({&table}) != 0) break;
                rt::Value s{std::string()};
                // One lookup per table while the outer cursor stays open: 500 of these run in each
                // iteration, far more than all the other statements together.
                tx.selectInto("select 餐台状态 from dining_table where 餐台编号 = ?", {&s}, {table});
                shown.emplace_back(table.toString(), s.isNull() ? 5 : 1);
            }
        }
        {
            rt::sql::Cursor c = tx.open("select getdate() as abc");
            rt::Value now;
            c.fetchInto({&now});
        }
        // Both figures are already in f[2] and f[1]; they are asked again because the sequence of
        // statements is what is timed, not its distinct results.
        benchmark::DoNotOptimize(count(tx, "select count(*) from dining_table where 餐台状态 = '占用'"));
        benchmark::DoNotOptimize(count(tx, "select count(*) from dining_table where 餐台状态 = '可供'"));
        {
            rt::sql::Cursor c = tx.open("select ygbh, xy_fwszt_fwszd, xy_fwszt_dd from attendant_status order by ygbh");
            while (c.next()) benchmark::DoNotOptimize(c.get(0));
        }
        benchmark::DoNotOptimize(shown.size());
    }
}
BENCHMARK(BM_BareRefreshStatements)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
