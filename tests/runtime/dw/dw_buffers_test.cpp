/*
 * Exercises the row and item state of a DataStore without a database. The tests load a definition
 * with makeItems, insert rows and then work on the stored values with their originals and
 * statuses, on the edit text that SetText holds until AcceptText checks and stores it, and on the
 * current row, column and selection. ResetUpdate plays the part of a retrieval: it makes the
 * present values the originals and clears the change status. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

namespace {
using dwtest::makeItems;
}  // namespace

TEST(DwBuffers, InsertRowAppendsOrInsertsWithInitialValues) {
    DataStore ds;
    makeItems(ds);
    EXPECT_EQ(ds.InsertRow(0), 1);
    EXPECT_EQ(ds.InsertRow(0), 2);
    EXPECT_EQ(ds.InsertRow(1), 1);  // before row 1
    // The last insert went in front, so the row appended first is now row 2 and the one appended
    // after it is row 3.
    ds.SetItem(2, "项目编号", Value("B"));
    EXPECT_EQ(ds.GetItemString(3, 1), "");
    EXPECT_EQ(ds.GetItemString(2, 1), "B");
    EXPECT_EQ(ds.RowCount(), 3);
    EXPECT_EQ(ds.GetItemDecimal(1, "单价"), Decimal(0));  // initial="0"
    EXPECT_TRUE(ds.GetItem(1, "数量").isNull());
    // With three rows there is no row 7 to insert before, and the call fails instead of appending.
    EXPECT_EQ(ds.InsertRow(7), -1);
}

// ModifiedCount takes in NewModified and DataModified rows, even when a filter hides them, but not
// a row that is still New. DeletedCount takes in rows that existed at the last ResetUpdate; a new
// row that is deleted was never in the database, so nothing is left to delete there. Where no row
// remains in the primary buffer, status1 is not compared.
TEST(DwBuffers, RowStatusRulesForModifiedCount) {
    struct Case {
        const char* what;
        std::function<void(DataStore&)> act;
        long modified, deleted, rows;
        RowStatus status1;
    } cases[] = {
        {"a new row nobody typed into is no change", [](DataStore& d) { d.InsertRow(0); }, 0, 0, 1, RowStatus::New},
        {"typing into a new row", [](DataStore& d) { d.InsertRow(0); d.SetItem(1, 1, Value("A")); }, 1, 0, 1, RowStatus::NewModified},
        {"a new row deleted vanishes", [](DataStore& d) { d.InsertRow(0); d.SetItem(1, 1, Value("A")); d.DeleteRow(1); }, 0, 0, 0, RowStatus::NotModified},
        {"a retrieved row changed", [](DataStore& d) { d.InsertRow(0); d.SetItem(1, 1, Value("A")); d.ResetUpdate(); d.SetItem(1, 2, Value("x")); }, 1, 0, 1, RowStatus::DataModified},
        {"a retrieved row deleted goes to the delete buffer", [](DataStore& d) { d.InsertRow(0); d.SetItem(1, 1, Value("A")); d.ResetUpdate(); d.DeleteRow(1); }, 0, 1, 0, RowStatus::NotModified},
        {"a changed row filtered out still counts", [](DataStore& d) {
             d.InsertRow(0); d.SetItem(1, 1, Value("A")); d.SetFilter("项目编号 = 'Z'"); d.Filter(); }, 1, 0, 0, RowStatus::NotModified},
        {"status set back to NotModified", [](DataStore& d) {
             d.InsertRow(0); d.SetItem(1, 1, Value("A")); d.ResetUpdate(); d.SetItem(1, 2, Value("x"));
             // Column 0 addresses the row as a whole; setting it back takes the row out of
             // ModifiedCount.
             d.SetItemStatus(1, 0, Buffer::Primary, RowStatus::NotModified); }, 0, 0, 1, RowStatus::NotModified},
    };
    for (auto& c : cases) {
        DataStore ds;
        makeItems(ds);
        c.act(ds);
        EXPECT_EQ(ds.ModifiedCount(), c.modified) << c.what;
        EXPECT_EQ(ds.DeletedCount(), c.deleted) << c.what;
        EXPECT_EQ(ds.RowCount(), c.rows) << c.what;
        if (ds.RowCount() > 0) {
            EXPECT_EQ(ds.GetItemStatus(1, 0), c.status1) << c.what;
        }
    }
}

TEST(DwBuffers, ItemStatusAndOriginalValues) {
    DataStore ds;
    makeItems(ds);
    ds.InsertRow(0);
    ds.SetItem(1, "项目名称", Value("茶"));
    // From here on 茶 is the original value. GetItemString returns it when its last argument is
    // true, and the current 咖啡 otherwise.
    ds.ResetUpdate();
    ds.SetItem(1, "项目名称", Value("咖啡"));
    EXPECT_EQ(ds.GetItemStatus(1, "项目名称"), RowStatus::DataModified);
    EXPECT_EQ(ds.GetItemStatus(1, "单价"), RowStatus::NotModified);
    EXPECT_EQ(ds.GetItemString(1, "项目名称", Buffer::Primary, true), "茶");
    EXPECT_EQ(ds.GetItemString(1, "项目名称"), "咖啡");
    // typed getters convert
    ds.SetItem(1, "单价", Value("12.5"));
    EXPECT_EQ(ds.GetItemDecimal(1, "单价").toString(), "12.5");
    ds.SetItem(1, "登记时间", Value(DateTime{{2026, 12, 1}, {8, 30, 0}}));
    EXPECT_EQ(ds.GetItemDateTime(1, "登记时间").toString(), "2026-12-01 08:30:00");
    EXPECT_EQ(ds.GetItemDate(1, "登记时间").toString(), "2026-12-01");
    EXPECT_EQ(ds.SetItem(9, 1, Value("x")), -1);
    EXPECT_EQ(ds.SetItem(1, "nope", Value("x")), -1);
}

TEST(DwBuffers, AcceptTextValidatesAndRunsTheItemProtocol) {
    // itemChanged and itemError hold what the two handlers answer. For text that breaks the column
    // type or the validation rule, itemError 0 rejects with a message, 1 rejects silently and 2
    // stores the value anyway, as with -1 in 单价. For text that fits, itemChanged 0 stores it, 1
    // rejects it, and 2 keeps the old value although AcceptText still returns 1. The long column
    // takes 2147483647, while 99999999999 is refused rather than wrapped.
    struct Case {
        const char* what;
        int column;
        const char* text;
        long itemChanged, itemError;
        int result;
        const char* stored;
        bool messageShown;
    } cases[] = {
        {"valid number", 3, "12.50", 0, 0, 1, "12.50", false},
        {"not a number, default message", 3, "abc", 0, 0, -1, "0", true},
        {"not a number, rejected silently", 3, "abc", 0, 1, -1, "0", false},
        {"validation rule fails", 3, "-1", 0, 0, -1, "0", true},
        {"rule fails but itemerror accepts", 3, "-1", 0, 2, 1, "-1", false},
        {"itemchanged rejects", 2, "茶", 1, 0, -1, "", false},
        {"itemchanged 2 keeps the old value", 2, "茶", 2, 0, 1, "", false},
        {"empty text in a number column is null", 4, "", 0, 0, 1, "", false},
        {"a long column holds 32 bits", 4, "99999999999", 0, 0, -1, "", true},
        {"the largest long fits", 4, "2147483647", 0, 0, 1, "2147483647", false},
    };
    for (auto& c : cases) {
        DataStore ds;
        makeItems(ds);
        ds.InsertRow(0);
        long changedCalls = 0;
        ds.events.itemChanged = [&](long, const std::string&, const std::string&) {
            ++changedCalls;
            return c.itemChanged;
        };
        ds.events.itemError = [&](long, const std::string&, const std::string&) { return c.itemError; };
        ASSERT_EQ(ds.SetColumn(c.column), 1);
        // SetText changes the edit text alone, which GetText gives back; the item itself waits for
        // AcceptText.
        ASSERT_EQ(ds.SetText(c.text), 1);
        EXPECT_EQ(ds.GetText(), c.text) << c.what;
        EXPECT_EQ(ds.AcceptText(), c.result) << c.what;
        std::string stored = ds.GetItemString(1, c.column);
        // For 单价 an empty text is compared as "0", which is what the table expects where the item
        // keeps its initial value.
        if (c.column == 3 && stored.empty()) stored = "0";
        EXPECT_EQ(stored, c.stored) << c.what;
        EXPECT_EQ(!ds.lastMessage().empty(), c.messageShown) << c.what << ": " << ds.lastMessage();
    }
}

TEST(DwBuffers, DefaultMessagesAreInTheProgramsLanguage) {
    // A typed value that does not fit, with no text of the window's own, and a database refusal nobody
    // handles: the messages are in the program's language and name the value and the column.
    std::vector<std::pair<std::string, std::string>> shown;
    // The hook is set outside the DataStore and writes into the local vector, so it has to be
    // cleared at the end of the test; a later message would otherwise reach a vector that no
    // longer exists.
    setMessageHook([&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
    DataStore ds;
    makeItems(ds);
    ds.InsertRow(0);
    ASSERT_EQ(ds.SetColumn("单价"), 1);
    ASSERT_EQ(ds.SetText("abc"), 1);
    EXPECT_EQ(ds.AcceptText(), -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "提示");
    EXPECT_EQ(shown[0].second, "输入的值“abc”在“单价”列中无效，请重新输入!");
    EXPECT_EQ(ds.Retrieve({Value("%")}), -1);  // no transaction
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].first, "数据库错误");
    EXPECT_EQ(shown[1].second.rfind("数据库错误 -1：", 0), 0u) << shown[1].second;
    setMessageHook(nullptr);
}

TEST(DwBuffers, CurrentRowColumnAndSelection) {
    DataStore ds;
    makeItems(ds);
    for (int i = 0; i < 5; ++i) ds.InsertRow(0);
    EXPECT_EQ(ds.GetRow(), 1);
    // Scrolling clamps to the rows there are, 9999999 to row 5 and 0 to row 1, whereas SetRow
    // refuses row 6.
    EXPECT_EQ(ds.ScrollToRow(9999999), 1);
    EXPECT_EQ(ds.GetRow(), 5);
    EXPECT_EQ(ds.ScrollToRow(0), 1);
    EXPECT_EQ(ds.GetRow(), 1);
    EXPECT_EQ(ds.SetRow(6), -1);
    long changing = 0;
    // An answer of 1 forbids the move, so SetRow(4) fails; for other rows the answer is 0 and the
    // move goes through.
    ds.events.rowFocusChanging = [&](long, long next) { return next == 4 ? 1L : (++changing, 0L); };
    EXPECT_EQ(ds.SetRow(4), -1);
    EXPECT_EQ(ds.SetRow(3), 1);
    EXPECT_EQ(ds.GetRow(), 3);
    EXPECT_EQ(ds.SetColumn("项目名称"), 1);
    EXPECT_EQ(ds.GetColumn(), 2);
    EXPECT_EQ(ds.GetColumnName(), "项目名称");
    EXPECT_EQ(ds.SetColumn(9), -1);
    ds.SelectRow(2, true);
    ds.SelectRow(4, true);
    // The search starts after the given row: 0 finds row 2, 2 finds row 4, and 4 finds nothing,
    // which is reported as 0.
    EXPECT_EQ(ds.GetSelectedRow(0), 2);
    EXPECT_EQ(ds.GetSelectedRow(2), 4);
    EXPECT_EQ(ds.GetSelectedRow(4), 0);
    // Row 0 stands for all rows, both for clearing and for setting the selection.
    ds.SelectRow(0, false);
    EXPECT_FALSE(ds.IsSelected(2));
    ds.SelectRow(0, true);
    EXPECT_TRUE(ds.IsSelected(5));
}
