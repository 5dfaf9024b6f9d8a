// A restore raced by a second program: this test program restores (the program's own restore on its own
// connection) while a second program, started afresh, connects at a random moment after the restore began
// and tops a card up 60 times, one unit of work each. Whenever the second program connects, every top-up it
// was told is stored is in the restored database (it connected after) or in the kept copy of the database
// replaced (before); a restore that replaced the database says so; the record rules hold in both.
//
// MD_RESTORE_STRESS_RUNS sets the number of runs (tests/scripts/restore_stress.sh runs many more),
// MD_RESTORE_STRESS_SEED the offsets' seed.
#include "sa_fixture.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <ctime>
#include <sstream>
#include <thread>

#include "card/card_account.h"
#include "database/invariants.h"
#include "runtime/sql/unit_of_work.h"
#include "sysadmin/database_files.h"

namespace satest {
namespace restore_stress {

constexpr int kTopUps = 60;
constexpr const char* kCard = "S0001";
constexpr const char* kMarker = "恢复的标记";

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The first column of the first row, through a read-only connection of its own (nothing written, no log made).
long long number(const std::string& path, const std::string& sql) {
    sqlite3* h = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 5000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return n;
}

// The machine's monotonic clock, the same in every process.
long long monotonicNs() {
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

class RestoreStressTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        exec("insert into member_card (会员卡号, 会员姓名, 卡状态, 卡余额) values (?, '压力', '启用', 0)", {rt::Value(kCard)});
        // Enough rows that the restore takes a while: the second program has time to meet it at every step.
        exec("insert into room_type values ('01', '大厅')");
        exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
             "insert into dining_table (餐台编号, 包厢类型, 餐台名称) select 'T' || i, '大厅', printf('%0200d', i) from n");
        std::string error;
        ASSERT_TRUE(sysadmin::backupDatabase(*tx, (dir / "template.db").string(), {}, &error)) << error;
        exec("insert into dining_table (餐台编号, 包厢类型) values (?, '大厅')", {rt::Value(kMarker)});
        // The file restored differs from the database in the very pages the second program writes (the cards
        // and their log): a page of one written into the other is a broken database, not a quiet difference.
        exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
             "insert into member_card (会员卡号, 会员姓名, 卡状态, 卡余额) select printf('R%04d', i), '恢复', '启用', 0 from n");
        ASSERT_TRUE(sysadmin::backupDatabase(*tx, (dir / "source.db").string(), {}, &error)) << error;
    }
};

struct StressRun {
    int offsetMs = 0;
    bool restored = false;
    bool replaced = false;
    bool connected = false;
    std::string error;
    std::map<int, long long> stored;  // the top-ups the second program was told are stored, and when
    int lost = 0;
    bool committedAfter = false;  // the second program's top-ups are in the restored database
    std::string broken;
};

// One race: a fresh database in `folder`, the second program started and told to go at the restore's step
// `goAt` (its first report of that step), `offsetMs` later connecting and topping up. With `waitForOpen` the
// restore goes on only once the second program holds the database file open (or has ended), so the second
// program has the file in hand at exactly that step, whatever it then waits for.
StressRun race(const fs::path& dir, const fs::path& folder, int offsetMs, const std::string& goAt, bool waitForOpen) {
    StressRun run;
    run.offsetMs = offsetMs;
    fs::create_directories(folder);
    const std::string live = (folder / "mealdesk.db").string();
    fs::copy_file(dir / "template.db", live);
    const fs::path liveFile = fs::canonical(live);
    rt::sql::Transaction a;
    a.Database = live;
    if (a.connect() != 0) {
        run.broken = "no connection: " + a.SQLErrText;
        return run;
    }

    int ready[2], go[2], report[2];
    if (pipe(ready) != 0 || pipe(go) != 0 || pipe(report) != 0) {
        run.broken = "no pipes";
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("MD_STRESS_DB", live.c_str(), 1);
        setenv("MD_STRESS_PIPES",
               (std::to_string(ready[1]) + " " + std::to_string(go[0]) + " " + std::to_string(report[1])).c_str(), 1);
        setenv("MD_STRESS_OFFSET", std::to_string(offsetMs).c_str(), 1);
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {  // the child test's own lines
            dup2(null, 1);
            dup2(null, 2);
        }
        execl("/proc/self/exe", "test_sysadmin", "--gtest_filter=RestoreStressSecondProgram.TopsUp", nullptr);
        _exit(127);
    }
    close(ready[1]);
    close(go[0]);
    close(report[1]);
    char c = 0;
    if (pid < 0 || read(ready[0], &c, 1) != 1) run.broken = "no second program";
    int status = 0;
    bool ended = false;
    // Whether the second program holds the database file open (through any descriptor), or has ended.
    const auto holdsTheDatabase = [&] {
        if (waitpid(pid, &status, WNOHANG) == pid) ended = true;
        if (ended) return true;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
            std::error_code e2;
            if (fs::read_symlink(e.path(), e2) == liveFile) return true;
        }
        return false;
    };
    std::string kept;
    long long taken = 0;  // by when the restore held the database alone (its copy of it kept)
    bool told = false;
    run.restored = sysadmin::restoreDatabase(a, (dir / "source.db").string(), &kept, &run.error, [&](const char* step) {
        if (!told && goAt == step) {
            told = true;
            (void)!write(go[1], &c, 1);
            for (int waited = 0; waitForOpen && waited < 5000 && !holdsTheDatabase(); ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (std::string(step) == "kept") taken = monotonicNs();
    });
    if (!told) (void)!write(go[1], &c, 1);  // a restore refused before the step: the second program still runs
    // What the second program says: "c" once connected, then the number of each top-up stored.
    std::string said;
    char buf[256];
    for (ssize_t got; (got = read(report[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(got));
    if (!ended) waitpid(pid, &status, 0);
    close(ready[0]);
    close(go[1]);
    close(report[0]);
    a.disconnect();
    std::istringstream words(said);
    for (std::string w; words >> w;) {
        if (w == "c") run.connected = true;
        else if (const auto colon = w.find(':'); colon != std::string::npos)
            run.stored[std::atoi(w.c_str())] = std::atoll(w.c_str() + colon + 1);
    }

    run.replaced = number(live, std::string("select count(*) from dining_table where 餐台编号 = '") + kMarker + "'") == 1;
    // Every copy the restore kept, whatever it reported.
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("mealdesk-", 0) == 0) copies.push_back(e.path().string());
    for (const auto& [i, when] : run.stored) {
        // A top-up of i + 1 yuan, stored as 10^-4 units: in the database, or stored before the restore
        // took the database and so in the copy kept of it. One stored after that in a kept copy only
        // went into a file that was no longer the database.
        const std::string sql = "select count(*) from card_operation_log where 操作金额 = " + std::to_string((i + 1) * 10000LL) +
                                " and 操作员 = 'B'";
        bool found = number(live, sql) == 1;
        for (const auto& k : copies) found = found || (taken != 0 && when < taken && number(k, sql) == 1);
        if (!found) ++run.lost;
    }
    run.committedAfter =
        run.replaced && run.connected && number(live, "select count(*) from card_operation_log where 操作员 = 'B'") > 0;
    if (std::string why = sysadmin::checkDatabaseFile(live); !why.empty()) run.broken = why;
    else if (const auto b = db::brokenInvariants(live); !b.empty()) run.broken = db::describe(b);
    for (const auto& k : copies)
        if (const auto b = db::brokenInvariants(k); !b.empty()) run.broken += db::describe(b);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return run;
}

// The runs' totals, and a line for each run that lost a commit, reported wrongly or broke a rule.
struct Tally {
    int runs = 0, restored = 0, refused = 0, lostRuns = 0, wrongReports = 0, brokenRuns = 0, connectedAfter = 0;
    void add(const StressRun& run, const std::string& name) {
        ++runs;
        (run.restored ? restored : refused) += 1;
        connectedAfter += run.committedAfter;
        const bool wrongReport = run.replaced != run.restored;
        lostRuns += run.lost > 0;
        wrongReports += wrongReport;
        brokenRuns += !run.broken.empty();
        if (run.lost > 0 || wrongReport || !run.broken.empty())
            std::printf("%s: restore %s%s; %zu top-ups stored, %d lost; database %s%s\n", name.c_str(),
                        run.restored ? "done" : "refused: ", run.error.c_str(), run.stored.size(), run.lost,
                        run.replaced ? "replaced" : "not replaced",
                        run.broken.empty() ? "" : ("; broken: " + run.broken).c_str());
    }
    std::string totals() const {
        return std::to_string(runs) + " runs, " + std::to_string(restored) + " restored, " + std::to_string(refused) +
               " refused, " + std::to_string(connectedAfter) +
               " with the second program's commits in the restored database; " + std::to_string(lostRuns) +
               " lost commits, " + std::to_string(wrongReports) + " wrong reports, " + std::to_string(brokenRuns) +
               " broken";
    }
};

TEST_F(RestoreStressTest, ASecondProgramConnectingAtAnyMomentLosesNoCommit) {
    const int runs = envNumber("MD_RESTORE_STRESS_RUNS", 40);
    const unsigned seed = static_cast<unsigned>(envNumber("MD_RESTORE_STRESS_SEED", static_cast<int>(std::random_device{}())));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> offset(0, 150);
    Tally tally;
    for (int n = 0; n < runs; ++n) {
        // The restore starts on the database once the chosen file is copied and checked, as the window has it
        // before its question: the second program's clock starts there.
        const int ms = offset(rng);
        tally.add(race(dir, dir / ("run" + std::to_string(n)), ms, "checked", false),
                  "run " + std::to_string(n) + " (offset " + std::to_string(ms) + " ms)");
    }
    std::printf("restore stress (seed %u): %s\n", seed, tally.totals().c_str());
    EXPECT_EQ(tally.lostRuns, 0);
    EXPECT_EQ(tally.wrongReports, 0);
    EXPECT_EQ(tally.brokenRuns, 0);
}

// The same race without chance: the second program opens the database at each step the restore reports, the
// restore going on only once it holds the file, then connects (waiting for the database as long as it is
// taken) and tops up. Whichever step, no commit it was told of is lost.
TEST_F(RestoreStressTest, ASecondProgramOpeningTheDatabaseAtEachStepLosesNoCommit) {
    Tally tally;
    for (const char* step : {"checked", "disconnected", "kept", "writing", "replaced"}) {
        const StressRun run = race(dir, dir / (std::string("at_") + step), 0, step, true);
        tally.add(run, std::string("opened at \"") + step + "\"");
        EXPECT_EQ(run.lost, 0) << "opened at " << step;
    }
    std::printf("restore at each step: %s\n", tally.totals().c_str());
    EXPECT_EQ(tally.wrongReports, 0);
    EXPECT_EQ(tally.brokenRuns, 0);
}

// The second program of the test above (run only when started by it): waits for the word, lets the offset
// pass, connects as the program does and tops the card up 60 times, saying each top-up it was told is stored.
TEST(RestoreStressSecondProgram, TopsUp) {
    const char* db = std::getenv("MD_STRESS_DB");
    const char* pipes = std::getenv("MD_STRESS_PIPES");
    if (!db || !pipes) GTEST_SKIP() << "started by ASecondProgramConnectingAtAnyMomentLosesNoCommit";
    int ready = -1, go = -1, report = -1;
    ASSERT_EQ(std::sscanf(pipes, "%d %d %d", &ready, &go, &report), 3);
    const int offsetMs = envNumber("MD_STRESS_OFFSET", 0);
    char c = 'r';
    ASSERT_EQ(write(ready, &c, 1), 1);
    ASSERT_EQ(read(go, &c, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(offsetMs));
    rt::sql::Transaction other;
    other.Database = db;
    if (other.connect() != 0) return;  // no connection: nothing is stored, nothing said
    corefun::setSQLCA(&other);
    corefun::globals().gs_operator_name = "B";
    auto say = [&](const std::string& w) { (void)!write(report, (w + " ").data(), w.size() + 1); };
    say("c");
    for (int i = 0; i < kTopUps; ++i) {
        rt::sql::UnitOfWork unit(other);
        if (!unit.ok()) continue;
        if (card::changeCardMoney(other, card::kLogTopUp, kCard, rt::Decimal(i + 1), +1) != card::Charge::Done) continue;
        if (unit.commit() == 0) say(std::to_string(i) + ":" + std::to_string(monotonicNs()));
    }
    corefun::setSQLCA(nullptr);
}

}  // namespace restore_stress
}  // namespace satest
