// Backup and restore of the database file: the online copy with its progress, the round trip, the files a
// restore refuses with nothing changed, and a process killed at each step of a restore leaving a whole
// database behind.
#include "sa_fixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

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
    const Case cases[] = {{damaged, "数据库文件已损坏"},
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

TEST_F(BackupRestoreTest, AProcessKilledDuringARestoreLeavesAWholeDatabase) {
    const std::string source = backupTo("source.db");
    exec("delete from dining_table where 餐台编号 > '5'");
    const auto old = tables();
    exec("insert into dining_table (餐台编号) values ('旧')");
    const auto oldRows = tables();
    const std::vector<std::string> restored = dbchecks::rows(source, "select 餐台编号 from dining_table order by 1");
    for (const char* stopAt : {"checked", "disconnected", "kept", "renamed"}) {
        SCOPED_TRACE(stopAt);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            rt::sql::Transaction own;
            own.Database = database();
            if (own.connect() != 0) _exit(3);
            std::string kept, error;
            sysadmin::restoreDatabase(own, source, &kept, &error, [&](const char* step) {
                if (std::string(step) == stopAt) _exit(9);  // killed here: nothing of ours runs after
            });
            _exit(4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 9);
        EXPECT_EQ(sysadmin::checkDatabaseFile(database()), "");
        const auto now = tables();
        EXPECT_TRUE(now == oldRows || now == restored) << now.size();
        if (std::string(stopAt) == "renamed") EXPECT_EQ(now, restored);
        if (std::string(stopAt) == "checked") EXPECT_EQ(now, oldRows);
        // back to the old state for the next round
        if (now != oldRows) {
            tx->reconnect();
            exec("delete from dining_table where 餐台编号 > '5'");
            exec("insert into dining_table (餐台编号) values ('旧')");
        }
    }
    (void)old;
}

}  // namespace
}  // namespace satest
