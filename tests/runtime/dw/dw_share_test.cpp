/*
 * Checks how grids share, copy and serialise rows. One group of tests links grids so that rows,
 * filter and delete buffer are common to them, then unlinks or destroys a member; another copies
 * or moves rows between separate grids, where the row status decides what a later update would
 * write. The remaining tests send a grid through a full-state blob and work a drop-down child
 * against a scratch database. Nearly all expectations depend on the exact edits made before them,
 * so steps cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "dw_fixture.h"
#include "runtime/sql/unit_of_work.h"

using namespace rt;
using namespace rt::dw;

namespace {

// Gives the grid n unsaved rows with predictable values: row 3 holds K3, 菜3, 3.05 and quantity 3,
// and 登记时间 stays null. The ASSERT here leaves only this helper, so after a failed Create the
// calling test still runs on.
void fillDishes(Engine& e, int n) {
    ASSERT_EQ(e.Create(dwtest::kItemSyntax), 1);
    for (int i = 1; i <= n; ++i) {
        long r = e.InsertRow(0);
        e.SetItem(r, "项目编号", Value("K" + std::to_string(i)));
        e.SetItem(r, "项目名称", Value("菜" + std::to_string(i)));
        // The integer counts hundredths: i = 2 gives 205 at scale 2, which is 2.05.
        e.SetItem(r, "单价", Value(Decimal::fromScaled(100 * i + 5, 2)));
        e.SetItem(r, "数量", Value(i));
    }
}

// Two text columns, id and name, and a select without arguments. It serves as the layout that
// cannot share with the item grid, and as the source of the drop-down list.
const char* kNames = "release 9;\ndatawindow(processing=0)\n"
                     "table(column=(type=char(10) name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")\n"
                     " retrieve=\"select xmbm as id, xmmc as name from consumption_item order by xmbm\")\n"
                     "column(band=detail id=1 name=id) column(band=detail id=2 name=name)\n";

}  // namespace

TEST(DwShare, TwoViewsStayInStep) {
    DataWindow primary, secondary, third;
    fillDishes(primary, 3);
    ASSERT_EQ(secondary.Create(dwtest::kItemSyntax), 1);
    ASSERT_EQ(third.Create(dwtest::kItemSyntax), 1);
    ASSERT_EQ(primary.ShareData(secondary), 1);
    ASSERT_EQ(secondary.ShareData(third), 1);  // a secondary shares on
    // The secondary inserted nothing itself; its three rows are those of the primary. The edits
    // below are made through different members of the chain on purpose, to show that changes
    // travel in both directions.
    EXPECT_EQ(secondary.RowCount(), 3);
    secondary.SetItem(2, "项目名称", Value("改"));
    EXPECT_EQ(primary.GetItemString(2, "项目名称"), "改");
    EXPECT_EQ(third.GetItemString(2, "项目名称"), "改");
    // K1 goes, so the old rows 2 and 3 become rows 1 and 2 in all three grids.
    primary.DeleteRow(1);
    EXPECT_EQ(secondary.RowCount(), 2);
    EXPECT_EQ(third.DeletedCount(), 0);  // an unsaved new row vanished
    third.InsertRow(0);
    EXPECT_EQ(primary.RowCount(), 3);
    // Quantities are now 2, 3 and null (the row just inserted through third), so one row passes.
    // Set on the secondary, the filter also empties the primary's view.
    secondary.SetFilter("数量 = 2");
    secondary.Filter();
    EXPECT_EQ(primary.RowCount(), 1);
    // Counts the visible row and the filtered one with quantity 3, so filtered rows are included.
    // The inserted row has had no value set and does not count.
    EXPECT_EQ(primary.ModifiedCount(), 2);
    // a definition of other columns cannot share
    DataWindow other;
    ASSERT_EQ(other.Create(kNames), 1);
    EXPECT_EQ(primary.ShareData(other), -1);
    // off: the secondary is on its own and empty, the primary keeps the rows
    EXPECT_EQ(secondary.ShareDataOff(), 1);
    EXPECT_EQ(secondary.RowCount(), 0);
    // The third grid was linked through the secondary, yet still sees the row: leaving the share
    // takes out only the grid that asks.
    EXPECT_EQ(primary.RowCount(), 1);
    EXPECT_EQ(third.RowCount(), 1);
    {
        DataWindow temp;
        ASSERT_EQ(temp.Create(dwtest::kItemSyntax), 1);
        primary.ShareData(temp);
    }  // a destroyed secondary leaves the primary sound
    // One row passed the filter, so the appended row is number 2. The call also makes the primary
    // work on its rows after temp has gone.
    EXPECT_EQ(primary.InsertRow(0), 2);
}

// Each step builds on the rows left by the one before. Grid b grows from K2, K3 to K1, K2, K3 and
// then K4, while a shrinks only through the moves.
TEST(DwShare, RowsCopyAndMoveBetweenGridsAndBuffers) {
    DataStore a, b;
    fillDishes(a, 4);
    // Clears the new and modified flags, so that the status seen in b comes from the copy and not
    // from the source row.
    a.ResetUpdate();
    ASSERT_EQ(b.Create(dwtest::kItemSyntax), 1);
    // A target row far past the end means append.
    EXPECT_EQ(a.RowsCopy(2, 3, Buffer::Primary, b, 2147483647, Buffer::Primary), 1);
    EXPECT_EQ(b.RowCount(), 2);
    EXPECT_EQ(b.GetItemString(1, 1), "K2");
    // The source row was unmodified, but in another grid's primary buffer the copy counts as new
    // with data, so an update there would insert it.
    EXPECT_EQ(b.GetItemStatus(1, 0), RowStatus::NewModified);
    EXPECT_EQ(a.RowCount(), 4);
    EXPECT_EQ(a.RowsCopy(1, 1, Buffer::Primary, b, 1, Buffer::Primary), 1);  // before row 1
    EXPECT_EQ(b.GetItemString(1, 1), "K1");
    // Target row 0 appends as well: b holds three rows, so K4 becomes the fourth.
    EXPECT_EQ(a.RowsMove(4, 4, Buffer::Primary, b, 0, Buffer::Primary), 1);
    EXPECT_EQ(a.RowCount(), 3);
    // A move to another grid is no deletion; the source keeps nothing that an update would delete.
    EXPECT_EQ(a.DeletedCount(), 0);
    EXPECT_EQ(b.GetItemString(4, 1), "K4");
    // moving into the own delete buffer keeps the status, so the row is deleted on update
    EXPECT_EQ(a.RowsMove(1, 1, Buffer::Primary, a, 1, Buffer::Delete), 1);
    EXPECT_EQ(a.DeletedCount(), 1);
    EXPECT_EQ(a.GetItemStatus(1, 0, Buffer::Delete), RowStatus::NotModified);
    // Only K2 and K3 are left in a, so a range starting at 5 is refused rather than cut to fit; a
    // start of 0 is refused too.
    EXPECT_EQ(a.RowsCopy(5, 9, Buffer::Primary, b, 1, Buffer::Primary), -1);
    EXPECT_EQ(a.RowsCopy(0, 1, Buffer::Primary, b, 1, Buffer::Primary), -1);
}

// The source is first brought into a state with something in each buffer, a null, a selection, a
// filter and a changed label, so that a part lost in the blob shows up as a difference.
TEST(DwShare, FullStateRoundTrip) {
    DataWindow a;
    fillDishes(a, 4);
    // Must come before the edits: the rows then count as stored, so the deleted K3 is kept in the
    // delete buffer instead of vanishing as an unsaved row would.
    a.ResetUpdate();
    a.SetItem(2, "项目名称", Value("改过"));
    a.DeleteRow(3);
    a.InsertRow(0);
    // Row 4 is the new row: after K3 went, the order is K1, K2, K4, new.
    a.SetItem(4, "登记时间", Value(DateTime{{2026, 12, 16}, {21, 5, 7, 250}}));
    a.SetItem(1, "单价", Value::null(Kind::Decimal));
    a.SelectRow(4, true);
    a.SetFilter("数量 <> 4");
    a.Filter();
    a.Modify("项目编号_t.text='编号'");
    std::string blob = a.GetFullState();

    DataWindow b;
    EXPECT_GT(b.SetFullState(blob), 0);
    EXPECT_EQ(b.Describe("datawindow.syntax"), a.Describe("datawindow.syntax"));
    EXPECT_EQ(b.RowCount(), a.RowCount());
    EXPECT_EQ(b.FilteredCount(), 2);  // 数量 4, and the new row whose null 数量 fails the test
    EXPECT_EQ(b.DeletedCount(), 1);
    EXPECT_EQ(b.ModifiedCount(), a.ModifiedCount());
    for (long r = 1; r <= a.RowCount(); ++r) {
        EXPECT_EQ(b.GetItemStatus(r, 0), a.GetItemStatus(r, 0)) << r;
        EXPECT_EQ(b.IsSelected(r), a.IsSelected(r)) << r;
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(b.GetItem(r, c), a.GetItem(r, c)) << r << "," << c;
            // The last argument asks for the original value, which must survive beside the current
            // one.
            EXPECT_EQ(b.GetItem(r, c, Buffer::Primary, true), a.GetItem(r, c, Buffer::Primary, true)) << r << "," << c;
            EXPECT_EQ(b.GetItemStatus(r, c), a.GetItemStatus(r, c)) << r << "," << c;
        }
    }
    for (long r = 1; r <= 2; ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(b.GetItem(r, c, Buffer::Filter), a.GetItem(r, c, Buffer::Filter));
    // Filtered row 1 is K4 and row 2 the new row. The odd 250 shows that fractions of a second are
    // kept.
    EXPECT_EQ(b.GetItemDateTime(2, "登记时间", Buffer::Filter).time.microsecond, 250);
    EXPECT_EQ(b.GetItemString(1, "项目编号", Buffer::Delete), "K3");
    EXPECT_EQ(b.Describe("datawindow.table.filter"), "数量 <> 4");
    EXPECT_EQ(b.Describe("项目编号_t.text"), "编号");
    // an independent copy: the source stays as it was
    b.SetItem(1, "项目名称", Value("只在副本"));
    EXPECT_NE(a.GetItemString(1, "项目名称"), "只在副本");
    // damaged blobs are refused
    EXPECT_EQ(b.SetFullState("nonsense"), -1);
    EXPECT_EQ(b.SetFullState(blob.substr(0, blob.size() / 2)), -1);
    // The label is still the loaded one, so a refused blob has not half replaced the definition.
    EXPECT_EQ(b.Describe("项目编号_t.text"), "编号");
}

TEST(DwShare, DropDownChildAndSql) {
    dwtest::ScratchDb db("child");
    {
        rt::sql::UnitOfWork unit(db.trans);
        db.trans.execute("insert into consumption_item(xmbm, xmmc) values ('A', '茶'), ('B', '酒')");
        ASSERT_EQ(unit.commit(), 0);
    }
    registerDefinition("d_test_names", kNames);
    std::string syntax = dwtest::kItemSyntax;
    // the name column becomes a drop-down of d_test_names
    auto at = syntax.find("name=项目名称 edit.limit=30 edit.case=any edit.autoselect=yes");
    // The replacement depends on this exact text in the fixture; stopping here is clearer than the
    // exception replace would throw for npos.
    ASSERT_NE(at, std::string::npos);
    syntax.replace(at, std::string("name=项目名称 edit.limit=30 edit.case=any edit.autoselect=yes").size(),
                   "name=项目名称 dddw.name=d_test_names dddw.displaycolumn=name dddw.datacolumn=id dddw.allowedit=yes");
    DataWindow dw;
    ASSERT_EQ(dw.Create(syntax), 1);
    // The child below is given no transaction of its own, yet retrieves, so the one set on the
    // parent grid is enough.
    dw.SetTransObject(&db.trans);
    DataWindowChild* child = nullptr;
    // A column without a drop-down has no child, and the pointer keeps its null.
    EXPECT_EQ(dw.GetChild("项目编号", child), -1);
    EXPECT_EQ(child, nullptr);
    ASSERT_EQ(dw.GetChild("项目名称", child), 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Retrieve(), 2);
    EXPECT_EQ(dw.Describe("项目名称.edit.style"), "dddw");
    EXPECT_EQ(dw.Describe("项目名称.dddw.DisplayColumn"), "name");
    EXPECT_EQ(child->Describe("name.ColType"), "char(20)");
    // Looks through the retrieved child rows for data value B in column 2 and returns the display
    // text of that row.
    EXPECT_EQ(dw.lookupDisplay(2, Value("B")), "酒");
    long r = dw.InsertRow(0);
    dw.SetItem(r, "项目名称", Value("A"));
    EXPECT_EQ(dw.Describe("evaluate('LookUpDisplay(项目名称)', 1)"), "茶");
    EXPECT_EQ(dw.Find("LookUpDisplay(项目名称) = '茶'", 1, 1), 1);
    // the select text
    EXPECT_EQ(child->GetSQLSelect(), "select xmbm as id, xmmc as name from consumption_item order by xmbm");
    // The new select takes effect at the next Retrieve and also replaces the text in the
    // definition, as Describe shows.
    child->SetSQLSelect("select xmbm as id, xmmc as name from consumption_item where xmbm = 'B'");
    EXPECT_EQ(child->Retrieve(), 1);
    EXPECT_EQ(child->Describe("datawindow.table.select"), "select xmbm as id, xmmc as name from consumption_item where xmbm = 'B'");
    // a child can share with another grid's child
    DataStore copy;
    ASSERT_EQ(copy.Create(kNames), 1);
    EXPECT_EQ(child->ShareData(copy), 1);
    // Only B was left by the last Retrieve, so row 1 of the sharing grid is 酒.
    EXPECT_EQ(copy.GetItemString(1, "name"), "酒");
}

// A changed row moved into the delete buffer of a grid with more columns keeps its original values; the
// columns the source lacks read null. A grid sharing rows with one whose column is destroyed reads null past
// the store's columns instead of beyond them.
TEST(DwShare, OriginalsAcrossGridsOfOtherWidthsAndDestroyedSharedColumns) {
    const char* kTwo = "release 9;\ndatawindow(processing=0)\n"
                       "table(column=(type=char(10) name=项目编号 dbname=\"xmbm\") column=(type=char(30) name=项目名称 dbname=\"xmmc\"))\n";
    DataStore narrow, wide;
    ASSERT_EQ(narrow.Create(kTwo), 1);
    ASSERT_EQ(wide.Create(dwtest::kItemSyntax), 1);
    narrow.InsertRow(0);
    narrow.SetItem(1, "项目编号", Value("K1"));
    narrow.SetItem(1, "项目名称", Value("旧名"));
    // Makes 旧名 the original value; the next SetItem then leaves old and new text side by side.
    narrow.ResetUpdate();
    narrow.SetItem(1, "项目名称", Value("新名"));
    ASSERT_EQ(narrow.RowsMove(1, 1, Buffer::Primary, wide, 1, Buffer::Delete), 1);
    EXPECT_EQ(wide.GetItemStatus(1, 0, Buffer::Delete), RowStatus::DataModified);
    EXPECT_EQ(wide.GetItemString(1, "项目名称", Buffer::Delete, true), "旧名");
    EXPECT_EQ(wide.GetItemString(1, "项目名称", Buffer::Delete), "新名");
    EXPECT_TRUE(wide.GetItem(1, "登记时间", Buffer::Delete, true).isNull());

    DataStore a, b;
    fillDishes(a, 2);
    ASSERT_EQ(b.Create(dwtest::kItemSyntax), 1);
    ASSERT_EQ(a.ShareData(b), 1);
    // An empty string is the success answer of Modify. The column disappears from a and the shared
    // rows, while b's own definition still names it.
    ASSERT_EQ(a.Modify("destroy column 登记时间"), "");
    EXPECT_EQ(b.GetItemString(2, "项目名称"), "菜2");
    EXPECT_TRUE(b.GetItem(2, "登记时间").isNull());
    EXPECT_EQ(b.SetItem(2, "登记时间", Value(DateTime{{2026, 1, 2}, {3, 4, 5}})), -1);
    EXPECT_TRUE(b.GetItem(2, "登记时间").isNull());
}
