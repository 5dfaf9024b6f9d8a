/*
 * Opens SQLite files through Transaction and checks the status fields left behind, from parsing
 * the DBParm text to mapping SQLite result codes. The fixture gives each test a scratch directory
 * holding a small database made by plain SQLite. A test sets DBParm, Database or BusyTimeout
 * first, calls connect, then compares the return value with SQLCode, SQLDBCode and SQLErrText.
 * Lock conflicts come from a second raw sqlite3 handle on the same file, other failures from
 * damaged bytes on disk or from failNthStatement.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tests/runtime/sql/sql_fixture.h"

using rt::Value;
using rt::sql::DBParmInfo;
using rt::sql::Transaction;
using rt::sql::mapSqliteError;
using rt::sql::parseDBParm;

namespace {

// Holds no Transaction, unlike SqlTest: connecting is the subject here, so a test builds its own
// and chooses the settings first.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = sqltest::scratchDir();
        // WhichFileAndWhatFails also reaches this database as dir/mealdesk without the extension,
        // so a new name here breaks those rows.
        file = dir / "mealdesk.db";
        sqltest::makeDatabase(file, "create table t(x integer primary key, y text);");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure instead of throwing, so a file that cannot be
        // removed does not fail a test that passed.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir, file;
};

}  // namespace

TEST(DBParm, Parsing) {
    struct Case {
        const char* text;
        bool ok;
        const char* key;    // ConnectString key to check ("" none)
        const char* value;
    };
    // Two levels of quoting meet here. In 'DSN=d;PWD={a;b''c}' the outer quotes turn '' into one
    // quote and the braces keep the semicolon inside the value, giving a;b'c. Blanks around a key
    // or value are dropped, a trailing semicolon is accepted, and an empty text is valid with
    // nothing in it.
    const Case cases[] = {
        {"ConnectString='DSN=mealdesk;UID=dba;PWD=s;DatabaseFile=a.db'", true, "databasefile", "a.db"},
        {"connectstring='dsn=mealdesk;databasename=mealdesk;databasefile=b.db;uid=dba;pwd=x'", true, "databasefile", "b.db"},
        {"CONNECTSTRING='DATABASEFILE = c.db ;'", true, "databasefile", "c.db"},
        {"ConnectString='DSN=dine;UID=dba;PWD=sql',DisableBind=1", true, "dsn", "dine"},
        {"ConnectString='DSN=d;PWD={a;b''c}'", true, "pwd", "a;b'c"},
        {"ConnectString='PWD=it''s'", true, "pwd", "it's"},
        {"", true, "", ""},
        {"ConnectString='DSN=mealdesk;DatabaseFile=a.db", false, "", ""},   // no closing quote
        {"ConnectString='DSN=mealdesk;garbage;DatabaseFile=a.db'", false, "", ""},
        {"ConnectString='=x'", false, "", ""},
        {"ConnectString", false, "", ""},
        {"ConnectString='DSN=x' trailing", false, "", ""},
        {"ConnectString='PWD={open'", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DBParmInfo info = parseDBParm(c.text);
        EXPECT_EQ(info.ok, c.ok) << info.error;
        // The error text is empty exactly when ok is true, so a caller may test either one.
        EXPECT_EQ(info.error.empty(), c.ok);
        if (*c.key) {
            EXPECT_EQ(info.connect[c.key], c.value);
        }
    }
    // Parameters outside ConnectString land in params, again under lower-case names and with the
    // value kept as text.
    EXPECT_EQ(parseDBParm("ConnectString='DSN=dine',DisableBind=1").params["disablebind"], "1");
    // the reason never quotes the text: it may hold a password
    for (const char* bad : {"ConnectString='DSN=x;PWD=se;cret'", "ConnectString 'PWD=secret'", "PWD=secret,cret"}) {
        DBParmInfo info = parseDBParm(bad);
        EXPECT_FALSE(info.ok) << bad;
        // Searching for "cret" catches the whole password as well as the piece after the semicolon
        // or comma, which a message about an entry without = might be tempted to quote.
        EXPECT_EQ(info.error.find("cret"), std::string::npos) << info.error;
    }
}

TEST_F(ConnectTest, WhichFileAndWhatFails) {
    std::filesystem::path missing = dir / "absent.db";
    // Leaves off ".db", so the two rows using it connect only if the extension is added while
    // looking for the file.
    auto dsnBase = (dir / "mealdesk").string();
    struct Case {
        const char* what;
        std::string dbparm, database;
        int code;
        const char* text;  // part of SQLErrText
    };
    const Case cases[] = {
        {"connect string", sqltest::connectString(file), "", 0, ""},
        {"lower case names", "connectstring='dsn=m;databasefile=" + file.string() + "'", "", 0, ""},
        {"database property", "", file.string(), 0, ""},
        {"database without extension", "", dsnBase, 0, ""},
        {"data source name", "ConnectString='DSN=" + dsnBase + ";UID=dba;PWD=x'", "", 0, ""},
        {"unclosed quote", "ConnectString='DSN=mealdesk;DatabaseFile=" + file.string(), "", -1, "malformed DBParm"},
        {"entry without =", "ConnectString='DSN=mealdesk;oops;DatabaseFile=" + file.string() + "'", "", -1, "malformed DBParm"},
        {"nothing names a file", "DisableBind=1", "", -1, "no database file"},
        {"missing file", sqltest::connectString(missing), "", -1, "not found"},
        {"a directory", sqltest::connectString(dir), "", -1, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object per row, because a connected Transaction refuses a second connect and would
        // spoil the rows that follow.
        Transaction tx;
        tx.DBParm = c.dbparm;
        tx.Database = c.database;
        EXPECT_EQ(tx.connect(), c.code);
        EXPECT_EQ(tx.SQLCode, c.code);
        EXPECT_EQ(tx.isConnected(), c.code == 0);
        // For the rows that succeed the expected text is empty, and find("") matches at position
        // 0, so this checks nothing there.
        EXPECT_NE(tx.SQLErrText.find(c.text), std::string::npos) << tx.SQLErrText;
        // Failures found before SQLite reads a database carry -1, unlike the junk file below,
        // which gets a mapped code.
        if (c.code != 0) {
            EXPECT_EQ(tx.SQLDBCode, -1);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(missing));  // never created by a failed connect
    // Without a connection, execute, a unit of work and disconnect must each report failure
    // instead of touching a null handle.
    Transaction tx;
    EXPECT_EQ(tx.execute("delete from t"), -1);
    EXPECT_EQ(tx.SQLDBCode, -1);
    EXPECT_FALSE(rt::sql::UnitOfWork(tx).ok());
    EXPECT_EQ(tx.disconnect(), -1);
}

// SQLite does not look at the header when it opens a file, only when it first reads. The error
// therefore shows at connect only because connect itself reads from the database.
TEST_F(ConnectTest, JunkFileIsReportedNotOpened) {
    std::filesystem::path junk = dir / "junk.db";
    {
        // The inner block closes the stream, so the junk is on disk before connect looks at it.
        std::ofstream out(junk, std::ios::binary);
        for (int i = 0; i < 2000; ++i) out << "this is not a database ";
    }
    Transaction tx;
    tx.DBParm = sqltest::connectString(junk);
    EXPECT_EQ(tx.connect(), -1);
    EXPECT_FALSE(tx.isConnected());
    EXPECT_EQ(tx.SQLDBCode, -301);
    EXPECT_NE(tx.SQLErrText.find("file is not a database"), std::string::npos) << tx.SQLErrText;
}

TEST_F(ConnectTest, DamagedPagesFailTheStatementNotTheProgram) {
    std::filesystem::path damaged = dir / "damaged.db";
    // 3000 rows of 200 characters need over 600,000 bytes, which puts the table's data well beyond
    // the first 4096 bytes.
    sqltest::makeDatabase(damaged,
                          "create table big(x integer primary key, y text);"
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                          "insert into big select i, printf('%0200d', i) from n;");
    {
        // keep page 1 (header and schema), overwrite the rest
        std::fstream io(damaged, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(4096);
        // Writes 4096 * 20 = 81,920 bytes inside the existing file, so its size does not change
        // and the damage is in the content alone.
        for (int i = 0; i < 4096 * 20; ++i) io.put(static_cast<char>(0x5a ^ (i * 131)));
    }
    Transaction tx;
    tx.DBParm = sqltest::connectString(damaged);
    // The header and schema are intact, so connecting works; the damage may only surface once a
    // statement reads the table.
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    Value n;
    // Summing length(y) makes SQLite visit the rows themselves, so the scan has to run into the
    // overwritten pages.
    EXPECT_EQ(tx.selectInto("select count(*), sum(length(y)) from big", {&n}), -1);
    EXPECT_EQ(tx.SQLDBCode, -301);
    EXPECT_NE(tx.SQLErrText.find("malformed"), std::string::npos) << tx.SQLErrText;
    auto c = tx.open("select y from big order by x");
    // The error may come at open or at a later fetch, and the loop accepts both. A normal end
    // would leave SQLCode at 100, so -1 proves the damage was reported.
    while (c.isOpen() && c.next()) {}
    EXPECT_EQ(tx.SQLCode, -1);
}

TEST_F(ConnectTest, ExclusivelyLockedFileFailsToConnect) {
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The new file uses SQLite's default rollback journal, where an exclusive transaction shuts
    // out readers too, so connect cannot even read the header.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; insert into t values (1, 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Transaction tx;
    // Must be set before connect, since connect itself meets the lock here; a small value keeps
    // the test short.
    tx.BusyTimeout = 50;
    tx.DBParm = sqltest::connectString(file);
    EXPECT_EQ(tx.connect(), -1);
    EXPECT_FALSE(tx.isConnected());
    EXPECT_EQ(tx.SQLDBCode, -210);
    EXPECT_NE(tx.SQLErrText.find("locked"), std::string::npos) << tx.SQLErrText;
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode the file lock outlasts the ROLLBACK, so the handle has to be
    // closed before another connection can get in.
    sqlite3_close(holder);
    // The same object connects after its failure: a failed connect leaves it reusable with its
    // settings unchanged.
    EXPECT_EQ(tx.connect(), 0) << tx.SQLErrText;
}

TEST_F(ConnectTest, WriteWhileAnotherConnectionWritesIsLocked) {
    Transaction tx;
    tx.BusyTimeout = 50;
    tx.DBParm = sqltest::connectString(file);
    // Connects before the other handle takes its lock, so the conflict falls on the unit of work
    // and not on connect.
    ASSERT_EQ(tx.connect(), 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; insert into t values (1, 'other');", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        // the unit cannot take the write lock: it does not open, after the busy timeout, with a clear status
        rt::sql::UnitOfWork unit(tx);
        // The lock is requested when the unit is constructed, so the conflict shows here and not
        // at the first insert.
        EXPECT_FALSE(unit.ok());
        EXPECT_EQ(tx.SQLDBCode, -210);
        EXPECT_EQ(tx.SQLErrText, "database is locked");
        EXPECT_FALSE(tx.inUnitOfWork());
    }
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    // A unit that failed to open is not retried; a new one is built on the same connection, which
    // stayed usable.
    rt::sql::UnitOfWork unit(tx);
    ASSERT_TRUE(unit.ok()) << tx.SQLErrText;
    EXPECT_EQ(tx.execute("insert into t values (2, 'mine')"), 0) << tx.SQLErrText;
    EXPECT_EQ(unit.commit(), 0);
    Value n;
    EXPECT_EQ(tx.selectInto("select count(*) from t", {&n}), 0);
    // One row from the other handle and one from this unit, so the connection also sees what was
    // committed while it waited.
    EXPECT_EQ(n, Value(2));
}

TEST_F(ConnectTest, InjectedFailureInTheMiddleOfAUnitOfWork) {
    Transaction tx;
    tx.DBParm = sqltest::connectString(file);
    ASSERT_EQ(tx.connect(), 0);
    Value n;
    {
        rt::sql::UnitOfWork unit(tx);
        // Armed after the unit has opened, so the count starts with the inserts: the first runs,
        // and the second fails with the given code although its key is new.
        tx.failNthStatement(2, SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_EQ(tx.execute("insert into t values (1, 'a')"), 0);
        EXPECT_EQ(tx.execute("insert into t values (2, 'b')"), -1);
        EXPECT_EQ(tx.SQLDBCode, -193);
        EXPECT_NE(tx.SQLErrText.find("injected"), std::string::npos);
        EXPECT_TRUE(unit.ok());
        EXPECT_EQ(tx.selectInto("select count(*) from t", {&n}), 0);  // the failed one did not run; one-shot
        EXPECT_EQ(n, Value(1));
        unit.rollback();
    }
    // The row from the insert that worked is gone as well, since the rollback covers the whole
    // unit.
    EXPECT_EQ(tx.selectInto("select count(*) from t", {&n}), 0);
    EXPECT_EQ(n, Value(0));

    {
        // the commit counts as a statement; a failed commit rolls the unit back
        rt::sql::UnitOfWork unit(tx);
        // The insert is statement 1 and the commit statement 2, so the injected error hits the
        // commit.
        tx.failNthStatement(2, SQLITE_IOERR_FSYNC);
        EXPECT_EQ(tx.execute("insert into t values (3, 'c')"), 0);
        EXPECT_EQ(unit.commit(), -1);
        EXPECT_EQ(tx.SQLDBCode, -305);
        EXPECT_FALSE(tx.inUnitOfWork());
    }
    EXPECT_EQ(tx.selectInto("select count(*) from t", {&n}), 0);
    EXPECT_EQ(n, Value(0));

    // a cursor open can fail too; off again with 0
    tx.failNthStatement(1, SQLITE_BUSY);
    // Opening a cursor counts as a statement too, and the injected code passes through the usual
    // mapping to -210.
    auto c = tx.open("select x from t");
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(tx.SQLDBCode, -210);
    tx.failNthStatement(1, SQLITE_BUSY);
    // Zero disarms the failure set just before; otherwise the next select would be the one to
    // fail.
    tx.failNthStatement(0, 0);
    EXPECT_EQ(tx.selectInto("select count(*) from t", {&n}), 0);
}

TEST(SqliteErrors, MappedToTheProgramsCodes) {
    struct Case {
        int sqlite;
        long code;
        const char* kind;
    };
    // Extended codes carry the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 255 is 5, SQLITE_BUSY. Constraint codes need the extended part, because duplicate key,
    // null and foreign key get different numbers. A trigger shares -209 with a check but keeps
    // another kind.
    const Case cases[] = {
        {SQLITE_OK, 0, "ok"},
        {SQLITE_CONSTRAINT_PRIMARYKEY, -193, "duplicate key"},
        {SQLITE_CONSTRAINT_UNIQUE, -193, "duplicate key"},
        {SQLITE_CONSTRAINT_ROWID, -193, "duplicate key"},
        {SQLITE_CONSTRAINT_NOTNULL, -195, "not null"},
        {SQLITE_CONSTRAINT_FOREIGNKEY, -194, "foreign key"},
        {SQLITE_CONSTRAINT_CHECK, -209, "check"},
        {SQLITE_CONSTRAINT_TRIGGER, -209, "constraint"},
        {SQLITE_BUSY, -210, "locked"},
        {SQLITE_BUSY_SNAPSHOT, -210, "locked"},
        {SQLITE_LOCKED_SHAREDCACHE, -210, "locked"},
        {SQLITE_CORRUPT, -301, "corrupt"},
        {SQLITE_NOTADB, -301, "corrupt"},
        {SQLITE_IOERR_WRITE, -305, "I/O"},
        {SQLITE_FULL, -305, "I/O"},
        {SQLITE_CANTOPEN, -305, "I/O"},
        {SQLITE_MISUSE, -1, "not connected"},
        {SQLITE_ERROR, -300, "error"},
        {SQLITE_MISMATCH, -300, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sqlite);
        auto e = mapSqliteError(c.sqlite);
        EXPECT_EQ(e.sqlDbCode, c.code);
        EXPECT_STREQ(e.kind, c.kind);
    }
}
