/*
 * Runs statements, cursors and units of work against a real SQLite file and checks both the data
 * and the status left behind. SqlTest supplies the connected tx; begin() opens the unit that
 * inserts and updates need unless AutoCommit is on. Values go in as bound parameters and come back
 * through host variables or a cursor, with their kinds checked as well as their contents. Where
 * committed and pending rows must be told apart, a second Transaction reads the same file. Calls
 * return 0 for success, 100 for no row and -1 for an error, which SQLDBCode and SQLErrText then
 * describe.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/sql/transaction.h"
#include "tests/runtime/sql/sql_fixture.h"

using rt::Date;
using rt::DateTime;
using rt::Decimal;
using rt::Kind;
using rt::Time;
using rt::Value;
using rt::sql::Transaction;
using sqltest::SqlTest;

namespace {

// Dereferences the parse result unchecked, so the text must be a valid decimal.
Decimal dec(const char* text) { return *Decimal::parse(text); }

}  // namespace

// Every statement's SQLCode, SQLNRows and mapped SQLDBCode, in one sequence on one unit of work.
TEST_F(SqlTest, StatusCodesOfStatements) {
    begin();
    struct Case {
        const char* what;
        std::function<int(Transaction&)> run;
        // rows is 0 for failures and for code 100 alike, so SQLNRows alone cannot tell a miss from
        // an error.
        long code, rows, dbcode;
    };
    // Starts as a string and stays one through the selects below, which decides how the final
    // count is delivered.
    Value name = Value("keep");
    // The rows depend on their order. The first insert makes A1 and the second adds A1x and B, so
    // the update of codes other than B hits two rows. Deleting A1x leaves A1 and B, and the later
    // failures change nothing, hence the count of 2 at the end. A row added in the middle shifts
    // these numbers.
    const Case cases[] = {
        {"insert", [](Transaction& t) { return t.execute("insert into item(code, name, price) values (?, ?, ?)", {"A1", "Tea", dec("12.5")}); }, 0, 1, 0},
        {"insert two by select", [](Transaction& t) { return t.execute("insert into item(code, name) select code || 'x', name from item union all select 'B', 'Rice'"); }, 0, 2, 0},
        {"select found", [&](Transaction& t) { return t.selectInto("select name from item where code = ?", {&name}, {"A1"}); }, 0, 1, 0},
        {"select not found", [&](Transaction& t) { return t.selectInto("select name from item where code = ?", {&name}, {"none"}); }, 100, 0, 0},
        {"update hit", [](Transaction& t) { return t.execute("update item set qty = ? where code <> ?", {5, "B"}); }, 0, 2, 0},
        {"update miss", [](Transaction& t) { return t.execute("update item set qty = 1 where code = ?", {"none"}); }, 100, 0, 0},
        {"delete miss", [](Transaction& t) { return t.execute("  delete from item where code = ?", {"none"}); }, 100, 0, 0},
        {"delete hit", [](Transaction& t) { return t.execute("delete from item where code = ?", {"A1x"}); }, 0, 1, 0},
        {"duplicate key", [](Transaction& t) { return t.execute("insert into item(code, name) values (?, ?)", {"A1", "Again"}); }, -1, 0, -193},
        {"not null", [](Transaction& t) { return t.execute("insert into item(code, name) values (?, ?)", {"C", Value::null(Kind::String)}); }, -1, 0, -195},
        {"foreign key", [](Transaction& t) { return t.execute("insert into line(code, amount) values (?, ?)", {"none", dec("1")}); }, -1, 0, -194},
        {"check", [](Transaction& t) { return t.execute("insert into line(code, amount) values (?, ?)", {"A1", dec("-1")}); }, -1, 0, -209},
        {"syntax", [](Transaction& t) { return t.execute("updat item set qty = 1"); }, -1, 0, -300},
        {"no such table", [&](Transaction& t) { return t.selectInto("select x from nowhere", {&name}); }, -1, 0, -300},
        {"too few parameters", [](Transaction& t) { return t.execute("update item set qty = ? where code = ?", {1}); }, -1, 0, -300},
        {"two statements with parameters", [](Transaction& t) { return t.execute("update item set qty = ?; delete from item", {1}); }, -1, 0, -300},
    };
    // SQLite by itself treats an unbound parameter as null, so the row with too few parameters
    // fails only because the number of values is checked against the statement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int rc = c.run(tx);
        EXPECT_EQ(rc, c.code);
        EXPECT_EQ(tx.SQLCode, c.code);
        EXPECT_EQ(tx.SQLNRows, c.rows);
        EXPECT_EQ(tx.SQLDBCode, c.dbcode);
        // A miss with code 100 is no error and leaves the text empty; only -1 fills it.
        EXPECT_EQ(tx.SQLErrText.empty(), c.code != -1) << tx.SQLErrText;
    }
    // a failed statement leaves the rest of the unit of work in place
    EXPECT_TRUE(tx.inUnitOfWork());
    EXPECT_EQ(tx.selectInto("select count(*) from item", {&name}), 0);
    EXPECT_EQ(name, Value("2"));  // host keeps its kind: the count arrives as text
}

TEST_F(SqlTest, ConstraintTextsComeFromTheDatabase) {
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'x')"), 0);
    EXPECT_EQ(tx.execute("insert into item(code, name) values ('A', 'y')"), -1);
    // The code is mapped but the wording is SQLite's own, and it names table and column. SQLite
    // reports a clash on a text primary key as a UNIQUE failure.
    EXPECT_NE(tx.SQLErrText.find("UNIQUE constraint failed: item.code"), std::string::npos) << tx.SQLErrText;
}

TEST_F(SqlTest, SelectIntoWithoutRowKeepsHostVariables) {
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name, price, made) values ('A', 'Tea', ?, ?)",
                         {Value::null(Kind::Decimal), DateTime{{2026, 1, 2}, {3, 4, 5}}}),
              0);
    // Covers four starting states: two hosts with values, a typed null and an untyped one. With no
    // row found, all of them have to come back unchanged, kinds included.
    Value name("start"), price(dec("9.99")), made = Value::null(Kind::DateTime), any;
    EXPECT_EQ(tx.selectInto("select name, price, made, qty from item where code = ?", {&name, &price, &made, &any}, {"B"}),
              100);
    EXPECT_EQ(name, Value("start"));
    EXPECT_EQ(price, Value(dec("9.99")));
    EXPECT_TRUE(made.isNull());
    EXPECT_EQ(any.kind(), Kind::Any);

    // found: a null column makes a null host variable of the host's kind; an untyped host takes the column's
    EXPECT_EQ(tx.selectInto("select name, price, made, qty from item where code = ?", {&name, &price, &made, &any}, {"A"}),
              0);
    EXPECT_EQ(name, Value("Tea"));
    // The old 9.99 is gone: once a row is found, a null column overwrites the host and does not
    // count as nothing to store.
    EXPECT_EQ(price, Value::null(Kind::Decimal));
    EXPECT_EQ(made, Value(DateTime{{2026, 1, 2}, {3, 4, 5}}));
    // qty was left out of the insert, so it is null, and its declared INTEGER type gives the host
    // kind Long.
    EXPECT_EQ(any, Value::null(Kind::Long));
}

TEST_F(SqlTest, MoreHostVariablesThanColumnsIsAnError) {
    begin();
    Value a, b;
    // One column for two hosts. The first host stays null as well, so a mismatch stores nothing,
    // not even the column that exists.
    EXPECT_EQ(tx.selectInto("select 1", {&a, &b}), -1);
    EXPECT_TRUE(a.isNull());
}

TEST_F(SqlTest, CursorFetchesToTheEndAndStops) {
    begin();
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(tx.execute("insert into item(code, name, qty) values (?, ?, ?)", {"C" + std::to_string(i), "N", i * 10}), 0);
    rt::sql::Cursor c;
    {
        std::vector<Value> params{Value(std::string("C"))};  // the cursor keeps its own copy of the texts
        // The parameter vector dies at the end of this block, before the first fetch. The
        // condition code > 'C' matches C1 to C3, since a longer text sorts after its own prefix.
        c = tx.open("select code, qty from item where code > ? order by code", params);
    }
    ASSERT_TRUE(c.isOpen()) << tx.SQLErrText;
    ASSERT_EQ(c.columns().size(), 2u);
    EXPECT_EQ(c.columns()[1].name, "qty");
    EXPECT_EQ(c.columns()[1].kind, Kind::Long);
    Value code = Value::null(Kind::String), qty;
    std::vector<std::string> seen;
    long total = 0;
    // fetchInto returns 0 for a row and 100 at the end, so comparing with 0 also stops the loop on
    // an error; the check of SQLCode after it tells the two apart.
    while (c.fetchInto({&code, &qty}) == 0) {
        EXPECT_EQ(tx.SQLNRows, 1);
        seen.push_back(code.str());
        total += qty.toLong();
    }
    EXPECT_EQ(tx.SQLCode, 100);
    EXPECT_EQ(seen, (std::vector<std::string>{"C1", "C2", "C3"}));
    EXPECT_EQ(total, 60);
    // past the end: still 100, no restart, hosts keep the last row
    EXPECT_EQ(c.fetchInto({&code, &qty}), 100);
    EXPECT_EQ(code, Value("C3"));
    EXPECT_EQ(qty, Value(30));
    EXPECT_EQ(c.close(), 0);
    EXPECT_FALSE(c.isOpen());
    // A closed cursor answers -1 and not 100, so using it is an error and is not mistaken for the
    // end of the rows.
    EXPECT_EQ(c.fetchInto({&code}), -1);
}

TEST_F(SqlTest, CursorsOnOneTextAndStatementsBetweenFetches) {
    begin();
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(tx.execute("insert into item(code, name, qty) values (?, 'N', ?)", {"C" + std::to_string(i), i}), 0);
    const char* sql = "select code from item where qty >= ? order by code";
    auto outer = tx.open(sql, {1});
    // A prepared statement has one position and one set of bound values, so the second cursor
    // needs a statement of its own. With 3 bound it sees C3 alone while the outer one starts at
    // C1.
    auto inner = tx.open(sql, {3});  // same text while the first is open
    ASSERT_TRUE(outer.isOpen());
    ASSERT_TRUE(inner.isOpen());
    Value a, b;
    ASSERT_EQ(outer.fetchInto({&a}), 0);
    ASSERT_EQ(inner.fetchInto({&b}), 0);
    EXPECT_EQ(a, Value("C1"));
    EXPECT_EQ(b, Value("C3"));
    EXPECT_EQ(inner.fetchInto({&b}), 100);
    // other statements run between fetches and are visible to later statements
    EXPECT_EQ(tx.execute("update item set name = 'seen' where code = ?", {a}), 0);
    // The outer cursor goes on to C2 although a table it is reading was updated in between; the
    // update changes neither code nor qty, so the order of the scan stays the same.
    ASSERT_EQ(outer.fetchInto({&a}), 0);
    EXPECT_EQ(a, Value("C2"));
    outer.close();
    inner.close();
    Value name;
    // C2 and C3 both match; selectInto stores the first row and still returns 0.
    EXPECT_EQ(tx.selectInto(sql, {&name}, {2}), 0);  // the cached statement is free again
    EXPECT_EQ(name, Value("C2"));
}

TEST_F(SqlTest, CursorErrorsShowAtOpen) {
    begin();
    auto c = tx.open("select nope from item");
    // A text that cannot be prepared yields a closed cursor and sets the status, so callers check
    // isOpen before they fetch.
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(tx.SQLCode, -1);
    EXPECT_NE(tx.SQLErrText.find("no such column"), std::string::npos);
    Value v;
    EXPECT_EQ(c.fetchInto({&v}), -1);
    auto empty = tx.open("select code from item");
    // An empty result is not a failed open: the cursor opens, and the end shows at the first next,
    // with SQLCode 100.
    ASSERT_TRUE(empty.isOpen());
    EXPECT_FALSE(empty.next());
    EXPECT_EQ(tx.SQLCode, 100);
}

TEST_F(SqlTest, CursorOutlivingItsTransactionIsHarmless) {
    begin();
    // Held by pointer so that it can be destroyed while its cursor is still in scope.
    auto t = std::make_unique<Transaction>();
    t->DBParm = sqltest::connectString(file);
    ASSERT_EQ(t->connect(), 0);
    auto c = t->open("select 1 union all select 2");
    ASSERT_TRUE(c.isOpen());
    t.reset();
    // Both rows are still unread, so the cursor is closed by the end of its transaction and not by
    // running out of data.
    EXPECT_FALSE(c.isOpen());
    Value v;
    EXPECT_EQ(c.fetchInto({&v}), -1);
}

TEST_F(SqlTest, UncommittedWorkIsVisibleThenRolledBack) {
    EXPECT_FALSE(tx.inUnitOfWork());
    begin();
    EXPECT_TRUE(tx.inUnitOfWork());
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('U', 'pending')"), 0);
    Value name;
    EXPECT_EQ(tx.selectInto("select name from item where code = 'U'", {&name}), 0);
    EXPECT_EQ(name, Value("pending"));

    // another connection does not see it
    Transaction other;
    other.DBParm = tx.DBParm;
    ASSERT_EQ(other.connect(), 0);
    Value seen("none");
    // The reader is neither blocked by the pending write nor shown it: it gets an answer from the
    // last committed state, here no row.
    EXPECT_EQ(other.selectInto("select name from item where code = 'U'", {&seen}), 100);

    rollback();
    EXPECT_FALSE(tx.inUnitOfWork());
    EXPECT_EQ(tx.selectInto("select name from item where code = 'U'", {&name}), 100);
    // The fixture keeps the ended unit object, so this call reaches UnitOfWork::commit itself and
    // not the fixture's answer for a missing unit.
    EXPECT_EQ(commit(), -1);  // ended already: nothing to commit
}

TEST_F(SqlTest, ChangesOutsideAUnitAreRefusedAndReadsHoldNothing) {
    // a write outside a unit: refused, nothing stored, no unit opened behind the caller's back
    EXPECT_EQ(tx.execute("insert into item(code, name) values ('X', 'stray')"), -1);
    EXPECT_NE(tx.SQLErrText.find("unit of work"), std::string::npos);
    EXPECT_FALSE(tx.inUnitOfWork());
    // The texts mix upper and lower case and include savepoints. execute refuses them, which
    // leaves UnitOfWork in charge of where a transaction begins and ends.
    for (const char* text : {"BEGIN", "commit", "ROLLBACK", "end", "savepoint s", "release s"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(tx.execute(text), -1);
        EXPECT_FALSE(tx.inUnitOfWork());
    }
    Value n;
    ASSERT_EQ(tx.selectInto("select count(*) from item", {&n}), 0);
    EXPECT_EQ(n, Value(0));
    EXPECT_FALSE(tx.inUnitOfWork());
    // Asks SQLite directly and not tx's own flag; 1 means that no transaction is open on the
    // handle.
    EXPECT_EQ(sqlite3_get_autocommit(tx.handle()), 1);  // the read left no transaction behind

    // another connection commits while this one idles: the next read sees it, the next unit writes
    Transaction other;
    other.DBParm = tx.DBParm;
    ASSERT_EQ(other.connect(), 0);
    {
        rt::sql::UnitOfWork u(other);
        ASSERT_TRUE(u.ok());
        ASSERT_EQ(other.execute("insert into item(code, name) values ('O', 'other')"), 0);
        ASSERT_EQ(u.commit(), 0);
    }
    // A read transaction left open would still show the old snapshot with 0 rows here, and the
    // write below would then fail as busy, since SQLite does not let an outdated snapshot turn
    // into a writer.
    ASSERT_EQ(tx.selectInto("select count(*) from item", {&n}), 0);
    EXPECT_EQ(n, Value(1));
    begin();
    EXPECT_EQ(tx.execute("insert into item(code, name) values ('M', 'mine')"), 0) << tx.SQLErrText;
    EXPECT_EQ(commit(), 0) << tx.SQLErrText;
}

TEST_F(SqlTest, UnitsBelongToTheirOwner) {
    rt::sql::UnitOfWork owner(tx);
    ASSERT_TRUE(owner.ok());
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'owner')"), 0);

    // a second unit (a timer, another window) cannot open while one is pending, and ends nothing
    {
        // Uses the same connection as the owner, so this is not a matter of file locks: the
        // pending unit itself keeps a second one from opening.
        rt::sql::UnitOfWork intruder(tx);
        EXPECT_FALSE(intruder.ok());
        EXPECT_EQ(intruder.commit(), -1);
        // Must do nothing, because this unit never opened; ending the transaction here would throw
        // away the owner's row.
        intruder.rollback();
    }
    EXPECT_TRUE(owner.ok());
    // joined code writes into the pending unit; its commit and rollback leave the unit to the owner
    {
        rt::sql::UnitOfWork joined(tx, rt::sql::UnitOfWork::Mode::JoinPending);
        ASSERT_TRUE(joined.ok());
        EXPECT_TRUE(joined.joined());
        ASSERT_EQ(tx.execute("insert into item(code, name) values ('B', 'joined')"), 0);
        // Returns 0 although nothing reaches the file yet: for a joined unit a commit means no
        // more than that its part is done.
        EXPECT_EQ(joined.commit(), 0);
    }
    EXPECT_TRUE(owner.ok());
    Value n;
    Transaction other;
    other.DBParm = tx.DBParm;
    ASSERT_EQ(other.connect(), 0);
    ASSERT_EQ(other.selectInto("select count(*) from item", {&n}), 0);
    // Both rows exist on tx at this point, so a count of 0 on the other connection shows that they
    // are still pending.
    EXPECT_EQ(n, Value(0));  // nothing committed by the intruder or the joined code

    // the owner's rollback takes both rows; a unit dropped without commit rolls back
    owner.rollback();
    EXPECT_FALSE(tx.inUnitOfWork());
    {
        // The block ends without commit or rollback, which leaves the destructor to undo row C.
        rt::sql::UnitOfWork dropped(tx);
        ASSERT_EQ(tx.execute("insert into item(code, name) values ('C', 'dropped')"), 0);
    }
    ASSERT_EQ(tx.selectInto("select count(*) from item", {&n}), 0);
    EXPECT_EQ(n, Value(0));
    // JoinPending with nothing pending opens a unit of its own, which its commit ends
    {
        // The same mode as the joined unit above, but now nothing is pending. joined() tells the
        // two cases apart, and here commit really stores the row.
        rt::sql::UnitOfWork own(tx, rt::sql::UnitOfWork::Mode::JoinPending);
        ASSERT_TRUE(own.ok());
        EXPECT_FALSE(own.joined());
        ASSERT_EQ(tx.execute("insert into item(code, name) values ('D', 'own')"), 0);
        EXPECT_EQ(own.commit(), 0);
    }
    ASSERT_EQ(other.selectInto("select count(*) from item", {&n}), 0);
    // Row D alone: A and B went with the owner's rollback and C with the dropped unit.
    EXPECT_EQ(n, Value(1));
}

TEST_F(SqlTest, RollbackKeepsTheReasonAndAFailedCommitRollsBack) {
    {
        rt::sql::UnitOfWork u(tx);
        ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'x')"), 0);
        ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'again')"), -1);
        // Noted before the rollback, which touches the database itself and could otherwise replace
        // the code with its own result.
        const long code = tx.SQLDBCode;
        // rollback returns the error text that was current when it was called, so a caller can
        // undo first and show the message afterwards.
        const std::string why = u.rollback();
        EXPECT_NE(why.find("UNIQUE"), std::string::npos) << why;
        EXPECT_EQ(tx.SQLErrText, why);  // the reason survives the rollback for the message
        EXPECT_EQ(tx.SQLDBCode, code);
        EXPECT_FALSE(tx.inUnitOfWork());
    }
    {
        rt::sql::UnitOfWork u(tx);
        ASSERT_EQ(tx.execute("insert into item(code, name) values ('B', 'y')"), 0);
        // Armed after the insert, so the commit is the very next statement and takes the error.
        tx.failNthStatement(1, SQLITE_IOERR_FSYNC);
        EXPECT_EQ(u.commit(), -1);
        EXPECT_EQ(tx.SQLDBCode, -305);
        EXPECT_FALSE(tx.inUnitOfWork());  // a failed commit leaves nothing half-stored
        EXPECT_FALSE(u.ok());
    }
    Value n;
    ASSERT_EQ(tx.selectInto("select count(*) from item", {&n}), 0);
    // Neither unit left a row: the first was rolled back by hand, the second by its failed commit.
    EXPECT_EQ(n, Value(0));
}

TEST_F(SqlTest, AUnitTakesTheWriteLockWhenItStarts) {
    Transaction other;
    other.DBParm = tx.DBParm;
    // Set before connect and kept small, as the attempt below waits for the lock until this runs
    // out.
    other.BusyTimeout = 50;
    ASSERT_EQ(other.connect(), 0);
    // Nothing has been written yet when the other connection tries, so the conflict proves that
    // opening a unit is enough to take the lock.
    begin();
    // the other connection cannot start a unit while this one holds the lock: a clear busy status, no hang
    rt::sql::UnitOfWork blocked(other);
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(other.SQLDBCode, -210);
    EXPECT_EQ(other.SQLErrText, "database is locked");
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'x')"), 0);
    EXPECT_EQ(commit(), 0);
    // blocked is still in scope but never opened, so it does not stand in the way; a second
    // attempt needs a new object.
    rt::sql::UnitOfWork later(other);
    EXPECT_TRUE(later.ok());
}

TEST_F(SqlTest, CommitSurvivesReconnectAndRollbackDoesNot) {
    // Three units end in different ways: K is committed, L is rolled back and P is still pending
    // when the connection closes. Only K may be found afterwards.
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('K', 'kept')"), 0);
    ASSERT_EQ(commit(), 0);
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('L', 'lost')"), 0);
    rollback();
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('P', 'pending at disconnect')"), 0);
    ASSERT_EQ(tx.disconnect(), 0);  // a unit its owner never committed is rolled back
    EXPECT_FALSE(tx.isConnected());
    // The unit object outlives the connection and has to notice that its transaction is gone; it
    // is dropped only after this check.
    EXPECT_FALSE(unit->ok());
    unit.reset();
    EXPECT_EQ(tx.execute("delete from item"), -1);
    EXPECT_EQ(tx.SQLDBCode, -1);

    Transaction again;
    again.DBParm = sqltest::connectString(file);
    ASSERT_EQ(again.connect(), 0);
    Value codes;
    // The inner select puts the codes in order before they are joined, so a surviving L or P would
    // show as a longer text such as K,P.
    EXPECT_EQ(again.selectInto("select group_concat(code, ',') from (select code from item order by code)", {&codes}), 0);
    EXPECT_EQ(codes, Value("K"));
    EXPECT_EQ(again.connect(), -1);  // already connected
    // reconnect works on an open connection, where a second connect is refused.
    EXPECT_EQ(again.reconnect(), 0);
    Value count;
    EXPECT_EQ(again.selectInto("select count(*) from item", {&count}), 0);
    EXPECT_EQ(count, Value(1));

    // the connection's settings
    Value mode, sync, fk;
    ASSERT_EQ(again.selectInto("select * from pragma_journal_mode, pragma_synchronous, pragma_foreign_keys", {&mode, &sync, &fk}), 0);
    EXPECT_EQ(mode, Value("wal"));
    EXPECT_EQ(sync, Value(2));  // FULL
    EXPECT_EQ(fk, Value(1));
}

TEST_F(SqlTest, AutoCommitRunsEachStatementAlone) {
    // Lifts the rule that a change needs a unit of work; the insert is stored by itself and no
    // unit is left open.
    tx.AutoCommit = true;
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'x')"), 0);
    EXPECT_FALSE(tx.inUnitOfWork());
    Value n;
    EXPECT_EQ(tx.selectInto("select count(*) from item", {&n}), 0);
    EXPECT_EQ(n, Value(1));
}

TEST_F(SqlTest, BatchOfStatementsWithoutParameters) {
    begin();
    EXPECT_EQ(tx.execute("create table a(x); insert into a values (1); -- tail comment\n insert into a values (2);"), 0);
    // The changes of the whole batch are added up: one row from each insert and none from the
    // create table.
    EXPECT_EQ(tx.SQLNRows, 2);
    Value n;
    EXPECT_EQ(tx.selectInto("select sum(x) from a", {&n}), 0);
    EXPECT_EQ(n, Value(3));
    // selectInto takes a single statement, as there is one set of hosts to fill; a second select
    // is an error and is not silently skipped.
    EXPECT_EQ(tx.selectInto("select 1; select 2", {&n}), -1);
    // a trailing semicolon or comment is not a second statement
    EXPECT_EQ(tx.selectInto("select count(*) from a; -- done\n", {&n}), 0);
    EXPECT_EQ(n, Value(2));
    // The value 1 becomes 11 in one row. Parameters are allowed because the trailing comment does
    // not make the text a batch.
    EXPECT_EQ(tx.execute("update a set x = x + ? where x = 1; /* one */", {10}), 0);
    EXPECT_EQ(tx.SQLNRows, 1);
    // rows of DDL are not counted as changes
    EXPECT_EQ(tx.execute("create table b(y); create index b_y on b(y);"), 0);
    EXPECT_EQ(tx.SQLNRows, 0);
}

TEST_F(SqlTest, ValuesKeepTheirKindsThroughTheDatabase) {
    begin();
    const DateTime made{{2026, 3, 1}, {12, 30, 5, 250000}};
    const Date day{2026, 2, 28};
    const Time at{23, 59, 58};
    // The values are bound with their own kinds and not as prepared texts, so this also fixes the
    // stored form that the selects below look at.
    ASSERT_EQ(tx.execute("insert into item(code, name, price, qty, made, day, at, active) values (?, ?, ?, ?, ?, ?, ?, ?)",
                         {"A", "茶", dec("12.5"), 7LL, made, day, at, true}),
              0);
    // stored forms
    Value t1, t2, t3, t4, t5, t6;
    ASSERT_EQ(tx.selectInto("select typeof(price) || ':' || price, made, day, at, active, price from item",
                            {&t1, &t2, &t3, &t4, &t5, &t6}),
              0);
    // A decimal is stored as a whole number of 1/10000 units: 12.5 * 10000 = 125000. The joined
    // text is an expression without a declared type, so it arrives as a string.
    EXPECT_EQ(t1, Value("integer:125000"));
    EXPECT_EQ(t2, Value(made));  // untyped host takes the declared kind
    EXPECT_EQ(t3, Value(day));
    EXPECT_EQ(t4, Value(at));
    EXPECT_EQ(t5, Value(true));
    EXPECT_EQ(t6.kind(), Kind::Decimal);
    EXPECT_EQ(t6.toString(), "12.50");  // the declared scale
    // typed hosts
    Value s = Value::null(Kind::String), p = Value::null(Kind::String), d = Value::null(Kind::DateTime), q = Value::null(Kind::Decimal);
    // Here the kind of the host wins over the column: date-time and price become text, a date
    // becomes midnight of that day, and an integer becomes a decimal.
    ASSERT_EQ(tx.selectInto("select made, price, day, qty from item", {&s, &p, &d, &q}), 0);
    EXPECT_EQ(s, Value("2026-03-01 12:30:05.250000"));
    EXPECT_EQ(p, Value("12.50"));
    EXPECT_EQ(d, Value(DateTime{day, {}}));
    EXPECT_EQ(q, Value(Decimal(7)));
    // a bound value finds its row again
    Value code;
    // SQLite compares the stored texts character by character, so a bound date or time must be
    // written exactly as it was when stored. The price matches because 12.50 and 12.5 are both
    // 125000 units.
    EXPECT_EQ(tx.selectInto("select code from item where made = ? and day = ? and at = ? and price = ? and active = ?",
                            {&code}, {made, day, at, dec("12.50"), true}),
              0);
    EXPECT_EQ(code, Value("A"));
    // more digits than declared are kept, not rounded away
    ASSERT_EQ(tx.execute("update item set price = ?", {dec("0.0005")}), 0);
    ASSERT_EQ(tx.selectInto("select price from item", {&t6}), 0);
    // Stored as 5 units. The declared scale of 2 is a minimum for display, not a limit, so four
    // decimals come back.
    EXPECT_EQ(t6.toString(), "0.0005");
}

TEST_F(SqlTest, TextReadsExactlyIntoDecimalHosts) {
    begin();
    Value a = Value::null(Kind::Decimal), b = Value::null(Kind::Decimal), c = Value::null(Kind::Decimal);
    // None of these columns has a declared type, so each value is read by how SQLite holds it:
    // text, real and integer. The integer 42 means 42 here, not 42 units of 1/10000.
    ASSERT_EQ(tx.selectInto("select '12.345', 0.1, 42", {&a, &b, &c}), 0);
    EXPECT_EQ(a, Value(dec("12.345")));
    EXPECT_EQ(b, Value(dec("0.1")));
    EXPECT_EQ(c, Value(Decimal(42)));
}

TEST_F(SqlTest, MoneyStaysExactThroughTheDatabase) {
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'x')"), 0);
    ASSERT_EQ(tx.execute("insert into line(code, amount) values ('A', ?)", {dec("0.1")}), 0);
    ASSERT_EQ(tx.execute("insert into line(code, amount) values ('A', ?)", {dec("0.2")}), 0);
    Value text, exact = Value::null(Kind::Decimal);
    // The sum is 1000 + 2000 = 3000 units, which money turns into the text 0.3. Adding 0.1 and 0.2
    // as binary floating point would give 0.30000000000000004.
    ASSERT_EQ(tx.selectInto("select money(sum(amount)), money(sum(amount)) from line", {&text, &exact}), 0);
    EXPECT_EQ(text, Value("0.3"));
    EXPECT_EQ(exact.toDecimal(), dec("0.3"));

    // a hundred thousand amounts
    ASSERT_EQ(tx.execute("delete from line"), 0);
    Decimal expected;
    for (int i = 0; i < 100000; ++i) {
        // The remainder runs from 0 to 99998, so adding 1 gives 1 to 99999 cents. 7919 and 99999
        // share no factor, so the first 99,999 rounds hit each amount once, and 999.99 is certain
        // to occur.
        Decimal amount = Decimal::fromScaled(1 + (i * 7919LL) % 99999, 2);  // 0.01 .. 999.99
        expected += amount;
        ASSERT_EQ(tx.execute("insert into line(code, amount) values ('A', ?)", {amount}), 0);
    }
    ASSERT_EQ(tx.selectInto("select money(sum(amount)) from line", {&exact}), 0);
    // Compares with a sum kept in Decimal alongside the inserts, so a single lost unit among the
    // rows would show.
    EXPECT_EQ(exact.toDecimal(), expected);
    // comparisons against a bound decimal are exact too
    Value count;
    ASSERT_EQ(tx.selectInto("select count(*) from line where amount >= ?", {&count}, {dec("999.99")}), 0);
    // Finds the largest amount, 999.99, which compares equal as a whole number of units; a rounded
    // binary value could miss it.
    EXPECT_GE(count.toLong(), 1);
    Value each = Value::null(Kind::Decimal);
    ASSERT_EQ(tx.selectInto("select money(min(amount)) from line where amount >= ?", {&each}, {dec("999.99")}), 0);
    EXPECT_EQ(each.toDecimal(), dec("999.99"));
    // an aggregate has no declared type: without money() it is the unit count
    Value units;
    ASSERT_EQ(tx.selectInto("select min(amount) from line where amount >= ?", {&units}, {dec("999.99")}), 0);
    // 999.99 * 10000 = 9999900. The kind comes from the declared column type, which an aggregate
    // loses, so the raw number gets through.
    EXPECT_EQ(units, Value(9999900LL));
}

// The functions work on whole units of 1/10000, and money turns a unit count into text. dmul and
// ddiv round to one unit, while dshare(a, b, c) gives a * b / c rounded to the cent: 10 * 2 / 3 =
// 6.666... becomes 6.67, and 0.01 * 1 / 2 = 0.005 becomes 0.01.
TEST_F(SqlTest, DecimalFunctions) {
    begin();
    struct Case {
        const char* sql;
        std::vector<Value> params;
        // The text "error" marks a row that must fail with an overflow; no result of money can
        // look like it.
        Value expected;
    };
    // Typed as a string because money returns text, and a string host keeps its kind when it
    // receives null.
    const Value null = Value::null(Kind::String);
    // In dmul(0.0005, 0.5) the units are 5 * 5000 / 10000 = 2.5, which rounds to 3, or 0.0003; the
    // negative case goes to -3. Plain numbers count as units, so 12345.6 rounds to 12346 and reads
    // 1.2346. Dividing by zero gives null. The product of two 900000000000 does not fit and must
    // fail, while dshare of three 900000000 has a huge product on the way but a result that fits.
    const Case cases[] = {
        {"select money(?)", {Value::null(Kind::Decimal)}, null},
        {"select money(?)", {dec("-0.5")}, Value("-0.5")},
        {"select money(?)", {Decimal(0)}, Value("0")},
        {"select money(?)", {dec("1234567890.1234")}, Value("1234567890.1234")},
        {"select money(?)", {12345.6}, Value("1.2346")},        // a real unit count rounds to whole units
        {"select money(?)", {1e20}, Value("10000000000000000")},
        {"select money(?)", {"-5000"}, Value("-0.5")},          // text is a unit count too
        {"select money(dmul(?, ?))", {dec("12.34"), dec("3")}, Value("37.02")},
        {"select money(dmul(?, ?))", {dec("0.0005"), dec("0.5")}, Value("0.0003")},    // half away from zero
        {"select money(dmul(?, ?))", {dec("-0.0005"), dec("0.5")}, Value("-0.0003")},
        {"select money(dmul(?, ?))", {dec("0.0004"), dec("0.5")}, Value("0.0002")},
        {"select money(dmul(?, ?))", {dec("19.99"), dec("0.85")}, Value("16.9915")},
        {"select money(dmul(?, ?))", {null, dec("1")}, null},
        {"select money(ddiv(?, ?))", {dec("1"), dec("3")}, Value("0.3333")},
        {"select money(ddiv(?, ?))", {dec("2"), dec("3")}, Value("0.6667")},
        {"select money(ddiv(?, ?))", {dec("-2"), dec("3")}, Value("-0.6667")},
        {"select money(ddiv(?, ?))", {dec("100"), dec("8")}, Value("12.5")},
        {"select money(ddiv(?, ?))", {dec("1"), dec("0")}, null},
        {"select money(dmul(?, ?))", {dec("900000000000"), dec("900000000000")}, Value("error")},
        // a paid amount shared to the cent: 45.60 over parts 48.00 / 90.00 of 138.00, half away from zero
        {"select money(dshare(?, ?, ?))", {dec("131.10"), dec("48"), dec("138")}, Value("45.6")},
        {"select money(dshare(?, ?, ?))", {dec("10"), dec("1"), dec("3")}, Value("3.33")},
        {"select money(dshare(?, ?, ?))", {dec("10"), dec("2"), dec("3")}, Value("6.67")},
        {"select money(dshare(?, ?, ?))", {dec("0.01"), dec("1"), dec("2")}, Value("0.01")},
        {"select money(dshare(?, ?, ?))", {dec("-0.01"), dec("1"), dec("2")}, Value("-0.01")},
        {"select money(dshare(?, ?, ?))", {dec("900000000"), dec("900000000"), dec("900000000")}, Value("900000000")},
        {"select money(dshare(?, ?, ?))", {dec("84"), dec("96"), dec("0")}, null},
        {"select money(dshare(?, ?, ?))", {null, dec("96"), dec("96")}, null},
        {"select money(dshare(?, ?, ?))", {"1000000", "1", "3"}, Value("33.33")},  // texts are unit counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " " + c.params[0].toString() + ", " +
                     (c.params.size() > 1 ? c.params[1].toString() : ""));
        // Starts with a text that no row expects, so a result that was never stored cannot pass
        // for a match.
        Value out("untouched");
        int rc = tx.selectInto(c.sql, {&out}, c.params);
        if (c.expected == Value("error")) {
            EXPECT_EQ(rc, -1);
            EXPECT_NE(tx.SQLErrText.find("overflow"), std::string::npos);
            continue;
        }
        ASSERT_EQ(rc, 0) << tx.SQLErrText;
        EXPECT_EQ(out, c.expected) << out.toString() << " vs " << c.expected.toString();
    }
}

TEST_F(SqlTest, GetdateThroughADynamicCursor) {
    begin();
    // Taken before the query, so the difference below cannot be negative; the 5 seconds leave room
    // for a slow machine.
    DateTime before = DateTime::now();
    auto c = tx.open("select getdate() as abc");
    ASSERT_TRUE(c.isOpen()) << tx.SQLErrText;
    ASSERT_EQ(c.columns().size(), 1u);
    EXPECT_EQ(c.columns()[0].name, "abc");
    // The typed host is what makes this a DateTime: getdate() has no declared column type, and the
    // untyped host further down receives text.
    Value when = Value::null(Kind::DateTime);
    ASSERT_EQ(c.fetchInto({&when}), 0);
    EXPECT_EQ(when.kind(), Kind::DateTime);
    EXPECT_FALSE(when.isNull());
    long long after = rt::secondsAfter(before, when.toDateTime());
    EXPECT_GE(after, 0);
    EXPECT_LE(after, 5);
    EXPECT_EQ(c.fetchInto({&when}), 100);
    c.close();
    // as text it has the stored form and reads back as the same date-time
    Value text;
    ASSERT_EQ(tx.selectInto("select getdate()", {&text}), 0);
    ASSERT_EQ(text.kind(), Kind::String);
    auto parsed = DateTime::parse(text.str());
    ASSERT_TRUE(parsed.has_value()) << text.str();
    EXPECT_EQ(rt::sql::Cursor().isOpen(), false);
    // stored into a DATETIME column it reads back as a DateTime
    ASSERT_EQ(tx.execute("insert into item(code, name, made) values ('A', 'x', getdate())"), 0);
    Value made;
    ASSERT_EQ(tx.selectInto("select made from item", {&made}), 0);
    // The declared DATETIME type of the column brings the kind back, although the value was stored
    // as text by SQL alone.
    EXPECT_EQ(made.kind(), Kind::DateTime);
    EXPECT_LE(rt::secondsAfter(made.toDateTime(), DateTime::now()), 5);
}

TEST_F(SqlTest, CursorGetConvertsOnDemand) {
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name, price, qty) values ('A', 'x', ?, 3)", {dec("1.25")}), 0);
    auto c = tx.open("select price, qty, code from item");
    ASSERT_TRUE(c.next());
    // Without a requested kind, get uses the declared type of the column; with one, it converts
    // the same stored value again on each call.
    EXPECT_EQ(c.get(0), Value(dec("1.25")));
    EXPECT_EQ(c.get(0, Kind::String), Value("1.25"));
    EXPECT_EQ(c.get(1, Kind::Decimal), Value(Decimal(3)));
    EXPECT_EQ(c.get(2), Value("A"));
    // An index beyond the three columns gives null and not an error.
    EXPECT_TRUE(c.get(7).isNull());
    EXPECT_FALSE(c.next());
    // Once next has returned false there is no current row, so even a valid column reads as null.
    EXPECT_TRUE(c.get(0).isNull());
}

// Scripts commit or roll back inside a fetch loop; the cursor must survive a commit and fail cleanly
// (not crash) after a rollback.
TEST_F(SqlTest, CommitAndRollbackWhileACursorIsOpen) {
    begin();
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(tx.execute("insert into item(code, name, qty) values (?, 'N', ?)", {"C" + std::to_string(i), i}), 0);
    // Committed before the cursor opens, so the loop below starts with no unit pending and can
    // begin one per row.
    ASSERT_EQ(commit(), 0);
    auto c = tx.open("select code from item order by code");
    Value code;
    int seen = 0;
    while (c.fetchInto({&code}) == 0) {
        ++seen;
        begin();
        // Changes name and not code, so the cursor, which goes by code, still meets each row once.
        ASSERT_EQ(tx.execute("update item set name = 'done' where code = ?", {code}), 0);
        ASSERT_EQ(commit(), 0) << tx.SQLErrText;
    }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(tx.SQLCode, 100);
    Value n;
    ASSERT_EQ(tx.selectInto("select count(*) from item where name = 'done'", {&n}), 0);
    EXPECT_EQ(n, Value(4));

    begin();
    auto d = tx.open("select code from item order by code");
    ASSERT_EQ(d.fetchInto({&code}), 0);
    ASSERT_EQ(tx.execute("delete from item where code = 'C4'"), 0);
    // The cursor is in the middle of its rows when the change made after it opened is undone
    // beneath it.
    rollback();
    int rc = 0;
    // Rows may still arrive after the rollback, or the fetch may fail at once; both are accepted.
    // One of the four rows is already read, so five rounds are enough to reach the end, and the
    // limit stops a cursor that restarts.
    for (int i = 0; i < 5 && (rc = d.fetchInto({&code})) == 0; ++i) {}
    EXPECT_NE(rc, 0);
    d.close();
    ASSERT_EQ(tx.selectInto("select count(*) from item", {&n}), 0);
    // C4 is back, so the open cursor did not keep the rollback from undoing the delete.
    EXPECT_EQ(n, Value(4));
}

// Date and time texts as other writers may have stored them read back by the runtime's rules.
TEST_F(SqlTest, StoredDateTimeTextsReadBack) {
    begin();
    struct Case {
        const char* column;
        const char* stored;
        Value expected;
    };
    // A short fraction is filled up on the right, so .5 becomes 500000 microseconds, but seven
    // digits are refused. Texts that name no valid moment, such as February 29 in 2025 or hour 24,
    // read as 1900-01-01 and not as null or an error. A DATE column drops the time of a longer
    // text, and a TIME column drops the date.
    const Case cases[] = {
        {"made", "2024-02-29 23:59:59.5", Value(DateTime{{2024, 2, 29}, {23, 59, 59, 500000}})},
        {"made", "2024-02-29 23:59:59.123456", Value(DateTime{{2024, 2, 29}, {23, 59, 59, 123456}})},
        {"made", "2026-03-01", Value(DateTime{{2026, 3, 1}, {}})},
        {"made", "2026-03-01T10:00:00", Value(DateTime{{2026, 3, 1}, {10, 0, 0}})},
        {"made", "2026-1-5 8:05", Value(DateTime{{2026, 1, 5}, {8, 5, 0}})},  // the runtime's general forms
        {"made", "2025-02-29 10:00:00", Value(DateTime{{1900, 1, 1}, {}})},   // no such day
        {"made", "2025-12-31 24:00:00", Value(DateTime{{1900, 1, 1}, {}})},
        {"made", "2025-12-31 10:00:00.1234567", Value(DateTime{{1900, 1, 1}, {}})},
        {"day", "2026-1-5", Value(Date{2026, 1, 5})},
        {"day", "2026-02-28 13:00:00", Value(Date{2026, 2, 28})},
        {"day", "junk", Value(Date{1900, 1, 1})},
        {"at", "12:30", Value(Time{12, 30, 0})},
        {"at", "07:08:09.000001", Value(Time{7, 8, 9, 1})},
        {"at", "2026-02-28 13:00:00", Value(Time{13, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        // The table is empty in the first round, which gives 100, and holds one row later, which
        // gives 0. Comparing with SQLCode accepts both.
        ASSERT_EQ(tx.execute("delete from item"), tx.SQLCode);
        // The column name is joined into the text because a parameter can stand for a value but
        // not for a name. The stored text itself is bound, so it is written as it stands.
        ASSERT_EQ(tx.execute(std::string("insert into item(code, name, ") + c.column + ") values ('A', 'x', ?)",
                             {c.stored}),
                  0);
        Value got;
        ASSERT_EQ(tx.selectInto(std::string("select ") + c.column + " from item", {&got}), 0);
        EXPECT_EQ(got, c.expected) << got.toString();
    }
}

TEST_F(SqlTest, EmptyTextIsNotNull) {
    begin();
    // name is declared NOT NULL, so the insert already shows that the empty text is not stored as
    // null.
    ASSERT_EQ(tx.execute("insert into item(code, name, note) values ('A', '', ?)", {Value::null(Kind::String)}), 0);
    Value name = Value::null(Kind::String), note("before"), any;
    ASSERT_EQ(tx.selectInto("select name, note, name from item", {&name, &note, &any}), 0);
    EXPECT_EQ(name, Value(""));
    // The host held "before": a null column clears it, and does not turn into an empty text.
    EXPECT_EQ(note, Value::null(Kind::String));
    EXPECT_EQ(any, Value(""));
}

// Texts built at run time fill the statement cache; trimming it must spare a statement an open cursor holds.
TEST_F(SqlTest, ManyStatementTextsAndAnOpenCursor) {
    begin();
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(tx.execute("insert into item(code, name) values (?, 'N')", {"C" + std::to_string(i)}), 0);
    auto c = tx.open("select code from item order by code");
    Value code, n;
    ASSERT_EQ(c.fetchInto({&code}), 0);
    for (int i = 0; i < 1200; ++i) {
        // The number is part of the text, so the 1200 rounds make 1200 different statements and
        // push the cache to its limit. The bound 1 makes the expected result i + 1, which would
        // expose a statement mixed up with another.
        ASSERT_EQ(tx.selectInto("select " + std::to_string(i) + " + ?", {&n}, {1}), 0);
        ASSERT_EQ(n, Value(i + 1));
    }
    ASSERT_EQ(c.fetchInto({&code}), 0);
    // The cursor was on C1 when the loop began, so C2 shows that its statement was neither dropped
    // nor restarted.
    EXPECT_EQ(code, Value("C2"));
    ASSERT_EQ(c.fetchInto({&code}), 0);
    EXPECT_EQ(c.fetchInto({&code}), 100);
}

// A kept statement follows a change of its table's columns.
TEST_F(SqlTest, KeptStatementFollowsSchemaChange) {
    begin();
    ASSERT_EQ(tx.execute("create table s(a integer)"), 0);
    ASSERT_EQ(tx.execute("insert into s values (1)"), 0);
    auto first = tx.open("select * from s");
    ASSERT_EQ(first.columns().size(), 1u);
    // Closing releases the statement, so the second open with the same text can meet the one that
    // was prepared for a single column.
    first.close();
    ASSERT_EQ(tx.execute("alter table s add column price decimal(18,2)"), 0);
    ASSERT_EQ(tx.execute("update s set price = ?", {*Decimal::parse("2.5")}), 0);
    auto second = tx.open("select * from s");
    ASSERT_TRUE(second.isOpen()) << tx.SQLErrText;
    // A column list remembered from the first open would still have one entry here; it has to be
    // read again after the table changed.
    ASSERT_EQ(second.columns().size(), 2u);
    EXPECT_EQ(second.columns()[1].kind, Kind::Decimal);
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.get(1), Value(*Decimal::parse("2.50")));
}

TEST_F(SqlTest, MaintenanceTextsRunOutsideAUnit) {
    begin();
    ASSERT_EQ(tx.execute("insert into item(code, name) values ('A', 'x')"), 0);
    // SQLite cannot vacuum inside a transaction, so this fails; the commit after it shows that the
    // unit stays usable.
    EXPECT_EQ(tx.execute("vacuum into ?", {(dir / "inside.db").string()}), -1);  // not inside a unit of work
    ASSERT_EQ(commit(), 0);
    EXPECT_FALSE(tx.inUnitOfWork());
    auto copy = dir / "copy.db";
    // Runs without a unit although AutoCommit is off: the rule against changes outside a unit has
    // to let such texts through, and must not open a unit around them.
    EXPECT_EQ(tx.execute("vacuum into ?", {copy.string()}), 0) << tx.SQLErrText;
    EXPECT_FALSE(tx.inUnitOfWork());
    Transaction other;
    other.DBParm = sqltest::connectString(copy);
    ASSERT_EQ(other.connect(), 0);
    Value n;
    ASSERT_EQ(other.selectInto("select count(*) from item", {&n}), 0);
    // The copy is a complete database of its own that connect accepts, and it holds the row
    // committed before the vacuum.
    EXPECT_EQ(n, Value(1));
    EXPECT_EQ(tx.execute("pragma user_version = 7"), 0);
    EXPECT_FALSE(tx.inUnitOfWork());
}
