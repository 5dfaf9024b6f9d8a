// The user's steps on a grid, as the grid on the screen and the scenario runner's model mode both take
// them: what the grid's handlers see at each step.
#include <gtest/gtest.h>

#include "runtime/core/user_keys.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/grid_actions.h"

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

namespace {

struct GridWithRows {
    DataWindow dw;
    GridWithRows() {
        EXPECT_EQ(dw.Create(dwtest::kItemSyntax), 1);
        for (const char* name : {"茶", "酒", "饭"}) dw.SetItem(dw.InsertRow(0), "项目名称", Value(name));
        dw.SetRow(1);
        dw.SetColumn("项目编号");
    }
};

}  // namespace

TEST(GridActions, APressMovesRowAndColumnBeforeItsHandlerRuns) {
    struct Case {
        bool right;
        long row;
        const char* object;
        const char* event;
        long rowSeen;
        const char* columnSeen;
    };
    const Case cases[] = {
        {false, 2, "项目名称", "clicked", 2, "项目名称"},
        {true, 3, "单价", "rbuttondown", 3, "单价"},
        {false, 2, "项目名称_t", "clicked", 2, "项目编号"},  // not a column: the column stays
        {false, 0, "", "clicked", 1, "项目编号"},            // below the rows: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " on row " + std::to_string(c.row) + " " + c.object);
        GridWithRows g;
        long rowSeen = -1;
        std::string columnSeen;
        std::vector<Value> args;
        g.dw.on(c.event, [&](EventArgs& a) {
            rowSeen = g.dw.GetRow();
            columnSeen = g.dw.GetColumnName();
            args = a.values;
            return 0L;
        });
        pressOnGrid(g.dw, c.row, c.object, 40, 8, c.right);
        EXPECT_EQ(rowSeen, c.rowSeen);
        EXPECT_EQ(columnSeen, c.columnSeen);
        ASSERT_EQ(args.size(), 4u);
        EXPECT_EQ(args[0].toLong(), 40);
        EXPECT_EQ(args[1].toLong(), 8);
        EXPECT_EQ(args[2].toLong(), c.row);
        EXPECT_EQ(args[3].toString(), c.object);
    }
}

TEST(GridActions, TheGridHoldsWhatIsTypedBeforeEditChangedRuns) {
    GridWithRows g;
    pressOnGrid(g.dw, 2, "项目名称", 0, 0);
    std::string heldThen;
    std::vector<Value> args;
    g.dw.on("editchanged", [&](EventArgs& a) {
        heldThen = g.dw.GetText();
        args = a.values;
        return 0L;
    });
    EXPECT_FALSE(typeInCell(g.dw, 2, "项目名称", "啤", "啤"));
    EXPECT_EQ(heldThen, "啤");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].toLong(), 2);
    EXPECT_EQ(args[1].toLong(), 2);
    EXPECT_EQ(args[2].toString(), "啤");
    EXPECT_TRUE(holdsTypedText(g.dw));
    EXPECT_EQ(g.dw.GetItemString(2, "项目名称"), "酒");  // taken only by the next Tab, Enter or click

    // A script moved the cell meanwhile: the text typed for the old cell does not land in the new one.
    g.dw.SetRow(3);
    typeInCell(g.dw, 2, "项目名称", "啤酒", "啤酒");
    EXPECT_EQ(g.dw.GetText(), "饭");
}

TEST(GridActions, ACompletionByTheHandlerIsReported) {
    GridWithRows g;
    pressOnGrid(g.dw, 1, "项目名称", 0, 0);
    g.dw.on("editchanged", [&](EventArgs& a) {
        if (a.argString(2) != "茶") return 0L;
        g.dw.SetText("茶水");
        g.dw.SelectText(3, 2);  // the completed part, in the code page's bytes
        return 0L;
    });
    EXPECT_TRUE(typeInCell(g.dw, 1, "项目名称", "茶", "茶"));
    EXPECT_EQ(g.dw.GetText(), "茶水");
    EXPECT_FALSE(typeInCell(g.dw, 1, "项目名称", "咖", "咖"));
}

TEST(GridActions, TabFromACellWalksTheColumnsUnlessAKeyHandlerKeepsIt) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept" : "walks");
        GridWithRows g;
        pressOnGrid(g.dw, 1, "项目名称", 0, 0);
        typeInCell(g.dw, 1, "项目名称", "红茶", "红茶");
        int keys = 0;
        g.dw.on("key", [&](EventArgs& a) {
            ++keys;
            EXPECT_EQ(a.argLong(0), KeyTab);
            return kept ? 1L : 0L;
        });
        tabFromCell(g.dw, 0);
        EXPECT_EQ(keys, 1);
        EXPECT_EQ(g.dw.GetColumnName(), kept ? "项目名称" : "单价");
        if (!kept) {
            EXPECT_EQ(g.dw.GetItemString(1, "项目名称"), "红茶");
        }
    }
    GridWithRows back;
    pressOnGrid(back.dw, 2, "项目编号", 0, 0);
    tabFromCell(back.dw, KeyFlagShift);  // from the first column back to the last one of the row before
    EXPECT_EQ(back.dw.GetRow(), 1);
    EXPECT_EQ(back.dw.GetColumnName(), "数量");
}

TEST(GridActions, CancelledTypingLeavesTheRowAsItWas) {
    // The editchanged handler writes a figure of the row from the typed name, as a pinyin code is made.
    struct Case {
        const char* what;
        bool newRow;
        const char* priceBefore;  // set (and left modified) before the editing; null: as retrieved
        RowStatus rowAfter;
        RowStatus priceStatusAfter;
    };
    const Case cases[] = {
        {"an unchanged row", false, nullptr, RowStatus::NotModified, RowStatus::NotModified},
        {"a row changed before", false, "5", RowStatus::DataModified, RowStatus::DataModified},
        {"an untouched new row", true, nullptr, RowStatus::New, RowStatus::NotModified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWithRows g;
        g.dw.ResetUpdate();
        long row = 2;
        if (c.newRow) row = g.dw.InsertRow(0);
        if (c.priceBefore) g.dw.SetItem(row, "单价", Value(c.priceBefore));
        const std::string price = g.dw.GetItemString(row, "单价");
        const std::string name = g.dw.GetItemString(row, "项目名称");
        g.dw.on("editchanged", [&](EventArgs& a) {
            g.dw.SetItem(g.dw.GetRow(), "单价", Value(static_cast<long>(a.argString(2).size())));
            return 0L;
        });
        pressOnGrid(g.dw, row, "项目名称", 0, 0);
        const RowBeforeEdit before = rowBeforeEdit(g.dw, row);
        typeInCell(g.dw, row, "项目名称", "啤酒", "啤酒");
        ASSERT_NE(g.dw.GetItemString(row, "单价"), price);
        cancelTyping(g.dw, before, "项目名称");
        EXPECT_FALSE(holdsTypedText(g.dw));
        EXPECT_EQ(g.dw.GetItemString(row, "项目名称"), name);
        EXPECT_EQ(g.dw.GetItemString(row, "单价"), price);
        EXPECT_EQ(g.dw.GetItemStatus(row, 0), c.rowAfter);
        EXPECT_EQ(g.dw.GetItemStatus(row, "单价"), c.priceStatusAfter);
        // Leaving the cell takes nothing: the row is as changed as before the editing.
        EXPECT_EQ(g.dw.AcceptText(), 1);
        EXPECT_EQ(g.dw.GetItemString(row, "项目名称"), name);
        EXPECT_EQ(g.dw.GetItemStatus(row, 0), c.rowAfter);
        EXPECT_EQ(g.dw.ModifiedCount(), c.rowAfter == RowStatus::DataModified ? 1 : 0);
    }
}

TEST(GridActions, AFigureWithPlacesItsColumnDoesNotKeepIsRefusedByTheColumnsHeadingNeverReadAsAnother) {
    struct Case {
        const char* column;
        const char* typed;
        const char* refusal;  // "" taken
        const char* held;     // the cell's value afterwards
    };
    const Case cases[] = {
        {"单价", "1.005", "单价只能输入最多 2 位小数。", "0"},  // its heading names it
        {"单价", "12.50", "", "12.50"},
        {"单价", "1,000.1", "", "1000.1"},
        {"数量", "0.5", "此栏只能输入整数。", "1"},  // no heading over it: "this field"
        {"数量", "2.0", "", "2"},                     // a whole figure with a point is the figure typed
        {"数量", "1,000", "", "1000"},
        {"项目名称", "0.5", "", "0.5"},  // a text column takes any text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        GridWithRows g;
        g.dw.SetItem(1, "单价", Value(Decimal(0)));
        g.dw.SetItem(1, "数量", Value(1L));
        EXPECT_EQ(figurePlacesRefusal(g.dw, c.column, c.typed), c.refusal);
        g.dw.SetColumn(c.column);
        g.dw.SetText(c.typed);
        EXPECT_EQ(g.dw.AcceptText(), *c.refusal ? -1 : 1);
        if (*c.refusal) {
            EXPECT_EQ(g.dw.lastMessage(), c.refusal);
        }
        EXPECT_EQ(g.dw.GetItem(1, c.column).toString(), c.held);
    }
}
