// Closing a 50-line bill: the check-out's closing (history lines read from the bill-line grid, the
// check-out row, the group statements, one commit) against the same statements executed bare on the
// transaction with their values at hand. The closing should cost at most twice the bare statements.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "tableservice/checkout_closing.h"
#include "tableservice/checkout_definitions.h"
#include "runtime/sql/unit_of_work.h"

namespace fs = std::filesystem;

namespace {

// The amounts in inputFor depend on this: 50 lines of 25.00 make the 1250 due, so both must change
// together.
constexpr int kLines = 50;

// One table, T1, in a database of its own. Each benchmark function makes a new Desk every time the
// library calls it, and each pass of the loop opens a bill on T1 and then closes it.
struct Desk {
    fs::path dir;
    rt::sql::Transaction tx;
    int serial = 0;

    Desk() {
        // Several desks are made in one process, so the directory name comes from a random number
        // rather than the process id.
        std::mt19937_64 rng(std::random_device{}());
        dir = fs::temp_directory_path() / ("md_bench_checkout_" + std::to_string(rng()));
        fs::create_directories(dir);
        std::string error;
        if (!db::createDatabase((dir / "mealdesk.db").string(), false, &error)) throw std::runtime_error(error);
        tx.Database = (dir / "mealdesk.db").string();
        tx.connect();
        rt::sql::UnitOfWork unit(tx);
        tx.execute("insert into dining_table (餐台编号, 包厢类型, 餐台状态) values ('T1', '大厅', '可供')");
        unit.commit();
        corefun::setSQLCA(&tx);
        // Must run before the data stores are made, as they are constructed from the names of
        // these definitions.
        tableservice::registerCheckoutDefinitions();
    }
    // The global pointer is cleared while the transaction still exists, and the connection is
    // closed before its file is deleted.
    ~Desk() {
        corefun::setSQLCA(nullptr);
        tx.disconnect();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // An open bill of 50 lines on table T1.
    void openBill() {
        rt::sql::UnitOfWork unit(tx);
        tx.execute("insert into bill (主单餐台, 餐台类型, 开台时间) values ('T1', 'T1', '2026-12-16 09:00:00')");
        tx.execute("update dining_table set 餐台状态 = '占用' where 餐台编号 = 'T1'");
        for (int i = 0; i < kLines; ++i)
            tx.execute("insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 主单餐台, 餐台类型, 消费开始时间, 操作员) "
                       "values ('T1', ?, ?, 2, ?, 'T1', 'T1', '2026-12-16 09:00:00', 'admin')",
                       {rt::Value("菜" + std::to_string(i)), rt::Value(rt::Decimal::fromText("12.50")),
                        rt::Value(rt::Decimal::fromText("25.00"))});
        // Committed here, while the caller has the timer paused, so the timed commit carries the
        // closing's own changes alone.
        unit.commit();
    }
    // Counts up before use, so a desk's first number is 261216100001. The count belongs to the
    // desk and starts again with each new database.
    std::string nextNumber() { return "261216" + std::to_string(100000 + ++serial); }
};

// The values both benchmarks close with: 1250 due, 1300 paid and 50 in change. The bare statements
// repeat the table, operator and payment type as literals, so a change here must be made there
// too.
tableservice::ClosingInput inputFor(const std::string& number) {
    tableservice::ClosingInput in;
    in.number = number;
    // The result of parse is dereferenced unchecked, which holds because the text is a fixed,
    // well-formed time.
    in.time = *rt::DateTime::parse("2026-12-16 10:00:00");
    in.type = "现金";
    in.due = rt::Decimal(1250);
    in.received = in.paid = rt::Decimal(1300);
    in.change = rt::Decimal(50);
    in.remark = rt::Value("");
    in.operatorName = "admin";
    in.table = in.groupTable = "T1";
    in.withCreditUnit = true;
    in.releaseTime = in.time;
    return in;
}

void BM_CheckoutClosing(benchmark::State& state) {
    Desk desk;
    // The stores live across iterations and are retrieved again for each bill, so making them is
    // not timed.
    rt::dw::DataStore lines(tableservice::kDwCheckoutLines), bills(tableservice::kDwCheckoutBills);
    for (auto _ : state) {
        state.PauseTiming();
        desk.openBill();
        lines.SetTransObject(&desk.tx);
        lines.Retrieve();
        bills.SetTransObject(&desk.tx);
        bills.Retrieve();
        const auto in = inputFor(desk.nextNumber());
        // The quote is worked out from the retrieved rows before the clock starts, so the timed
        // part begins with the amounts at hand.
        const auto quote = tableservice::quoteOfShown("T1", lines, bills);
        state.ResumeTiming();
        std::string error;
        rt::sql::UnitOfWork unit(desk.tx);
        // If a statement fails, the commit is not tried and the loop stops with the error text.
        if (!tableservice::runClosingStatements(desk.tx, in, quote, &error) || unit.commit() != 0)
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_CheckoutClosing)->Unit(benchmark::kMicrosecond);

// The same statements with the same values, run one after the other on the transaction.
void BM_CheckoutStatementsBare(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) {
        state.PauseTiming();
        desk.openBill();
        struct Line {
            rt::Value item, price, qty, total, start, op;
        };
        std::vector<Line> lines;
        rt::sql::Cursor c = desk.tx.open("select 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员 from bill_item order by id");
        while (c.next()) lines.push_back({c.get(0), c.get(1), c.get(2), c.get(3), c.get(4), c.get(5)});
        // The lines are now held in memory, so the cursor is closed before the statements below
        // delete the rows it was reading.
        c.close();
        const auto in = inputFor(desk.nextNumber());
        state.ResumeTiming();
        rt::sql::Transaction& tx = desk.tx;
        rt::sql::UnitOfWork unit(tx);
        rt::Value openTime;
        tx.selectInto("select 开台时间 from bill where 主单餐台 = ?", {&openTime}, {rt::Value("T1")});
        // Eight values are the same for every pass or copied from the line, and the closing adds
        // its number, time and payment type: 50 inserts, the largest group of statements here.
        for (const Line& l : lines)
            tx.execute("insert into bill_history (单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员, 结账时间, "
                       "结账操作员, 结账方式) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {rt::Value(in.number), rt::Value("T1"), l.item, l.price, l.qty, l.total, l.start, l.op,
                        rt::Value(in.time), rt::Value("admin"), rt::Value("现金")});
        tx.execute("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 备注, 结账方式, 开台时间, "
                   "餐台编号, 挂帐单位) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {rt::Value(in.number), rt::Value(in.due), rt::Value(in.received), rt::Value(in.paid),
                    rt::Value(in.change), rt::Value("admin"), rt::Value(in.time), rt::Value(""), rt::Value("现金"),
                    openTime, rt::Value("T1"), rt::Value("")});
        // Has to run while the bill still exists, because its condition looks the bill up.
        tx.execute("update dining_table set 餐台状态 = '可供' where 餐台编号 = ? and exists (select 1 from bill "
                   "where 主单餐台 = ? and (主单餐台 = ? or 餐台类型 = ?))",
                   {rt::Value("T1"), rt::Value("T1"), rt::Value("T1"), rt::Value("T1")});
        // Finds further tables through bill_item, so it must come before the deletes.
        tx.execute("update table_service set 结束时间 = ? where 结束时间 is null and (餐台编号 = ? or 餐台编号 = ? or "
                   "餐台编号 in (select 餐台编号 from bill_item where 餐台类型 = ?))",
                   {rt::Value(in.time), rt::Value("T1"), rt::Value("T1"), rt::Value("T1")});
        tx.execute("delete from bill_item where 餐台类型 = ? or 餐台编号 = ?", {rt::Value("T1"), rt::Value("T1")});
        // Names the same rows as the delete before it and so finds none left; it is kept because
        // the closing's statements are repeated one for one.
        tx.execute("delete from bill_item where 餐台编号 = ? or 餐台类型 = ?", {rt::Value("T1"), rt::Value("T1")});
        tx.execute("delete from bill where 主单餐台 = ? or 餐台类型 = ?", {rt::Value("T1"), rt::Value("T1")});
        // Follows the delete from bill: an occupied table is freed when no bill names it any more,
        // and before the delete T1 would still be named.
        tx.execute("update dining_table set 餐台状态 = '可供' where 餐台编号 = ? or (餐台状态 = '占用' and 餐台编号 not in "
                   "(select 主单餐台 from bill))",
                   {rt::Value("T1")});
        if (unit.commit() != 0) state.SkipWithError(tx.SQLErrText.c_str());
    }
}
BENCHMARK(BM_CheckoutStatementsBare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
