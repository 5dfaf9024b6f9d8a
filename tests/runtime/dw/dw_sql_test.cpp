/*
 * Runs retrieve and update of a grid against a scratch database seeded with three items. Retrieve
 * binds its arguments, raises events per row and sorts rows into the filter in force; Update
 * writes the pending changes inside a UnitOfWork. The commit of that unit, not Update itself,
 * settles the row flags, so tests that look at flags or stored data must open the unit first and
 * end it before checking. Errors arrive through the dbError event, whose answer decides whether a
 * message is kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dw_fixture.h"
#include "runtime/sql/unit_of_work.h"

using namespace rt;
using namespace rt::dw;

namespace {

// Stores A01, A02 and B01 with quantities 1, 2 and 3. The price goes in as a raw integer in 10^-4
// units, so 120000 reads back as 12.00 and 85000 as 8.50.
void seed(sql::Transaction& t) {
    const char* rows[][4] = {{"A01", "红茶", "120000", "1"}, {"A02", "绿茶", "85000", "2"}, {"B01", "咖啡", "250000", "3"}};
    sql::UnitOfWork unit(t);
    for (auto& r : rows)
        t.execute("insert into consumption_item(xmbm, xmmc, dj, sl, djsj) values (?, ?, ?, ?, '2026-12-01 08:00:00')",
                  {Value(r[0]), Value(r[1]), Value(std::atoll(r[2])), Value(std::atoll(r[3]))});
    unit.commit();
}

// Counts directly in the table, past any grid, so that checks do not rely on the buffers under
// test. The condition is pasted into the statement as it stands; pass only fixed text with quotes
// already doubled.
long count(sql::Transaction& t, const std::string& where = "1=1") {
    Value n(0LL);
    t.selectInto("select count(*) from consumption_item where " + where, {&n});
    return static_cast<long>(n.toLong());
}

}  // namespace

TEST(DwSql, RetrieveBindsArgumentsByNameAndConvertsTypes) {
    dwtest::ScratchDb db("retrieve");
    ASSERT_TRUE(db.trans.isConnected()) << db.trans.SQLErrText;
    seed(db.trans);
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    ds.SetTransObject(&db.trans);
    // The pattern fits 红茶 and 绿茶 but not 咖啡.
    EXPECT_EQ(ds.Retrieve({Value("%茶")}), 2);
    EXPECT_EQ(ds.GetItemString(1, "项目编号"), "A01");
    EXPECT_EQ(ds.GetItemDecimal(1, "单价").toString(), "12.00");  // the declared scale
    EXPECT_EQ(ds.GetItemDecimal(2, "单价").toString(), "8.50");
    // The column's declared type decides the kind of the value.
    EXPECT_EQ(ds.GetItem(2, "数量").kind(), Kind::Long);
    EXPECT_EQ(ds.GetItemDateTime(1, "登记时间").toString(), "2026-12-01 08:00:00");
    EXPECT_EQ(ds.GetItemStatus(1, 0), RowStatus::NotModified);
    EXPECT_EQ(ds.ModifiedCount(), 0);
    // a text with quotes is only ever a bound value
    EXPECT_EQ(ds.Retrieve({Value("' or 1=1 --")}), 0);
    // a null argument: like null matches nothing
    EXPECT_EQ(ds.Retrieve({Value::null(Kind::String)}), 0);
}

TEST(DwSql, RetrieveEventsAndFilterInForce) {
    dwtest::ScratchDb db("events");
    seed(db.trans);
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    ds.SetTransObject(&db.trans);
    long started = 0, ended = -1;
    // The comma counts the call and then returns 0, which lets the retrieve go on.
    ds.events.retrieveStart = [&] { return ++started, 0L; };
    // Answer 1 ends the retrieve but keeps the row just read, hence 2 rows and not 1.
    ds.events.retrieveRow = [&](long row) { return row == 2 ? 1L : 0L; };  // stop after the second row
    ds.events.retrieveEnd = [&](long rows) { ended = rows; };
    EXPECT_EQ(ds.Retrieve({Value("%")}), 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 2);
    // Removes the stop, so that the next Retrieve can read all three rows.
    ds.events.retrieveRow = nullptr;
    ASSERT_EQ(ds.SetFilter("数量 >= 2"), 1);
    ASSERT_EQ(ds.Filter(), 1);
    // Of the two rows loaded so far, with quantities 1 and 2, only the second passes.
    EXPECT_EQ(ds.RowCount(), 1);
    // All three items are read again, and quantities 2 and 3 pass. The return value counts the
    // rows that pass, with the first item in the filter buffer.
    EXPECT_EQ(ds.Retrieve({Value("%")}), 2);  // the filter still holds
    EXPECT_EQ(ds.FilteredCount(), 1);
    EXPECT_EQ(ds.Describe("datawindow.table.filter"), "数量 >= 2");
}

TEST(DwSql, RetrieveWithoutTransactionRaisesDbErrorMinusOne) {
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    long code = 0;
    // Keeps the code and answers 1, which suppresses the message; the empty lastMessage below
    // depends on that answer.
    ds.events.dbError = [&](long c, const std::string&, const std::string&, Buffer, long) { return code = c, 1L; };
    EXPECT_EQ(ds.Retrieve({Value("%")}), -1);
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(ds.lastMessage().empty());  // suppressed
}

// One update carries each kind of change: a changed row, a deleted one, a filled new one and an
// untouched new one.
TEST(DwSql, UpdateWritesDeletesInsertsAndUpdatesWithKeys) {
    dwtest::ScratchDb db("update");
    seed(db.trans);
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    ds.SetTransObject(&db.trans);
    ASSERT_EQ(ds.Retrieve({Value("%")}), 3);
    ds.SetItem(1, "单价", Value(Decimal::fromScaled(1550, 2)));  // A01 15.50
    ds.DeleteRow(2);                                             // A02
    // A01 and B01 remain after the delete, so the new row is number 3 and the untouched one below
    // number 4.
    long r = ds.InsertRow(0);
    ds.SetItem(r, "项目编号", Value("C01"));
    ds.SetItem(r, "项目名称", Value("果汁"));
    ds.SetItem(r, "数量", Value(4));
    ds.InsertRow(0);  // untouched: not written
    std::vector<std::string> sqls;
    sql::UnitOfWork unit(db.trans);
    EXPECT_EQ(ds.Update(), 1);
    unit.commit();
    // Three stored rows, less A02, plus C01.
    EXPECT_EQ(count(db.trans), 3);
    EXPECT_EQ(count(db.trans, "xmbm = 'A02'"), 0);
    EXPECT_EQ(count(db.trans, "xmbm = 'C01' and xmmc = '果汁' and sl = 4"), 1);
    EXPECT_EQ(count(db.trans, "xmbm = 'A01' and dj = 155000"), 1);  // money stored in 10^-4 units
    EXPECT_EQ(ds.ModifiedCount(), 0);
    EXPECT_EQ(ds.DeletedCount(), 0);
    EXPECT_EQ(ds.GetItemStatus(3, 0), RowStatus::NotModified);
    EXPECT_EQ(ds.GetItemStatus(4, 0), RowStatus::New);  // never written, so still new
}

// The rows count as saved only once their unit has committed: a rolled-back unit or a failed commit leaves
// them changed, so the next save writes them again; a grid gone before the commit is simply forgotten.
TEST(DwSql, UpdateInsideAUnitResetsTheFlagsOnlyWhenTheUnitCommits) {
    dwtest::ScratchDb db("update_flags");
    seed(db.trans);
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    ds.SetTransObject(&db.trans);
    ASSERT_EQ(ds.Retrieve({Value("%")}), 3);
    ds.SetItem(1, "单价", Value(Decimal::fromScaled(1550, 2)));
    const long r = ds.InsertRow(0);
    // Pending from here on are A01 changed, C01 new and A02 deleted: two modified rows and one
    // deleted, the numbers checked after each failed end.
    ds.SetItem(r, "项目编号", Value("C01"));
    ds.SetItem(r, "项目名称", Value("果汁"));
    ds.DeleteRow(2);
    // Both endings run on the same pending changes. The second pass can write them again only
    // because the first left the flags alone.
    for (const char* end : {"rollback", "failed commit"}) {
        SCOPED_TRACE(end);
        sql::UnitOfWork unit(db.trans);
        ASSERT_EQ(ds.Update(), 1);
        EXPECT_EQ(ds.ModifiedCount(), 2);  // written, not yet stored
        if (std::string(end) == "rollback") {
            unit.rollback();
        } else {
            // Makes the next statement on the connection fail, which here is the commit itself;
            // the update before it has already succeeded.
            db.trans.failNthStatement(1, 5 /* SQLITE_BUSY */);
            EXPECT_NE(unit.commit(), 0);
        }
        EXPECT_EQ(ds.ModifiedCount(), 2);
        EXPECT_EQ(ds.DeletedCount(), 1);
        EXPECT_EQ(count(db.trans, "xmbm = 'C01'"), 0);
    }
    {
        // Third attempt with the same rows, now stored; only here do the flags clear.
        sql::UnitOfWork unit(db.trans);
        ASSERT_EQ(ds.Update(), 1);
        ASSERT_EQ(unit.commit(), 0);
    }
    EXPECT_EQ(ds.ModifiedCount(), 0);
    EXPECT_EQ(ds.DeletedCount(), 0);
    EXPECT_EQ(count(db.trans, "xmbm = 'C01'"), 1);
    EXPECT_EQ(count(db.trans, "xmbm = 'A02'"), 0);
    {
        auto gone = std::make_unique<DataStore>();
        ASSERT_EQ(gone->Create(dwtest::kItemSyntax), 1);
        gone->SetTransObject(&db.trans);
        gone->InsertRow(0);
        gone->SetItem(1, "项目编号", Value("D01"));
        gone->SetItem(1, "项目名称", Value("豆浆"));
        sql::UnitOfWork unit(db.trans);
        ASSERT_EQ(gone->Update(), 1);
        // The grid goes between its update and the commit, so the unit must not reach back into it
        // when it settles flags. The row was already written and is stored all the same.
        gone.reset();
        EXPECT_EQ(unit.commit(), 0);
    }
    EXPECT_EQ(count(db.trans, "xmbm = 'D01'"), 1);
}

TEST(DwSql, UpdateWhereModesDetectChangedRows) {
    struct Case {
        // The cases show what each mode notices when another change hit the name while we changed
        // the quantity: 0 and 2 still update, 1 refuses the row.
        int mode;
        bool otherChangedName;  // someone else changed the name after our retrieve
        int result;
    } cases[] = {{0, true, 1}, {1, true, -1}, {2, true, 1}, {2, false, 1}};
    for (auto& c : cases) {
        dwtest::ScratchDb db("where" + std::to_string(c.mode));
        seed(db.trans);
        DataStore ds;
        ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
        ds.Modify("datawindow.table.updatewhere=" + std::to_string(c.mode));
        ds.SetTransObject(&db.trans);
        ds.Retrieve({Value("%")});
        sql::UnitOfWork unit(db.trans);
        // Runs on the same connection after our retrieve, so the grid still holds the old name as
        // its original value.
        if (c.otherChangedName) db.trans.execute("update consumption_item set xmmc = '别的' where xmbm = 'A01'");
        ds.SetItem(1, "数量", Value(9));
        long code = 0;
        ds.events.dbError = [&](long cd, const std::string&, const std::string&, Buffer, long) { return code = cd, 1L; };
        EXPECT_EQ(ds.Update(), c.result) << "mode " << c.mode;
        if (c.result == -1) {
            // The refused row stays modified and can be saved later.
            EXPECT_EQ(ds.ModifiedCount(), 1);
        }
        unit.rollback();
    }
}

TEST(DwSql, DbErrorGetsCodeTextSqlBufferRowAndMaySuppressTheMessage) {
    // Runs the same failure twice, since the event's answer may change only whether the message is
    // kept.
    for (long answer : {0L, 1L}) {
        dwtest::ScratchDb db("dberror" + std::to_string(answer));
        seed(db.trans);
        DataStore ds;
        ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
        ds.SetTransObject(&db.trans);
        ds.Retrieve({Value("%")});
        long r = ds.InsertRow(0);
        ds.SetItem(r, "项目编号", Value("A01"));  // duplicate key
        ds.SetItem(r, "项目名称", Value("重复"));
        long code = 0, row = 0;
        std::string sql;
        // Starts with a value that differs from the expected one, so the check proves that the
        // event set it.
        Buffer buf = Buffer::Delete;
        ds.events.dbError = [&](long c, const std::string&, const std::string& s, Buffer b, long rw) {
            code = c, sql = s, buf = b, row = rw;
            return answer;
        };
        rt::sql::UnitOfWork unit(db.trans);
        EXPECT_EQ(ds.Update(), -1);
        // 1555 is SQLite's extended code for a violated primary key. The event is expected to
        // deliver the mapped code, not this raw one.
        EXPECT_EQ(code, sql::mapSqliteError(1555).sqlDbCode);
        EXPECT_NE(sql.find("INSERT INTO \"consumption_item\""), std::string::npos);
        EXPECT_EQ(buf, Buffer::Primary);
        // Three rows were retrieved, so the duplicate is row 4.
        EXPECT_EQ(row, 4);
        EXPECT_EQ(ds.lastMessage().empty(), answer == 1);
        EXPECT_EQ(ds.ModifiedCount(), 1);  // nothing was reset
        unit.rollback();
    }
}

TEST(DwSql, UpdateMapsColumnNamesToDatabaseNamesAndLeavesKeysBound) {
    dwtest::ScratchDb db("names");
    seed(db.trans);
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    ds.SetTransObject(&db.trans);
    ds.Retrieve({Value("%")});
    std::string lastSql;
    // Reads the statement inside the event, while the update's own text is still the last one, and
    // checks that one row was updated.
    ds.events.updateEnd = [&](long i, long u, long d) { lastSql = ds.lastSql(); EXPECT_EQ(u, 1); };
    ds.SetItem(3, "项目名称", Value("O'Brien's 咖啡"));
    sql::UnitOfWork unit(db.trans);
    EXPECT_EQ(ds.Update(), 1);
    // Only the changed column is set, under its database name. Both values are placeholders, so
    // the quotes in the text need no escaping.
    EXPECT_EQ(lastSql, "UPDATE \"consumption_item\" SET \"xmmc\" = ? WHERE \"xmbm\" = ?");
    EXPECT_EQ(count(db.trans, "xmmc = 'O''Brien''s 咖啡'"), 1);
    // no change at all: 1 without touching the database
    EXPECT_EQ(ds.Update(), 1);
}
