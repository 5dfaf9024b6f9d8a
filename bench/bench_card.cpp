// Member cards over 100,000 cards and a year of card history: the card check by number against its bare
// indexed queries (at most 1.5x), and settling a 20-line member consumption through the windows against
// its statements run bare (at most 2x; the commit's fsync in both).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "card/card_account.h"
#include "card/card_registration.h"
#include "card/w_out.h"
#include "card/w_out_sk.h"
#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sql/password.h"
#include "runtime/sys/format.h"

namespace fs = std::filesystem;

namespace {

// Both settlement benchmarks take their card index modulo this number, so long runs wrap round to
// the first cards again.
constexpr int kCards = 100000;
// Serves as the number of goods and as the lines of one settlement, so line l can sell goods G0 to
// G19, each once.
constexpr int kLines = 20;

// Gives card i its number, always eight characters for the indexes used here: 0 becomes 10000000
// and 99999 becomes 10099999.
std::string cardNo(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%08d", 10000000 + i);
    return b;
}

// The database, built once per run: the cards, a year of top-ups and withdrawals, a year of purchases.
struct Cards {
    fs::path dir;
    rt::sql::Transaction tx;

    Cards() {
        // A fixed seed spreads the history over the same cards in every run, so timings from
        // different runs compare. The directory name below uses a random number instead, to keep
        // runs apart on disk.
        std::mt19937_64 rng(20250101);
        dir = fs::temp_directory_path() / ("md_bench_card_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        std::string error;
        if (!db::createDatabase((dir / "mealdesk.db").string(), false, &error)) throw std::runtime_error(error);
        tx.Database = (dir / "mealdesk.db").string();
        tx.connect();
        corefun::setSQLCA(&tx);
        corefun::globals().gs_operator_name = "admin";
        rt::sql::UnitOfWork unit(tx);
        tx.execute("update print_setting set \"打印小票\" = 'f'");
        // The level every card gets. Its 95 is where the bare settlement's amounts come from: 20
        // lines of 2 at 12.50 make 500, and 95 percent of that is 475.
        tx.execute("insert into card_level (\"编号\", \"会员卡级别\", \"折扣\") values ('01', '普通', ?)", {rt::Value(rt::Decimal(95))});
        // Each settlement takes 2 from the stock of every one of these goods, so a stock of
        // 1,000,000 lasts for 500,000 settlements.
        for (int g = 0; g < kLines; ++g)
            tx.execute("insert into goods (\"商品编号\", \"商品名称\", \"预售价\", \"商品数量\", \"折扣\") values (?, ?, ?, ?, ?)",
                       {rt::Value("G" + std::to_string(g)), rt::Value("商品" + std::to_string(g)), rt::Value(rt::Decimal::fromText("12.50")),
                        rt::Value(rt::Decimal(1000000)), rt::Value(rt::Decimal(1))});
        // Hashed once and stored on every card, so filling 100,000 cards does not pay for 100,000
        // hashes. The settlements must give this same password, 123.
        const std::string password = rt::hashPassword("123");
        // A balance of 1,000,000 covers more than 2,000 settlements of 475 on one card, so the
        // wrap to used cards does not run into the balance condition.
        for (int i = 0; i < kCards; ++i)
            tx.execute("insert into member_card (\"会员卡号\", \"会员姓名\", \"卡类型\", \"卡状态\", \"卡余额\", \"卡积分\", "
                       "\"卡密码\", \"会员卡级别\") values (?, ?, '储值卡', '启用', ?, 0, ?, '01')",
                       {rt::Value(cardNo(i)), rt::Value("会员" + std::to_string(i)), rt::Value(rt::Decimal(1000000)),
                        rt::Value(password)});
        // A year: 300 money lines and 150 purchases of 3 lines a day.
        for (int day = 0; day < 365; ++day) {
            // Noon of each day, from 1 January to 31 December 2025.
            const rt::DateTime when = rt::DateTime{rt::Date{2025, 1, 1}, rt::Time{12, 0, 0}}.addSeconds(day * 86400LL);
            // Every third line is a withdrawal and the rest are top-ups: 100 and 200 a day,
            // 109,500 rows over the year.
            for (int k = 0; k < 300; ++k)
                tx.execute("insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作金额\", \"操作时间\", \"操作员\") "
                           "values (?, ?, ?, ?, 'admin')",
                           {rt::Value(cardNo(static_cast<int>(rng() % kCards))), rt::Value(k % 3 ? "充值" : "取款"),
                            rt::Value(rt::Decimal(100)), rt::Value(when)});
            for (int k = 0; k < 150; ++k) {
                // Leaving 1000 numbers to each day keeps ids distinct while a day has fewer
                // purchases than that: day 2, purchase 5 gives 25100000002005. The lines append
                // one digit to this id, and their three amounts of 10 add up to the header's 30.
                const std::string id = "25" + std::to_string(100000000000LL + day * 1000 + k);
                tx.execute("insert into member_consumption (id, bianhao, name, riqi, io, jine, zk, zk_jine) values (?, ?, '', ?, 't', ?, 100, 0)",
                           {rt::Value(id), rt::Value(cardNo(static_cast<int>(rng() % kCards))), rt::Value(when), rt::Value(rt::Decimal(30))});
                for (int l = 0; l < 3; ++l)
                    tx.execute("insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io) "
                               "values (?, ?, 'G1', '商品1', ?, 1, 100, ?, ?, 't')",
                               {rt::Value(id + std::to_string(l)), rt::Value(id), rt::Value(rt::Decimal(10)),
                                rt::Value(rt::Decimal(10)), rt::Value(rt::Decimal(10))});
            }
        }
        unit.commit();
    }
    // The global pointer is cleared first, then the connection closed, then the files deleted. The
    // error_code form of remove_all does not throw, as an exception leaving a destructor would end
    // the program.
    ~Cards() {
        corefun::setSQLCA(nullptr);
        tx.disconnect();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Cards& cards() {
    static Cards c;
    return c;
}

void BM_CardCheckByNumber(benchmark::State& state) {
    Cards& c = cards();
    // The bare benchmark starts from the same seed, so both look up the same cards in the same
    // order.
    std::mt19937 rng(7);
    for (auto _ : state) {
        std::string st;
        // Every card was stored as 启用, the one state allowed here, so any answer but Passed means
        // that the data or the check has changed and the timing would be worthless.
        if (card::checkCard(c.tx, cardNo(static_cast<int>(rng() % kCards)), {"启用"}, &st) != card::CardCheck::Passed)
            state.SkipWithError("card refused");
    }
}
BENCHMARK(BM_CardCheckByNumber)->Unit(benchmark::kMicrosecond);

// The card check's three indexed reads, bare.
void BM_CardCheckByNumberBare(benchmark::State& state) {
    Cards& c = cards();
    std::mt19937 rng(7);
    for (auto _ : state) {
        // The card number is made inside the timed loop, as in the benchmark above, so its cost
        // falls on both sides.
        const rt::Value no(cardNo(static_cast<int>(rng() % kCards)));
        rt::Value length = rt::Value(std::string()), count = rt::Value(0LL), st = rt::Value::null(rt::Kind::String);
        c.tx.selectInto("select \"卡号位数\" from card_setting limit 1", {&length});
        c.tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count}, {no});
        c.tx.selectInto("select \"卡状态\" from member_card where \"会员卡号\" = ?", {&st}, {no});
        benchmark::DoNotOptimize(st);
    }
}
BENCHMARK(BM_CardCheckByNumberBare)->Unit(benchmark::kMicrosecond);

// The application must stay declared before the driver, which is built on a reference to it:
// members are constructed in declaration order and destroyed in reverse.
struct Desk {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    Desk() {
        card::registerCardClasses();
        // Failures passed to the handler are dropped; the benchmark judges the outcome itself.
        driver.setFailureHandler([](const std::string&) {});
    }
};

// Settling through the check-out dialog: the 20 lines entered with the timer paused, then the click.
void BM_ConsumptionSettlement(benchmark::State& state) {
    // Comes before any window is opened, since the first call builds the database and sets the
    // global transaction.
    Cards& c = cards();
    Desk desk;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto out = rt::open<card::w_out>("w_out");
        rt::user::type(*out->sle_1, cardNo(n++ % kCards));
        rt::user::key(*out->sle_1, rt::KeyEnter);
        for (int l = 0; l < kLines; ++l) {
            // The first line goes into the row already there; each later one is reached by a Down
            // key first.
            if (l > 0) rt::user::key(*out->dw_1, rt::KeyDown);
            out->dw_1->SetColumn("bianhao");
            out->dw_1->SetText("G" + std::to_string(l));
            rt::user::key(*out->dw_1, rt::KeyEnter);
            out->dw_1->SetColumn("shu");
            out->dw_1->SetText("2");
            // The event is raised by hand with the row, the column name and the new text, as an
            // edit in the quantity cell would carry them.
            out->dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(out->dw_1->GetRow()), rt::Value("shu"), rt::Value("2")});
        }
        rt::user::click(*out->cb_2);
        // The dialog is taken to be the last open window, so nothing else may be opened between
        // the click on cb_2 and this line.
        auto* sk = dynamic_cast<card::w_out_sk*>(desk.application.openWindows().back().get());
        rt::user::type(*sk->sle_car_pass, "123");
        state.ResumeTiming();
        rt::user::click(*sk->cb_2);
        state.PauseTiming();
        if (sk->isValid()) state.SkipWithError("not settled");
        rt::close(*out);
        // The timer must be running when the loop comes round, because the next pass, or the
        // loop's end, stops it again.
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(c.tx.SQLCode);
}
BENCHMARK(BM_ConsumptionSettlement)->Unit(benchmark::kMicrosecond);

// The settlement's statements with their values at hand: the password read and check, the 20 lines, the
// header, the charge, the points rules read once, the points and their line in the points log, the stock of
// each line, the commit.
void BM_ConsumptionSettlementBare(benchmark::State& state) {
    Cards& c = cards();
    rt::sql::Transaction& tx = c.tx;
    // Starts halfway through the cards, while the window benchmark starts at card 0, so the two
    // charge different cards for their first 50,000 settlements.
    int n = 50000;
    long long serial = 0;
    for (auto _ : state) {
        const std::string no = cardNo(n++ % kCards);
        const std::string id = "99" + std::to_string(100000000000LL + ++serial * 100);
        rt::Value stored = rt::Value::null(rt::Kind::String), count = rt::Value(0LL);
        tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count}, {rt::Value(no)});
        tx.selectInto("select \"卡密码\" from member_card where \"会员卡号\" = ?", {&stored}, {rt::Value(no)});
        if (!rt::verifyPassword("123", stored)) state.SkipWithError("password");
        // Opened after the password check, so the two reads above stay outside the unit and
        // everything from here to the commit is written together.
        rt::sql::UnitOfWork unit(tx);
        for (int l = 0; l < kLines; ++l)
            tx.execute("insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io, 操作员) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 't', 'admin')",
                       {rt::Value(id + std::to_string(10 + l)), rt::Value(id), rt::Value("G" + std::to_string(l)),
                        rt::Value("商品" + std::to_string(l)), rt::Value(rt::Decimal::fromText("12.50")), rt::Value(rt::Decimal(2)),
                        rt::Value(rt::Decimal(100)), rt::Value(rt::Decimal(25)), rt::Value(rt::Decimal::fromText("12.50"))});
        tx.execute("insert into member_consumption (id, bianhao, name, riqi, io, jine, zk, zk_jine, bj, 操作员) "
                   "values (?, ?, ?, ?, 't', ?, ?, ?, '', 'admin')",
                   {rt::Value(id), rt::Value(no), rt::Value("会员"), rt::Value(rt::DateTime::now()), rt::Value(rt::Decimal(475)),
                    rt::Value(rt::Decimal(95)), rt::Value(rt::Decimal(25))});
        for (int l = 0; l < kLines; ++l) {
            rt::Value per = rt::Value::null(rt::Kind::Decimal);
            tx.selectInto("select \"兑换积分\" from goods_points where \"id\" = ?", {&per}, {rt::Value("G" + std::to_string(l))});
        }
        // Balance test and charge are one statement, so no other write can come between them. A
        // card with less than 475, or in a state other than 启用 or null, matches no row and keeps
        // its balance.
        tx.execute("update member_card set \"卡余额\" = \"卡余额\" - ?, \"累计消费金额\" = coalesce(\"累计消费金额\", 0) + ? "
                   "where \"会员卡号\" = ? and \"卡余额\" >= ? and (\"卡状态\" = '启用' or \"卡状态\" is null)",
                   {rt::Value(rt::Decimal(475)), rt::Value(rt::Decimal(475)), rt::Value(no), rt::Value(rt::Decimal(475))});
        rt::Value sw = rt::Value::null(rt::Kind::String), least = rt::Value::null(rt::Kind::Decimal), basis = sw;
        tx.selectInto("select \"switch_1\", \"amount_1\", \"basis\" from points_setting limit 1", {&sw, &least, &basis});
        // A sum with null is null in SQL, so coalesce lets a card without points start from 0.
        tx.execute("update member_card set \"卡积分\" = coalesce(\"卡积分\", 0) + ? where \"会员卡号\" = ?",
                   {rt::Value(rt::Decimal(48)), rt::Value(no)});
        tx.execute("insert into card_points_log (\"会员卡号\", \"来源\", \"积分\", \"单号\", \"操作时间\", \"操作员\") "
                   "values (?, '消费', ?, ?, getdate(), 'admin')",
                   {rt::Value(no), rt::Value(rt::Decimal(48)), rt::Value(id)});
        for (int l = 0; l < kLines; ++l)
            tx.execute("update goods set \"商品数量\" = coalesce(\"商品数量\", 0) - ? where \"商品编号\" = ?",
                       {rt::Value(rt::Decimal(2)), rt::Value("G" + std::to_string(l))});
        // The commit is inside the timed part, so its wait for the disk counts here as it does in
        // the window benchmark.
        if (unit.commit() != 0) state.SkipWithError(tx.SQLErrText.c_str());
    }
}
BENCHMARK(BM_ConsumptionSettlementBare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
