// Creating a database file: refusal to overwrite, the installation's admin password, the rights grant.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "database/database.h"
#include "database/invariants.h"
#include "db_fixture.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

using dbtest::Conn;

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

struct Create : ::testing::Test {
    std::filesystem::path dir = dbtest::scratchDir();
    std::string file = (dir / "mealdesk.db").string();
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string storedAdminPassword() {
        Conn c(file, SQLITE_OPEN_READONLY);
        return c.value("SELECT u_password FROM app_user WHERE u_id = 'admin'");
    }
};

TEST_F(Create, DefaultAdminPasswordIsStoredHashedAndNeverWrittenToTheSettings) {
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, false, &err)) << err;
    // No setting: the documented default, and no plain password appears in the file.
    EXPECT_EQ(readFile(dir / "install.ini").find("admin_password"), std::string::npos);

    std::string stored = storedAdminPassword();
    EXPECT_TRUE(rt::isPasswordHash(stored)) << stored;
    EXPECT_EQ(stored.find("admin"), std::string::npos);
    EXPECT_TRUE(rt::verifyPassword("admin", rt::Value(stored)));
    EXPECT_FALSE(rt::verifyPassword("Admin", rt::Value(stored)));

    // Seed rows came with it, the demo did not.
    Conn c(file, SQLITE_OPEN_READONLY);
    EXPECT_EQ(c.count("SELECT count(*) FROM item_category"), 5);
    EXPECT_EQ(c.count("SELECT count(*) FROM dining_table"), 0);
}

// SQLite's clock as a clock that moves on by a second each time it is read, starting two seconds before the
// next local midnight: every statement of a script sees another second, and the day turns within it.
// Installed as the default file system layer for its lifetime (every method but the clock is the default's).
class TickingClock {
public:
    TickingClock() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "md_ticking_clock";
        vfs_.pNext = nullptr;
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
            *now = start_ + 1000 * calls_++;
            return SQLITE_OK;
        };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* now) {
            *now = static_cast<double>(start_ + 1000 * calls_++) / 86400000.0;
            return SQLITE_OK;
        };
        const std::time_t t = std::time(nullptr);
        std::tm local {};
        localtime_r(&t, &local);
        const long toMidnight = 86400 - (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec);
        // Julian day number of the Unix epoch, in milliseconds.
        start_ = 210866760000000LL + (static_cast<sqlite3_int64>(t) + toMidnight - 2) * 1000;
        calls_ = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~TickingClock() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    static long calls() { return static_cast<long>(calls_); }

private:
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
    static inline sqlite3_int64 start_ = 0;
    static inline sqlite3_int64 calls_ = 0;
};

// The demo's rows that point at each other by numbers built from the time (a purchase and its lines, a
// bill and its lines, the card log and its purchase) still meet when the clock moves on between statements,
// as it does when the database is made at the turn of a second or of a day.
TEST_F(Create, TheDemoHoldsTogetherWhileTheClockTurnsASecondAndADay) {
    std::string err;
    {
        TickingClock clock;
        ASSERT_TRUE(db::createDatabase(file, true, &err)) << err;
        EXPECT_GT(TickingClock::calls(), 0);  // the script read this clock
    }
    EXPECT_EQ(db::describe(db::brokenInvariants(file)), "");
}

TEST_F(Create, TheSettingMakesTheAccountAndThenLeavesTheFile) {
    // The key is found case-insensitively with blanks around; other sections and keys survive byte for byte.
    writeFile(dir / "install.ini",
              "[other]\nadmin_password=wrong\n\n[Install]\n  Admin_Password = s3cret pass \nboard_exempt_code=X99\n");
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, true, &err)) << err;
    std::string stored = storedAdminPassword();
    EXPECT_TRUE(rt::verifyPassword("s3cret pass", rt::Value(stored)));
    EXPECT_FALSE(rt::verifyPassword("admin", rt::Value(stored)));
    EXPECT_FALSE(rt::verifyPassword("wrong", rt::Value(stored)));
    EXPECT_EQ(readFile(dir / "install.ini"), "[other]\nadmin_password=wrong\n\n[Install]\nboard_exempt_code=X99\n");
    Conn c(file, SQLITE_OPEN_READONLY);
    EXPECT_EQ(c.count("SELECT count(*) FROM dining_table"), 30);
}

TEST_F(Create, AnEmptySettingIsAPasswordOfItsOwn) {
    writeFile(dir / "install.ini", "[install]\nadmin_password=\n");
    EXPECT_EQ(db::adminPasswordSetting(dir), "");
    EXPECT_EQ(readFile(dir / "install.ini"), "[install]\nadmin_password=\n");  // reading writes nothing
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, false, &err)) << err;
    EXPECT_TRUE(rt::verifyPassword("", rt::Value(storedAdminPassword())));
    EXPECT_EQ(readFile(dir / "install.ini"), "[install]\n");
}

TEST_F(Create, ASettingThatCannotBeRemovedFailsTheCreationAndLeavesNoDatabase) {
    // install.ini is a folder here: readable as "no setting", never rewritable.
    std::filesystem::create_directory(dir / "install.ini");
    std::string err;
    EXPECT_FALSE(db::createDatabase(file, false, &err));
    EXPECT_NE(err.find("admin password"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Create, RefusesAnExistingFileAndLeavesItUntouched) {
    writeFile(file, "not a database");
    std::string err;
    EXPECT_FALSE(db::createDatabase(file, true, &err));
    EXPECT_NE(err.find("exists"), std::string::npos) << err;
    EXPECT_EQ(readFile(file), "not a database");

    // A database made before is refused as well, and keeps its rows.
    std::string other = (dir / "second.db").string();
    ASSERT_TRUE(db::createDatabase(other, false, &err)) << err;
    {
        Conn c(other);
        ASSERT_EQ(c.exec("INSERT INTO room_type VALUES ('01', '大厅')"), SQLITE_OK);
    }
    EXPECT_FALSE(db::createDatabase(other, true, &err));
    Conn c(other, SQLITE_OPEN_READONLY);
    EXPECT_EQ(c.count("SELECT count(*) FROM room_type"), 1);
    EXPECT_EQ(c.count("SELECT count(*) FROM dining_table"), 0);
}

TEST_F(Create, FailureLeavesNothingBehind) {
    std::string err;
    std::string nowhere = (dir / "no" / "such" / "folder" / "mealdesk.db").string();
    EXPECT_FALSE(db::createDatabase(nowhere, false, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(db::createDatabase("", false, &err));
}

// A creation killed part way (kill -9 in a second process, as soon as anything appears in the folder)
// leaves no file under the database's name, and the next creation succeeds and removes what the killed ones
// left (their temporary files and journals).
TEST_F(Create, AKilledCreationLeavesNoHalfMadeDatabase) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string e;
            ::_exit(db::createDatabase(file, true, &e) ? 0 : 1);
        }
        // wait until the child has made something in the folder, then a little more on later rounds
        for (int i = 0; i < 20000 && std::filesystem::is_empty(dir); ++i) ::usleep(100);
        ::usleep(round * 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            // finished before the kill: the database is whole
            Conn c(file, SQLITE_OPEN_READONLY);
            EXPECT_GT(c.count("SELECT count(*) FROM app_user"), 0);
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, false, &err)) << err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

// Only the files of the creation's own pattern whose creator is gone are removed: a creation still running in
// another process (it holds its file locked) keeps its file, and other names stay.
TEST_F(Create, TheNextCreationRemovesOnlyWhatCreatorsThatAreGoneLeft) {
    const std::vector<std::string> stale = {".mealdesk.db.new-abc123", ".mealdesk.db.new-abc123-journal",
                                            ".mealdesk.db.new-zzz999-journal"};
    const std::vector<std::string> kept = {".mealdesk.db.new-live01", ".other.db.new-abc123", "mealdesk.db.new-abc123",
                                           ".mealdesk.db.tmp"};
    for (const auto& n : stale) writeFile(dir / n, "left");
    for (const auto& n : kept) writeFile(dir / n, "kept");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t creator = ::fork();
    ASSERT_GE(creator, 0);
    if (creator == 0) {
        // a creation in progress: its file held as the creation holds it
        const int fd = ::open((dir / ".mealdesk.db.new-live01").c_str(), O_RDWR);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    std::string err;
    const bool created = db::createDatabase(file, false, &err);
    ::kill(creator, SIGKILL);
    ::waitpid(creator, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(created) << err;
    for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(dir / n)) << n;
}

TEST_F(Create, GrantAllRightsReplacesTheUsersRows) {
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, false, &err)) << err;
    rt::sql::Transaction tx;
    tx.DBMS = "ODBC";
    tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + file + "'";
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    rt::sql::UnitOfWork unit(tx);
    ASSERT_EQ(tx.execute("INSERT INTO user_right (u_id, menu_name, item_name, item_text, abled) "
                         "VALUES ('admin', 'm_main', 'm_old', '旧项目', '0'), ('clerk', 'm_main', 'm_x', 'X', '1')"),
              0);
    std::vector<db::MenuItemRef> items = {{"m_1", "［前台营业］"}, {"m_2", "顾客开台（Ｐ）"}, {"m_3", "-"},
                                          {"m_4", "it's"}};
    EXPECT_EQ(db::grantAllRights(tx, "admin", items), 0) << tx.SQLErrText;
    ASSERT_EQ(unit.commit(), 0);
    tx.disconnect();

    Conn c(file, SQLITE_OPEN_READONLY);
    EXPECT_EQ(c.rows("SELECT menu_name, item_name, item_text, abled FROM user_right WHERE u_id = 'admin' ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"m_main", "m_1", "［前台营业］", "1"},
                                                     {"m_main", "m_2", "顾客开台（Ｐ）", "1"},
                                                     {"m_main", "m_3", "-", "1"},
                                                     {"m_main", "m_4", "it's", "1"}}));
    // Another user's rows are not touched.
    EXPECT_EQ(c.count("SELECT count(*) FROM user_right WHERE u_id = 'clerk'"), 1);
}

TEST_F(Create, AdminRightsAreCompletedFromTheMenu) {
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, false, &err)) << err;
    rt::sql::Transaction tx;
    tx.DBMS = "ODBC";
    tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + file + "'";
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    rt::sql::UnitOfWork unit(tx);
    auto row = [](const char* name, const char* text) { return db::RightRow{db::MenuItemRef{name, text}, "1"}; };
    std::vector<db::RightRow> menu = {row("m_1", "［前台营业］"), row("m_2", "顾客开台（Ｐ）"), row("m_3", "-"),
                                      row("m_4", "-")};
    // A new database: every node gets its granted row, each separator its own (the rights tree matches
    // rows by the node's name).
    EXPECT_EQ(db::completeAdminRights(tx, menu), 0) << tx.SQLErrText;
    // Run again with the menu grown by one item and one row changed meanwhile: only the new item is added,
    // also when it shares its caption with an existing row.
    ASSERT_EQ(tx.execute("UPDATE user_right SET abled = '0' WHERE item_text = '［前台营业］'"), 0);
    menu.push_back(row("m_5", "商品资料（Ｇ）"));
    menu.push_back(row("m_6", "-"));
    EXPECT_EQ(db::completeAdminRights(tx, menu), 0) << tx.SQLErrText;
    ASSERT_EQ(unit.commit(), 0);
    tx.disconnect();

    Conn c(file, SQLITE_OPEN_READONLY);
    EXPECT_EQ(c.rows("SELECT item_name, item_text, abled FROM user_right WHERE u_id = 'admin' ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"m_1", "［前台营业］", "0"},
                                                     {"m_2", "顾客开台（Ｐ）", "1"},
                                                     {"m_3", "-", "1"},
                                                     {"m_4", "-", "1"},
                                                     {"m_5", "商品资料（Ｇ）", "1"},
                                                     {"m_6", "-", "1"}}));
    EXPECT_EQ(c.count("SELECT count(*) FROM user_right WHERE u_id <> 'admin'"), 0);
}

}  // namespace
