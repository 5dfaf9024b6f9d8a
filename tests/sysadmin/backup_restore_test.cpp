// Backup and restore of the database file: the online copy with its progress, the round trip, the files a
// restore refuses with nothing changed, and a process killed at each step of a restore leaving a whole
// database behind.
#include "sa_fixture.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "database/invariants.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/files.h"
#include "sysadmin/database_files.h"
#include "sysadmin/w_data_backup_asa.h"
#include "sysadmin/w_data_w_restore_asa.h"

namespace satest {
namespace {

class BackupRestoreTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        exec("insert into room_type values ('01', '大厅')");
        for (int i = 1; i <= 300; ++i)
            exec("insert into dining_table (餐台编号, 包厢类型, 餐台名称) values (?, '大厅', ?)",
                 {rt::Value(std::to_string(i)), rt::Value(std::string(200, 'x'))});
    }
    std::vector<std::string> tables() { return dbchecks::rows(database(), "select 餐台编号 from dining_table order by 1"); }
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string backupTo(const std::string& name) {
        const std::string path = (dir / name).string();
        std::string error;
        EXPECT_TRUE(sysadmin::backupDatabase(*tx, path, {}, &error)) << error;
        return path;
    }
    std::size_t filesIn() {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    // A restore of `source` run by another process of ours that dies at step `stopAt`: nothing of ours runs
    // after it. The restoring program is the only one connected (a restore is refused beside another
    // connection), so the test's connection is closed meanwhile and opened again after. True when the process
    // died at that step and the test is connected again.
    bool restoreKilledAt(const std::string& source, const char* stopAt) {
        tx->disconnect();
        const pid_t pid = fork();
        if (pid == 0) {
            rt::sql::Transaction own;
            own.Database = database();
            if (own.connect() != 0) _exit(3);
            std::string kept, error;
            sysadmin::restoreDatabase(own, source, &kept, &error, [&](const char* step) {
                if (std::string(step) == stopAt) _exit(9);
            });
            _exit(4);
        }
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        const bool connected = tx->connect() == 0;
        return pid > 0 && connected && WIFEXITED(status) && WEXITSTATUS(status) == 9;
    }
};

TEST_F(BackupRestoreTest, BackupWindowCopiesWithProgressAndTheRestoreBringsTheRowsBack) {
    auto w = rt::open("w_data_backup_asa").cast<sysadmin::w_data_backup_asa>();
    EXPECT_EQ(w->sle_filename->text().rfind("禾川会员管理系统数据库备份", 0), 0u);
    const std::string target = (dir / "备份 一.db").string();
    rt::user::type(*w->sle_filename, target);
    driver.answer("ok");
    rt::user::click(*w->cb_ok);
    EXPECT_EQ(lastMessage()->text, "数据库备份成功。");
    EXPECT_EQ(w->st_progress->text().rfind("备份进度：100%", 0), 0u);
    EXPECT_GT(w->r_progress->width(), 0);
    EXPECT_EQ(sysadmin::checkDatabaseFile(target), "");
    EXPECT_FALSE(fs::exists(target + "-wal"));
    const auto before = tables();

    // the database changes after the backup; the restore brings the backed-up rows back
    exec("delete from dining_table where 餐台编号 > '2'");
    exec("insert into dining_table (餐台编号) values ('新')");
    auto r = rt::open("w_data_w_restore_asa").cast<sysadmin::w_data_w_restore_asa>();
    rt::user::type(*r->sle_filename, target);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*r->cb_ok);
    EXPECT_EQ(lastMessage()->text.rfind("数据库恢复成功。", 0), 0u) << lastMessage()->text;
    EXPECT_TRUE(tx->isConnected());
    EXPECT_EQ(tables(), before);
    rt::Value n = rt::Value(0L);
    EXPECT_EQ(tx->selectInto("select count(*) from dining_table", {&n}), 0);  // the program's own connection
    EXPECT_EQ(n.toLong(), 300);
    // the database replaced is kept beside it, dated
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("mealdesk-", 0) == 0) {
            ++kept;
            EXPECT_EQ(dbchecks::rows(e.path().string(), "select 餐台编号 from dining_table where 餐台编号 = '新'").size(), 1u);
        }
    EXPECT_EQ(kept, 1);
}

// The database's own files (the database, its -wal, -shm and -journal, by any name that reaches them) are
// neither a backup's target nor a restore's source: refused before anything is opened, the log in place.
TEST_F(BackupRestoreTest, TheDatabasesOwnFilesAreRefusedAsBackupAndRestore) {
    exec("insert into dining_table (餐台编号) values ('日志里')");  // a commit the write-ahead log holds
    struct stat logBefore {};
    ASSERT_EQ(::stat((database() + "-wal").c_str(), &logBefore), 0);
    fs::create_hard_link(database(), dir / "linked.db");
    fs::create_directory_symlink(dir, dir / "here");
    const std::vector<std::string> own = {database(), database() + "-wal", database() + "-shm", database() + "-journal",
                                          (dir / "linked.db").string(), (dir / "here" / "mealdesk.db-wal").string()};
    const std::size_t files = filesIn();
    for (const std::string& path : own) {
        SCOPED_TRACE(path);
        std::string kept, error;
        EXPECT_FALSE(sysadmin::backupDatabase(*tx, path, {}, &error));
        EXPECT_EQ(error, "备份文件不能是正在使用的数据库");
        EXPECT_FALSE(sysadmin::restoreDatabase(*tx, path, &kept, &error));
        EXPECT_EQ(error, "所选文件就是正在使用的数据库");
        EXPECT_EQ(filesIn(), files);
        // the window: typed, or picked in its file dialog (refused there, the typed name kept)
        auto w = rt::open("w_data_backup_asa").cast<sysadmin::w_data_backup_asa>();
        rt::user::type(*w->sle_filename, path);
        driver.answer("ok");
        rt::user::click(*w->cb_ok);
        EXPECT_EQ(lastMessage()->text, "对不起，数据库备份未成功。\r\n备份文件不能是正在使用的数据库");
        rt::user::type(*w->sle_filename, "mine.db");
        driver.answerFileSave(path);
        driver.answer("ok");
        rt::user::click(*w->cb_4);
        EXPECT_EQ(lastMessage()->text, rt::databaseFileRefusal(path));
        EXPECT_EQ(w->sle_filename->text(), "mine.db");
        rt::close(*w);
    }
    struct stat logAfter {};
    ASSERT_EQ(::stat((database() + "-wal").c_str(), &logAfter), 0);
    EXPECT_EQ(logAfter.st_ino, logBefore.st_ino);  // the live log was never replaced
    EXPECT_EQ(dbchecks::rows(database(), "select 餐台编号 from dining_table where 餐台编号 = '日志里'").size(), 1u);
}

// A backup's name may be as long as the file system allows: its temporary name beside it stays within it.
TEST_F(BackupRestoreTest, ABackupUnderTheLongestNameIsWritten) {
    const std::string target = (dir / (std::string(247, 'b') + ".db")).string();
    std::string error;
    EXPECT_TRUE(sysadmin::backupDatabase(*tx, target, {}, &error)) << error;
    EXPECT_EQ(sysadmin::checkDatabaseFile(target), "");
    std::string kept;
    EXPECT_TRUE(sysadmin::restoreDatabase(*tx, target, &kept, &error)) << error;
}

TEST_F(BackupRestoreTest, FilesThatAreNotOurWholeDatabaseAreRefusedWithNothingChanged) {
    const std::string good = backupTo("good.db");
    const std::string damaged = (dir / "damaged.db").string();
    {
        std::string b = bytes(good);
        for (std::size_t i = 4096 * 3; i < b.size() && i < 4096 * 3 + 3000; ++i) b[i] = static_cast<char>(0x5a);
        std::ofstream(damaged, std::ios::binary) << b;
    }
    const std::string text = (dir / "note.db").string();
    std::ofstream(text) << "这不是数据库\n";
    auto variant = [&](const char* name, const char* sql) {
        const std::string p = backupTo(name);
        sqlite3* h = nullptr;
        sqlite3_open(p.c_str(), &h);
        sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return p;
    };
    const std::string newer = variant("newer.db", "PRAGMA user_version = 99");
    const std::string other = variant("other.db", "PRAGMA application_id = 7");
    const std::string empty = (dir / "empty.db").string();
    {
        sqlite3* h = nullptr;
        sqlite3_open(empty.c_str(), &h);
        sqlite3_exec(h, "create table t(x)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    struct Case {
        std::string path;
        std::string why;
    };
    // a foreign file that merely has five of our table names
    const std::string foreign = (dir / "foreign.db").string();
    {
        sqlite3* h = nullptr;
        sqlite3_open(foreign.c_str(), &h);
        sqlite3_exec(h,
                     "create table app_user(x); create table dining_table(x); create table room_type(x); "
                     "create table bill(x); create table consumption_item(x)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const Case cases[] = {{damaged, "数据库文件已损坏"},
                          {foreign, "不是本系统的数据库"},
                          {text, "不是数据库文件"},
                          {newer, "数据库版本比本程序新,请先升级程序"},
                          {other, "不是本系统的数据库"},
                          {empty, "不是本系统的数据库"},
                          {database(), "所选文件就是正在使用的数据库"}};
    const std::string live = bytes(database());
    const std::size_t files = filesIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string kept, error;
        EXPECT_FALSE(sysadmin::restoreDatabase(*tx, c.path, &kept, &error));
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
        EXPECT_TRUE(tx->isConnected());
        EXPECT_EQ(filesIn(), files);  // no kept copy, no temporary file left
    }
    EXPECT_EQ(bytes(database()), live);
    // the window says why before it asks anything
    auto r = rt::open("w_data_w_restore_asa").cast<sysadmin::w_data_w_restore_asa>();
    rt::user::type(*r->sle_filename, newer);
    driver.answer("ok");
    rt::user::click(*r->cb_ok);
    EXPECT_EQ(lastMessage()->text, "对不起，数据库恢复未成功。\r\n数据库版本比本程序新,请先升级程序");
}

// A file made before the application id was written (id 0) is ours only with every table and column.
TEST_F(BackupRestoreTest, AnOlderFileWithoutTheIdIsJudgedByEveryTableAndColumn) {
    auto variant = [&](const char* name, const char* sql) {
        const std::string p = backupTo(name);
        sqlite3* h = nullptr;
        sqlite3_open(p.c_str(), &h);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
        return p;
    };
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {variant("old.db", "PRAGMA application_id = 0"), ""},
        {variant("old-no-table.db", "PRAGMA application_id = 0; drop table member_card"), "不是本系统的数据库"},
        {variant("old-no-column.db", "PRAGMA application_id = 0; alter table room_type rename column 餐厅类型 to 类型"),
         "不是本系统的数据库"},
        {variant("ours-no-table.db", "drop table member_card"), "不是本系统的数据库"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sysadmin::checkDatabaseFile(c.path), c.why);
    }
    std::string kept, error;
    EXPECT_TRUE(sysadmin::restoreDatabase(*tx, cases[0].path, &kept, &error)) << error;
}

// Every table and column is not enough: a copy without an index, a trigger or the view is refused too,
// with or without the application id.
TEST_F(BackupRestoreTest, ACopyWithoutItsIndexesTriggersOrViewIsRefused) {
    auto variant = [&](const char* name, const std::string& sql) {
        const std::string p = backupTo(name);
        sqlite3* h = nullptr;
        sqlite3_open(p.c_str(), &h);
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
        return p;
    };
    // Every index, trigger and view the schema makes, dropped: the tables and columns all stay.
    rt::Value drops = rt::Value(std::string());
    ASSERT_EQ(tx->selectInto("select group_concat('drop ' || type || ' \"' || name || '\"', '; ') from sqlite_master "
                             "where type in ('index', 'trigger', 'view') and sql is not null",
                             {&drops}),
              0);
    const std::string dropAll = drops.toString();
    const std::string incomplete = "数据库结构不完整(缺少索引、触发器或视图)";
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {variant("bare.db", dropAll), incomplete},
        {variant("bare-old.db", "PRAGMA application_id = 0; " + dropAll), incomplete},
        {variant("no-index.db", "drop index checkout_time"), incomplete},
        {variant("no-view.db", "drop view bill_no_sequence"), incomplete},
        {variant("no-trigger.db", "drop trigger redemption_goods_points_add"), incomplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sysadmin::checkDatabaseFile(c.path), c.why);
    }
    const std::string live = bytes(database());
    std::string kept, error;
    EXPECT_FALSE(sysadmin::restoreDatabase(*tx, cases[0].path, &kept, &error));
    EXPECT_EQ(error, incomplete);
    EXPECT_EQ(bytes(database()), live);
}

// A copy taken with its write-ahead log beside it: the restore brings back what the log holds too.
TEST_F(BackupRestoreTest, ACopyWithItsLogRestoresTheRowsInTheLog) {
    const std::string source = backupTo("source.db");
    const std::string copied = (dir / "copied.db").string();
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                           "insert into dining_table (餐台编号) values ('日志')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(fs::exists(source + "-wal"));
    fs::copy_file(source, copied);
    fs::copy_file(source + "-wal", copied + "-wal");
    sqlite3_close(h);
    exec("delete from dining_table where 餐台编号 > '2'");

    std::string kept, error;
    ASSERT_TRUE(sysadmin::restoreDatabase(*tx, copied, &kept, &error)) << error;
    EXPECT_EQ(dbchecks::rows(database(), "select 餐台编号 from dining_table where 餐台编号 = '日志'").size(), 1u);
    EXPECT_EQ(tables().size(), 301u);
}

// Another program connected to the database (this test program started afresh): the restore is refused while
// it is open, nothing is kept or replaced, and every commit that program makes afterwards is in the file.
TEST_F(BackupRestoreTest, ARestoreIsRefusedWhileAnotherProgramHasTheDatabaseOpen) {
    const std::string source = backupTo("source.db");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("MD_SECOND_PROGRAM_DB", database().c_str(), 1);
        setenv("MD_SECOND_PROGRAM_PIPES", (std::to_string(ready[1]) + " " + std::to_string(go[0])).c_str(), 1);
        execl("/proc/self/exe", "test_sysadmin", "--gtest_filter=SecondProgram.HoldsTheDatabaseThenWrites", nullptr);
        _exit(127);
    }
    close(ready[1]);
    close(go[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const std::size_t files = filesIn();
    std::string kept, error;
    EXPECT_FALSE(sysadmin::restoreDatabase(*tx, source, &kept, &error));
    EXPECT_EQ(error, "数据库正被其他程序使用,请关闭其他程序后再恢复");
    EXPECT_TRUE(tx->isConnected());
    EXPECT_EQ(filesIn(), files);  // nothing kept, nothing left over
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dbchecks::rows(database(), "select 餐台编号 from dining_table where 餐台编号 like 'p%'").size(), 200u);
    rt::Value n = rt::Value(0L);
    EXPECT_EQ(tx->selectInto("select count(*) from dining_table", {&n}), 0);
    EXPECT_EQ(n.toLong(), 500);
    // alone again, the restore goes ahead
    EXPECT_TRUE(sysadmin::restoreDatabase(*tx, source, &kept, &error)) << error;
    EXPECT_EQ(tables().size(), 300u);
    // The database replaced stays whole under its dated name, the other program's commits in it, and apart
    // from the restored one.
    EXPECT_EQ(sysadmin::checkDatabaseFile(kept), "");
    EXPECT_EQ(dbchecks::value(kept, "select count(*) from dining_table").toLong(), 500);
    exec("insert into dining_table (餐台编号) values ('新')");
    EXPECT_EQ(dbchecks::value(kept, "select count(*) from dining_table").toLong(), 500);
}

// The second program of the test above (run only when started by it): connects and reads, says so, waits for
// the word, then commits 200 rows one by one.
TEST(SecondProgram, HoldsTheDatabaseThenWrites) {
    const char* db = std::getenv("MD_SECOND_PROGRAM_DB");
    const char* pipes = std::getenv("MD_SECOND_PROGRAM_PIPES");
    if (!db || !pipes) GTEST_SKIP() << "started by ARestoreIsRefusedWhileAnotherProgramHasTheDatabaseOpen";
    int ready = -1, go = -1;
    ASSERT_EQ(std::sscanf(pipes, "%d %d", &ready, &go), 2);
    rt::sql::Transaction other;
    other.Database = db;
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText;
    rt::Value n = rt::Value(0L);
    ASSERT_EQ(other.selectInto("select count(*) from dining_table", {&n}), 0);
    char c = 'r';
    ASSERT_EQ(write(ready, &c, 1), 1);
    ASSERT_EQ(read(go, &c, 1), 1);
    for (int i = 0; i < 200; ++i) {
        rt::sql::UnitOfWork unit(other);
        ASSERT_TRUE(unit.ok());
        ASSERT_EQ(other.execute("insert into dining_table (餐台编号) values (?)", {rt::Value("p" + std::to_string(i))}), 0);
        ASSERT_EQ(unit.commit(), 0);
    }
}

TEST_F(BackupRestoreTest, AProcessKilledDuringARestoreLeavesAWholeDatabase) {
    // Pages enough that the restore writes them in several steps: a kill between two finds half of them written.
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
         "insert into dining_table (餐台编号, 包厢类型, 餐台名称) select 'B' || i, '大厅', printf('%0250d', i) from n");
    const std::string source = backupTo("source.db");
    exec("delete from dining_table where 餐台编号 like 'B%'");
    exec("delete from dining_table where 餐台编号 > '5'");
    exec("insert into dining_table (餐台编号) values ('旧')");
    const auto oldRows = tables();
    const std::vector<std::string> restored = dbchecks::rows(source, "select 餐台编号 from dining_table order by 1");
    for (const char* stopAt : {"checked", "disconnected", "kept", "writing", "replaced"}) {
        SCOPED_TRACE(stopAt);
        ASSERT_TRUE(restoreKilledAt(source, stopAt));
        EXPECT_EQ(sysadmin::checkDatabaseFile(database()), "");
        const auto now = tables();
        EXPECT_TRUE(now == oldRows || now == restored) << now.size();
        EXPECT_EQ(db::brokenInvariants(database()).size(), 0u);
        // Killed once the new pages were committed: the restored database; before: the old one, whole.
        EXPECT_EQ(now, std::string(stopAt) == "replaced" ? restored : oldRows);
        // back to the old state for the next round
        if (now != oldRows) {
            tx->reconnect();
            exec("delete from dining_table where 餐台编号 > '5'");
            exec("insert into dining_table (餐台编号) values ('旧')");
        }
    }
}

// A restore that cannot write what it must (here: no file may grow past half the database, as on a full
// disk) replaces nothing: the old database is kept whole and connected, and no copy or temporary file of
// the run is left. The old database is far larger than the file restored, so the new pages fit and the
// kept copy of the old database is what fails: the commit waits for it and rolls back.
TEST_F(BackupRestoreTest, ARestoreThatCannotKeepTheOldDatabaseReplacesNothing) {
    const std::string source = backupTo("source.db");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
         "insert into dining_table (餐台编号, 包厢类型, 餐台名称) select 'B' || i, '大厅', printf('%0250d', i) from n");
    const auto oldRows = tables();
    const auto before = filesIn();
    const auto limit = static_cast<rlim_t>(fs::file_size(database()) / 2);
    ASSERT_GT(limit, 2 * fs::file_size(source));
    tx->disconnect();
    const std::string said = (dir / "said.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int code = [&] {
            rt::sql::Transaction own;
            own.Database = database();
            if (own.connect() != 0) return 3;
            sysadmin::RestoreSource copy(own, source);
            if (!copy.refusal().empty()) return 4;
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 5;
            std::string kept, error;
            const bool replaced = copy.replace(&kept, &error);
            std::ofstream(said) << error;
            return replaced ? 6 : own.isConnected() ? 0 : 7;
        }();  // the copy of the chosen file goes with the restore's own objects, as in the program
        _exit(code);
    }
    int status = 0;
    ASSERT_GT(pid, 0);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytes(said), "无法保留原数据库：无法写入磁盘：" + rt::systemErrorWords(EFBIG));
    fs::remove(said);
    ASSERT_EQ(tx->connect(), 0);
    EXPECT_EQ(tables(), oldRows);
    EXPECT_EQ(sysadmin::checkDatabaseFile(database()), "");
    EXPECT_TRUE(db::brokenInvariants(database()).empty());
    EXPECT_TRUE(sysadmin::keptCopiesOf(database()).empty());
    EXPECT_EQ(filesIn(), before);
}

// Files the restore and the backup make hold member data and password hashes: the owner's alone. The database
// keeps its own mode through a restore (it stays the same file).
TEST_F(BackupRestoreTest, TheDatabaseKeepsItsModeAndEveryNewDatabaseIsTheOwnersAlone) {
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(database()), 0600u);  // made by the database creation
    const std::string source = backupTo("source.db");
    EXPECT_EQ(mode(source), 0600u);
    for (const mode_t m : {0600u, 0640u, 0644u}) {
        SCOPED_TRACE(m);
        ASSERT_EQ(::chmod(database().c_str(), m), 0);
        std::string kept, error;
        ASSERT_TRUE(sysadmin::restoreDatabase(*tx, source, &kept, &error)) << error;
        EXPECT_EQ(mode(database()), m);
        EXPECT_EQ(mode(kept), 0600u);
    }
}

// A folder, a named pipe or a missing name: said for what it is, and nothing opened (a pipe would block).
TEST_F(BackupRestoreTest, AFolderOrAPipeIsNamedForWhatItIsWithoutBeingOpened) {
    fs::create_directory(dir / "folder.db");
    ASSERT_EQ(::mkfifo((dir / "pipe.db").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {{(dir / "folder.db").string(), "所选的是文件夹,不是文件"},
                          {(dir / "pipe.db").string(), "所选的是管道(FIFO),不是普通文件"},
                          {(dir / "missing.db").string(), "文件不存在"},
                          {"", "文件不存在"}};
    const std::size_t files = filesIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sysadmin::checkDatabaseFile(c.path), c.why);
        std::string kept, error;
        EXPECT_FALSE(sysadmin::restoreDatabase(*tx, c.path, &kept, &error));
        EXPECT_EQ(error, c.why);
        EXPECT_TRUE(tx->isConnected());
        EXPECT_EQ(filesIn(), files);
    }
}

// Each restore keeps the database it replaced; only the newest few stay, whatever else lies beside them.
TEST_F(BackupRestoreTest, OnlyTheNewestKeptCopiesStay) {
    const std::string source = backupTo("source.db");
    std::ofstream(dir / "mealdesk-notes.db") << "not a kept copy";
    std::ofstream(dir / "mealdesk-20200101-000000.txt") << "not a kept copy";
    std::vector<std::string> kept;
    for (int i = 0; i < sysadmin::kKeptCopies + 3; ++i) {
        std::string k, error;
        ASSERT_TRUE(sysadmin::restoreDatabase(*tx, source, &k, &error)) << error;
        kept.push_back(k);
    }
    const std::vector<std::string> newest(kept.rbegin(), kept.rbegin() + sysadmin::kKeptCopies);
    EXPECT_EQ(sysadmin::keptCopiesOf(database()), newest);
    for (std::size_t i = 0; i + sysadmin::kKeptCopies < kept.size(); ++i) EXPECT_FALSE(fs::exists(kept[i])) << kept[i];
    EXPECT_TRUE(fs::exists(dir / "mealdesk-notes.db"));
    EXPECT_TRUE(fs::exists(dir / "mealdesk-20200101-000000.txt"));
    EXPECT_TRUE(fs::exists(source));
}

// A restore killed half-way leaves its hidden temporary files; the next backup or restore removes them, but
// never the files a run still going holds.
TEST_F(BackupRestoreTest, WhatAKilledRunLeftGoesAtTheNextBackupOrRestore) {
    const std::string source = backupTo("source.db");
    auto hidden = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(".mealdesk.db.", 0) == 0) names.insert(e.path().filename().string());
        return names;
    };
    EXPECT_TRUE(restoreKilledAt(source, "checked"));
    const auto left = hidden();
    ASSERT_FALSE(left.empty());
    // A run still going: its file is locked as the restore locks its own.
    const std::string live = (dir / ".mealdesk.db.123456789.tmp").string();
    const int held = rt::createLockedFile(live);
    ASSERT_GE(held, 0);
    EXPECT_EQ(hidden().size(), left.size() + 1);
    backupTo("next.db");
    EXPECT_EQ(hidden(), std::set<std::string>{".mealdesk.db.123456789.tmp"});
    EXPECT_TRUE(restoreKilledAt(source, "kept"));
    EXPECT_EQ(hidden().size(), 2u);
    ::close(held);
    std::string kept, error;
    ASSERT_TRUE(sysadmin::restoreDatabase(*tx, source, &kept, &error)) << error;
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(sysadmin::checkDatabaseFile(database()), "");
}

// A restore that replaced the database says so even when the program cannot connect to it again: the
// message names the kept copy and asks for a new start, and the database is the restored one.
TEST_F(BackupRestoreTest, ARestoreThatReplacedTheDatabaseNeverSaysItFailed) {
    const std::string source = backupTo("source.db");
    exec("insert into dining_table (餐台编号) values ('新')");
    // The program's connection settings no longer reach the file (moved, renamed under the program).
    tx->Database = (dir / "gone" / "mealdesk.db").string();
    auto r = rt::open("w_data_w_restore_asa").cast<sysadmin::w_data_w_restore_asa>();
    rt::user::type(*r->sle_filename, source);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*r->cb_ok);
    const std::string text = lastMessage()->text;
    EXPECT_EQ(text.rfind("数据库恢复成功。\r\n原数据库已另存为: " + (dir / "mealdesk-").string(), 0), 0u) << text;
    EXPECT_NE(text.find("请重新启动程序"), std::string::npos) << text;
    EXPECT_EQ(text.find(sysadmin::kRestoreFailed), std::string::npos) << text;
    EXPECT_FALSE(tx->isConnected());
    EXPECT_EQ(dbchecks::rows(database(), "select 餐台编号 from dining_table where 餐台编号 = '新'").size(), 0u);
    tx->Database = database();
    ASSERT_EQ(tx->connect(), 0);
}

}  // namespace
}  // namespace satest
