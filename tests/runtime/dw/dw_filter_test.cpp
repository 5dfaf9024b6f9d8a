// Filter moves rows between the primary and filter buffers: relative rows and GetRow() see the rows in the
// order they had before filtering, no row is ever lost, and removing the filter gives every row back in its
// place. The other paths that evaluate relative rows or move rows keep every row too.
#include <gtest/gtest.h>

#include <functional>

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

namespace {

const char* kGroupSyntax = R"DW(release 9;
datawindow(units=0 processing=1 )
detail(height=80 )
table(column=(type=long name=group_id dbname="group_id" )
 column=(type=char(20) name=groupname dbname="groupname" )
 column=(type=char(20) name=item dbname="item" )
 )
column(band=detail id=1 x="0" y="0" height="60" width="100" name=group_id )
column(band=detail id=2 x="100" y="0" height="60" width="200" name=groupname )
column(band=detail id=3 x="300" y="0" height="60" width="200" name=item )
)DW";

constexpr const char* kFirstOfGroup = "(groupname <> groupname[-1]) OR GetRow() = 1";

// Five rows, not in group order: sorted by groupname they are i2 i5 i1 i3 i4 (凉菜 凉菜 热菜 热菜 酒水 by text).
void fillGroups(Engine& e) {
    ASSERT_EQ(e.Create(kGroupSyntax), 1);
    struct R {
        int id;
        const char* group;
        const char* item;
    } rows[] = {{2, "b热菜", "i1"}, {1, "a凉菜", "i2"}, {2, "b热菜", "i3"}, {3, "c酒水", "i4"}, {1, "a凉菜", "i5"}};
    for (auto& r : rows) {
        long n = e.InsertRow(0);
        e.SetItem(n, "group_id", Value(r.id));
        e.SetItem(n, "groupname", Value(r.group));
        e.SetItem(n, "item", Value(r.item));
    }
}

std::string items(const Engine& e, Buffer b = Buffer::Primary) {
    const long n = b == Buffer::Primary ? e.RowCount() : (b == Buffer::Filter ? e.FilteredCount() : e.DeletedCount());
    std::string s;
    for (long r = 1; r <= n; ++r) s += (s.empty() ? "" : " ") + e.GetItemString(r, "item", b);
    return s;
}

}  // namespace

// The grouping filter over rows sorted by group shows the first row of each group; removing it brings back
// all five rows in the sorted order (the filtered ones where they were, not appended at the end).
TEST(DwFilter, RelativeRowsAndGetRowSeeTheOrderBeforeFilteringAndEveryRowComesBack) {
    struct Case {
        const char* sort;
        const char* filter;
        const char* shown;
        const char* filtered;
        const char* all;  // after the filter is removed
    } cases[] = {
        {"groupname A", kFirstOfGroup, "i2 i1 i4", "i5 i3", "i2 i5 i1 i3 i4"},
        {"group_id A, item A   ", kFirstOfGroup, "i2 i1 i4", "i5 i3", "i2 i5 i1 i3 i4"},
        {"groupname D, item D", kFirstOfGroup, "i4 i3 i5", "i1 i2", "i4 i3 i1 i5 i2"},
        {"groupname A", "groupname = groupname[1]", "i2 i1", "i5 i3 i4", "i2 i5 i1 i3 i4"},  // last row: [1] is null
        {"item A", "GetRow() > 3", "i4 i5", "i1 i2 i3", "i1 i2 i3 i4 i5"},
        {"item D", "mod(GetRow(), 2) = 0", "i4 i2", "i5 i3 i1", "i5 i4 i3 i2 i1"},
        {"item A", "group_id[-1] < group_id", "i3 i4", "i1 i2 i5", "i1 i2 i3 i4 i5"},
        {"item A", "1 = 0", "", "i1 i2 i3 i4 i5", "i1 i2 i3 i4 i5"},
        {"item A", "1 = 1", "i1 i2 i3 i4 i5", "", "i1 i2 i3 i4 i5"},
    };
    for (const Case& c : cases) {
        DataStore ds;
        fillGroups(ds);
        ASSERT_EQ(ds.SetSort(c.sort), 1) << c.sort;
        ASSERT_EQ(ds.Sort(), 1);
        ASSERT_EQ(ds.SetFilter(c.filter), 1) << c.filter;
        ASSERT_EQ(ds.Filter(), 1);
        EXPECT_EQ(items(ds), c.shown) << c.sort << " / " << c.filter;
        EXPECT_EQ(items(ds, Buffer::Filter), c.filtered) << c.sort << " / " << c.filter;
        EXPECT_EQ(ds.RowCount() + ds.FilteredCount(), 5);
        // filtering again with the same filter keeps the same rows: it sees the restored order, not the
        // shown rows followed by the filtered ones
        ASSERT_EQ(ds.Filter(), 1);
        EXPECT_EQ(items(ds), c.shown) << "again: " << c.sort << " / " << c.filter;
        ASSERT_EQ(ds.SetFilter(""), 1);
        ASSERT_EQ(ds.Filter(), 1);
        EXPECT_EQ(items(ds), c.all) << c.sort << " / " << c.filter;
        EXPECT_EQ(ds.FilteredCount(), 0);
    }
}

// Whatever happens while a filter holds rows back, no row is lost or doubled, and the rows filtered out come
// back after the row they followed.
TEST(DwFilter, RowsSurviveEveryChangeWhileFiltered) {
    struct Case {
        const char* what;
        std::function<void(DataStore&)> act;
        long total;
        const char* all;
    } cases[] = {
        {"another filter over the filtered rows",
         [](DataStore& d) {
             d.SetFilter("groupname <> 'a凉菜'");
             d.Filter();
         },
         5, "i2 i5 i1 i3 i4"},
        {"sorted while filtered: hidden rows follow their row",
         [](DataStore& d) {
             d.SetSort("item D");
             d.Sort();
         },
         5, "i4 i2 i5 i1 i3"},
        {"a row inserted at the top", [](DataStore& d) { d.SetItem(d.InsertRow(1), "item", Value("n1")); }, 6, "n1 i2 i5 i1 i3 i4"},
        {"a row appended", [](DataStore& d) { d.SetItem(d.InsertRow(0), "item", Value("n1")); }, 6, "i2 i5 i1 i3 i4 n1"},
        {"the row a hidden row followed is deleted", [](DataStore& d) { d.DeleteRow(1); }, 4, "i5 i1 i3 i4"},
        {"a shown row discarded", [](DataStore& d) { d.RowsDiscard(2, 2, Buffer::Primary); }, 4, "i2 i5 i3 i4"},
        {"a hidden row discarded", [](DataStore& d) { d.RowsDiscard(1, 1, Buffer::Filter); }, 4, "i2 i1 i3 i4"},
        {"a hidden row moved to the shown rows",
         [](DataStore& d) { d.RowsMove(1, 1, Buffer::Filter, d, 1, Buffer::Primary); }, 5, "i5 i2 i1 i3 i4"},
        {"a shown row moved to the hidden rows",
         [](DataStore& d) { d.RowsMove(3, 3, Buffer::Primary, d, 1, Buffer::Filter); }, 5, "i2 i5 i1 i3 i4"},
        {"a shown row copied to the hidden rows",
         [](DataStore& d) { d.RowsCopy(1, 1, Buffer::Primary, d, 0, Buffer::Filter); }, 6, "i2 i5 i1 i3 i4 i2"},
        {"a find with relative rows",
         [](DataStore& d) { EXPECT_EQ(d.Find("groupname[-1] = 'a凉菜' and GetRow() > 1", 1, d.RowCount()), 2); }, 5,
         "i2 i5 i1 i3 i4"},
        {"a sort by an expression with relative rows",
         [](DataStore& d) {
             ASSERT_EQ(d.SetSort("if(isnull(item[-1]), 'z', item[-1]) A"), 1);
             ASSERT_EQ(d.Sort(), 1);
             EXPECT_EQ(items(d), "i4 i1 i2");  // keys from the shown rows i2 i1 i4: z, i2, i1
         },
         5, "i4 i1 i3 i2 i5"},
    };
    for (const Case& c : cases) {
        DataStore ds;
        fillGroups(ds);
        ds.SetSort("groupname A");
        ds.Sort();
        ds.ResetUpdate();  // retrieved rows: a deleted one goes to the delete buffer
        ds.SetFilter(kFirstOfGroup);
        ds.Filter();
        ASSERT_EQ(items(ds), "i2 i1 i4");
        c.act(ds);
        EXPECT_EQ(ds.RowCount() + ds.FilteredCount(), c.total) << c.what;
        ds.SetFilter("");
        ds.Filter();
        EXPECT_EQ(ds.RowCount(), c.total) << c.what;
        EXPECT_EQ(ds.FilteredCount(), 0) << c.what;
        EXPECT_EQ(items(ds), c.all) << c.what;
    }
}

// Grids sharing one set of rows: a filter on either leaves every row in the shared buffers, and each grid
// keeps a current row in range.
TEST(DwFilter, SharedRowsSurviveAFilterOnEitherGrid) {
    DataStore primary, second, third;
    fillGroups(primary);
    ASSERT_EQ(second.Create(kGroupSyntax), 1);
    ASSERT_EQ(third.Create(kGroupSyntax), 1);
    ASSERT_EQ(primary.ShareData(second), 1);
    ASSERT_EQ(primary.ShareData(third), 1);
    primary.SetSort("groupname A");
    primary.Sort();
    primary.SetRow(5);
    third.SetRow(5);
    second.SetFilter(kFirstOfGroup);
    ASSERT_EQ(second.Filter(), 1);
    EXPECT_EQ(items(primary), "i2 i1 i4");
    EXPECT_EQ(items(third), "i2 i1 i4");
    EXPECT_EQ(primary.RowCount() + primary.FilteredCount(), 5);
    EXPECT_LE(primary.GetRow(), 3);
    EXPECT_LE(third.GetRow(), 3);  // a sibling secondary too
    primary.SetFilter("");
    ASSERT_EQ(primary.Filter(), 1);
    EXPECT_EQ(items(second), "i2 i5 i1 i3 i4");
    ASSERT_EQ(second.ShareDataOff(), 1);
    EXPECT_EQ(items(primary), "i2 i5 i1 i3 i4");
}

// A grid's full state taken while filtered comes back with the filtered rows' places: removing the filter
// afterwards restores the order there too.
TEST(DwFilter, FullStateKeepsTheFilteredRowsPlaces) {
    DataStore ds;
    fillGroups(ds);
    ds.SetSort("groupname A");
    ds.Sort();
    ds.SetFilter(kFirstOfGroup);
    ds.Filter();
    const std::string state = ds.GetFullState();
    DataStore back;
    ASSERT_GT(back.SetFullState(state), 0);
    EXPECT_EQ(items(back), "i2 i1 i4");
    EXPECT_EQ(items(back, Buffer::Filter), "i5 i3");
    back.SetFilter("");
    back.Filter();
    EXPECT_EQ(items(back), "i2 i5 i1 i3 i4");
}
