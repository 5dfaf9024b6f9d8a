/*
 * Checks the tree and list views as data structures, without a screen: inserting, navigating,
 * sorting, selecting and deleting. The tree addresses items by handle, where 0 means the root
 * level or no item, while the list uses positions counted from 1 that change when rows are sorted
 * or deleted. Item records are copies, so a change takes effect when it is written back with
 * setItem. The userClickItem calls play the operator and raise the same events a click would.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;
using rt::TreeNavigation;

class ViewsTest : public CoreTest {};

TEST_F(ViewsTest, TreeHandlesGrowInInsertionOrderAndFindItemNavigates) {
    rt::TreeView tv;
    long g1 = tv.insertItemLast(0, "A01", 1);
    long g2 = tv.insertItemLast(0, "A02", 1);
    long c1 = tv.insertItemLast(g1, "A01-1", 2);
    long c2 = tv.insertItemLast(g1, "A01-2", 2);
    // Placed in front of the others but created last, so it has the highest handle: handles follow
    // creation, not position.
    long first = tv.insertItemFirst(0, "A00", 1);
    EXPECT_TRUE(g1 < g2 && g2 < c1 && c1 < c2 && c2 < first);
    // An unknown parent is refused with -1, and no item is added.
    EXPECT_EQ(tv.insertItemLast(999, "bad"), -1);

    struct Case {
        TreeNavigation nav;
        long from;
        long expected;
    };
    // The root level reads A00, A01, A02, and A01 holds A01-1 and A01-2. So next from A01 is its
    // sibling A02, not its child, and a step past either end gives -1.
    const Case cases[] = {
        {TreeNavigation::RootTreeItem, 0, first},
        {TreeNavigation::NextTreeItem, first, g1},
        {TreeNavigation::NextTreeItem, g1, g2},
        {TreeNavigation::NextTreeItem, g2, -1},
        {TreeNavigation::PreviousTreeItem, g1, first},
        {TreeNavigation::ChildTreeItem, g1, c1},
        {TreeNavigation::ChildTreeItem, g2, -1},
        {TreeNavigation::NextTreeItem, c1, c2},
        {TreeNavigation::ParentTreeItem, c2, g1},
        {TreeNavigation::ParentTreeItem, g1, -1},
        {TreeNavigation::CurrentTreeItem, 0, -1},
        {TreeNavigation::NextVisibleTreeItem, g1, g2},  // collapsed: children not visible
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv.findItem(c.nav, c.from), c.expected) << static_cast<int>(c.nav) << " from " << c.from;

    tv.expandItem(g1);
    // With A01 open the visible order is A00, A01, A01-1, A01-2, A02, so going back from A02 now
    // lands on the last child.
    EXPECT_EQ(tv.findItem(TreeNavigation::NextVisibleTreeItem, g1), c1);
    EXPECT_EQ(tv.findItem(TreeNavigation::PreviousVisibleTreeItem, g2), c2);

    rt::TreeViewItem it;
    // Fills it with a copy; the edits below do not reach the tree before setItem.
    ASSERT_EQ(tv.getItem(c2, it), 1);
    EXPECT_EQ(it.label, "A01-2");
    EXPECT_EQ(it.level, 2);
    EXPECT_EQ(it.pictureIndex, 2);
    it.data = rt::Value("bill-7");
    it.label = "改名";
    it.selectedPictureIndex = 3;
    EXPECT_EQ(tv.setItem(c2, it), 1);
    EXPECT_EQ(tv.item(c2)->label, "改名");
    EXPECT_EQ(tv.item(c2)->data, rt::Value("bill-7"));
    // Set by inserting below the item; the test never assigns it.
    EXPECT_EQ(tv.item(g1)->children, true);

    // Deleting a subtree; handles are never reused.
    EXPECT_EQ(tv.deleteItem(g1), 1);
    EXPECT_EQ(tv.item(c1), nullptr);
    // Five items less A01 and its two children leaves A00 and A02.
    EXPECT_EQ(tv.totalItems(), 2);
    EXPECT_EQ(tv.getItem(g1, it), -1);
    long again = tv.insertItemLast(0, "A03");
    EXPECT_GT(again, first);
    // Handle 0 stands for the root level, so this empties the whole tree.
    EXPECT_EQ(tv.deleteItem(0), 1);
    EXPECT_EQ(tv.findItem(TreeNavigation::RootTreeItem, 0), -1);
}

TEST_F(ViewsTest, TreeSortAndSelectionEvents) {
    rt::TreeView tv;
    for (const char* s : {"c", "a", "b"}) tv.insertItemLast(0, s);
    // Kept as a handle because the sort below moves the item; the handle still finds it
    // afterwards.
    long sorted = tv.insertItemSort(0, "b2");
    tv.sort(0, rt::SortType::Ascending);
    std::vector<std::string> labels;
    for (long h : tv.childrenOf(0)) labels.push_back(tv.item(h)->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "b2", "c"}));
    tv.on("selectionchanged", [&](EventArgs& e) {
        log.push_back("changed " + e.argString(0) + "->" + e.argString(1));
        return 0L;
    });
    tv.on("clicked", [&](EventArgs& e) {
        log.push_back("clicked " + e.argString(0));
        return 0L;
    });
    // selectionchanged comes before clicked. Its first argument is the old handle, 0 here because
    // nothing was selected yet.
    tv.userClickItem(sorted);
    EXPECT_EQ(tv.findItem(TreeNavigation::CurrentTreeItem, 0), sorted);
    EXPECT_EQ(log, (std::vector<std::string>{"changed 0->" + std::to_string(sorted), "clicked " + std::to_string(sorted)}));
}

// Ticking a box is GetItem, a new state picture, SetItem: the record copied from the item that was selected
// then must not leave that item marked selected once another one is, or the screen shows several.
TEST_F(ViewsTest, TheSelectionIsTheCurrentItemAloneWhateverRecordsAreWrittenBack) {
    rt::TreeView tv;
    const long a = tv.insertItemLast(0, "a"), b = tv.insertItemLast(0, "b"), c = tv.insertItemLast(0, "c");
    ASSERT_EQ(tv.selectItem(a), 1);
    rt::TreeViewItem rec;
    ASSERT_EQ(tv.getItem(a, rec), 1);
    EXPECT_TRUE(rec.selected);
    rec.statePictureIndex = 2;
    tv.setItem(a, rec);
    ASSERT_EQ(tv.selectItem(b), 1);
    // rec was read while a was selected and still says so. The tree must ignore that flag on
    // setItem and on insert, since b is the current item.
    tv.setItem(c, rec);                // a record of another item written over c
    tv.insertItemLast(0, rec);         // and inserted as a new one
    std::vector<long> selected;
    for (long h : tv.childrenOf(0))
        if (tv.item(h)->selected) selected.push_back(h);
    EXPECT_EQ(selected, std::vector<long>{b});
    // Ignoring the selected flag must not drop the rest of the record: the new state picture is
    // stored.
    EXPECT_EQ(tv.item(a)->statePictureIndex, 2);
}

TEST_F(ViewsTest, ListViewFindItem) {
    rt::ListView lv;
    for (const char* s : {"A01", "B02", "A03", "C04"}) lv.addItem(s, 1);
    struct Case {
        int start;
        const char* label;
        bool partial, wrap;
        int expected;
    };
    // The search begins after start, so 0 covers the whole list and 1 with "A" skips A01 and finds
    // A03 at 3. From 3 there is no further match unless wrap returns to the top. Without partial
    // the whole label must match, so "A" finds nothing.
    const Case cases[] = {
        {0, "A", true, false, 1},   {1, "A", true, false, 3},  {3, "A", true, false, -1},
        {3, "A", true, true, 1},    {0, "A", false, false, -1}, {0, "C04", false, false, 4},
        {4, "B02", false, true, 2}, {2, "B", true, false, -1}, {0, "", true, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lv.findItem(c.start, c.label, c.partial, c.wrap), c.expected)
            << c.start << " " << c.label << " " << c.partial << c.wrap;
}

TEST_F(ViewsTest, ListViewColumnsSortAndSelection) {
    rt::ListView lv;
    lv.setView(rt::ListViewView::Report);
    EXPECT_EQ(lv.addColumn("餐台", rt::Alignment::Left, 300), 1);
    EXPECT_EQ(lv.addColumn("状态", rt::Alignment::Left, 200), 2);
    // Naming std::pair on the first element fixes the type of the list; the bare braces after it
    // could not be deduced alone.
    for (auto [t, s] : {std::pair{"T3", "占用"}, {"T1", "可供"}, {"T2", "预定"}}) {
        // addItem returns the new row's position, which is needed to fill its second column.
        int i = lv.addItem(t, 1);
        lv.setItem(i, 2, s);
    }
    // Sorting by the first column moves T1 from row 2 to row 1, and the selected index has to
    // follow it.
    lv.selectItem(2);  // T1
    lv.sort(rt::SortType::Ascending, 1);
    EXPECT_EQ(lv.getItem(1, 1), "T1");
    EXPECT_EQ(lv.getItem(1, 2), "可供");
    EXPECT_EQ(lv.selectedIndex(), 1);  // the selection moves with its item
    lv.sort(rt::SortType::Descending, 2);
    EXPECT_EQ(lv.getItem(1, 1), "T2");  // 预定 > 占用 > 可供 by code points
    // A row that does not exist reads as empty text, while writing to it reports -1.
    EXPECT_EQ(lv.getItem(9, 1), "");
    EXPECT_EQ(lv.setItem(9, 1, "x"), -1);
    lv.on("clicked", [&](EventArgs& e) {
        log.push_back("clicked " + e.argString(0));
        return 0L;
    });
    lv.userClickItem(3);
    EXPECT_EQ(lv.selectedItems(), std::vector<int>{3});
    // The handler receives -1 for a click on no row, not the 0 passed in.
    lv.userClickItem(0);  // empty area
    EXPECT_EQ(log, (std::vector<std::string>{"clicked 3", "clicked -1"}));
    EXPECT_EQ(lv.deleteItem(2), 1);
    EXPECT_EQ(lv.totalItems(), 2);
    lv.deleteItems();
    // Once the rows are gone no selection may remain.
    EXPECT_EQ(lv.selectedIndex(), -1);
}

}  // namespace
