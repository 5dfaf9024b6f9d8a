// The outlook bar: adding groups and items, the group buttons between header and footer, the open group's
// rows, clicks on items, buttons and arrows, the two layouts, resizing and the right button.
#include <gtest/gtest.h>

#include "commonfun/uo_outlookbar.h"
#include "runtime/core/core.h"
#include "runtime/dw/present_view.h"

namespace {

using commonfun::uo_outlookbar;
using V = rt::Value;

class OutlookBarTest : public ::testing::Test {
protected:
    OutlookBarTest() {
        commonfun::registerOutlookBar();
        bar = rt::createObject<uo_outlookbar>("uo_outlookbar");
        bar->resize(400, 1200);
        bar->of_init();
    }
    V s(const char* t) { return V(t); }
    V null() { return V::null(rt::Kind::String); }
    std::string d(const std::string& path) { return bar->Describe(path); }

    rt::Application application;
    rt::HeadlessDriver driver{application};
    std::shared_ptr<uo_outlookbar> bar;
};

TEST_F(OutlookBarTest, AddingChecksItsArgumentsInOrder) {
    EXPECT_EQ(bar->of_add_group(s("   ")), -1);
    EXPECT_EQ(bar->of_add_icon(s("甲"), s(" "), s("a.bmp"), V(1)), -2);
    EXPECT_EQ(bar->of_add_icon(s("甲"), s("开台"), null(), V(1)), -3);
    EXPECT_EQ(bar->of_add_icon(s("甲"), s("开台"), s("a.bmp"), V::null(rt::Kind::Long)), -4);
    EXPECT_EQ(bar->of_add_icon(s("甲"), s("开台"), s("a.bmp"), V(1), s(""), s("W")), -5);
    EXPECT_EQ(bar->of_add_icon(s("甲"), s("开台"), s("a.bmp"), V(1), s("w_x"), s("X")), -6);
    EXPECT_EQ(bar->of_add_icon(s("甲"), s("开台"), s("a.bmp"), V(1), s("w_x"), s("")), -6);
    EXPECT_EQ(bar->ids_data->RowCount(), 0);
    EXPECT_EQ(bar->of_add_group(s("收银")), 1);
    EXPECT_EQ(bar->ids_data->GetItem(1, "IconID").toLong(), 0);
    EXPECT_TRUE(bar->ids_data->GetItem(1, "BitmapName").isNull());
    EXPECT_EQ(bar->of_add_icon(s("收银"), s("结帐"), s("b.bmp"), V(0)), 1);  // IconID 0 is an item
    EXPECT_EQ(bar->of_add_icon(s("收银"), s("开台"), s("a.bmp"), V(2), s("w_x"), s("w")), 1);
    EXPECT_EQ(bar->ids_data->GetItemString(3, "ObjectType"), "W");
    EXPECT_EQ(bar->of_add_icon(s("收银"), s("预定"), s("c.bmp"), V(3), s("w_y"), s("u"), null()), 1);
    EXPECT_EQ(bar->ids_data->GetItem(4, "PostOrTrigger").toString(), "");
    EXPECT_EQ(bar->of_add_icon(s("收银"), s("换台"), s("d.bmp"), V(4), s("w_y"), s("U"), s("P")), 1);
    EXPECT_EQ(bar->ids_data->GetItemString(5, "PostOrTrigger"), "P");
}

TEST_F(OutlookBarTest, GroupsGetIdentitiesInTheOrderFirstAdded) {
    bar->of_add_icon(s("甲"), s("a"), s("a.bmp"), V(1));
    bar->of_add_icon(s("乙"), s("b"), s("b.bmp"), V(1));
    bar->of_add_icon(s("甲"), s("c"), s("c.bmp"), V(2));
    bar->of_add_group(s("丙's"));  // a quote in the name finds its own group
    bar->of_add_icon(s("丙's"), s("d"), s("d.bmp"), V(1));
    std::vector<long> ids;
    for (long r = 1; r <= bar->ids_data->RowCount(); ++r) ids.push_back(bar->ids_data->GetItem(r, "Group_ID").toLong());
    EXPECT_EQ(ids, (std::vector<long>{1, 2, 1, 3, 3}));
    EXPECT_EQ(bar->of_refresh(), 1);
    EXPECT_EQ(d("group_1.text"), "甲");
    EXPECT_EQ(d("group_2.text"), "乙");
    EXPECT_EQ(d("group_3.text"), "丙's");
    // After a build the store shows every row, sorted by group then IconID.
    EXPECT_EQ(bar->ids_data->RowCount(), 5);
    EXPECT_EQ(bar->ids_data->GetItemString(2, "IconText"), "c");
}

TEST_F(OutlookBarTest, ButtonsStandInHeaderAndFooterAroundTheOpenGroup) {
    for (const char* g : {"A", "B", "C"}) bar->of_add_icon(s(g), s("x"), s("x.bmp"), V(1));
    bar->of_refresh();
    EXPECT_EQ(d("DataWindow.Header.Height"), "84");
    EXPECT_EQ(d("DataWindow.Footer.Height"), "165");
    EXPECT_EQ(d("group_1.y"), "3");
    EXPECT_EQ(d("group_1.band"), "header");
    EXPECT_EQ(d("group_2.y"), "5");
    EXPECT_EQ(d("group_3.y"), "89");
    EXPECT_EQ(d("group_3.band"), "footer");
    EXPECT_EQ(d("group_3.width"), "373");
    // A click on the last group's button opens it.
    bar->clicked("group_3\t0", 0);
    EXPECT_EQ(bar->ii_current_group, 3);
    EXPECT_EQ(bar->is_current_group, "C");
    EXPECT_EQ(d("DataWindow.Header.Height"), "252");
    EXPECT_EQ(d("DataWindow.Footer.Height"), "0");
    EXPECT_EQ(d("group_2.y"), "87");
    EXPECT_EQ(d("group_3.y"), "171");
}

TEST_F(OutlookBarTest, TheOpenGroupsItemsFillTheViewInIconOrder) {
    bar->of_add_group(s("A"));
    bar->of_add_icon(s("A"), s("二"), s("2.bmp"), V(2));
    bar->of_add_icon(s("B"), s("三"), s("3.bmp"), V(3));
    bar->of_add_icon(s("A"), s("一"), s("1.bmp"), V(1));
    bar->of_add_group(s("C"));
    EXPECT_EQ(bar->of_refresh(), 1);
    ASSERT_EQ(bar->RowCount(), 2);
    EXPECT_EQ(bar->GetItemString(1, "IconText"), "一");
    EXPECT_EQ(bar->GetItemString(2, "IconText"), "二");
    bar->clicked("group_3\t0", 0);  // a group with only its group row
    EXPECT_EQ(bar->RowCount(), 0);
    // of_init empties the bar and keeps the layout flag.
    bar->of_small_icons();
    bar->of_init();
    EXPECT_EQ(bar->RowCount(), 0);
    EXPECT_EQ(bar->ids_data->RowCount(), 0);
    EXPECT_EQ(d("group_1.y"), "!");
    EXPECT_FALSE(bar->ib_large_icons);
    EXPECT_EQ(bar->of_refresh(), -1);
}

TEST_F(OutlookBarTest, AnItemClickPressesItAndTellsTheOwner) {
    bar->of_add_icon(s("A"), s("开台"), s("1.bmp"), V(7), s("w_open"), s("W"), s("post"));
    bar->of_add_icon(s("A"), s("结帐"), s("2.bmp"), V(9), s("w_pay"), s("U"), s("trigger"));
    bar->of_refresh();
    std::vector<std::string> got;
    bar->on("ue_itemclicked", [&got](rt::EventArgs& a) {
        got = {a.argString(0), a.argString(1), a.argString(2), a.argString(3), a.argString(4)};
        return 0L;
    });
    bar->clicked("IconText\t2", 2);
    EXPECT_EQ(got, (std::vector<std::string>{"2", "9", "w_pay", "U", "trigger"}));
    EXPECT_EQ(bar->is_item_border, "5");
    bar->lbuttonUp("icontext\t2");
    EXPECT_EQ(bar->is_item_border, "6");
    bar->lbuttonUp("icontext\t2");  // already raised: nothing
    EXPECT_EQ(bar->is_item_border, "6");
    // Moving over the other item makes it current and raised; off the items no row shows a border.
    bar->triggerEvent("ue_mousemove", {V(0L), V(0L), V(0L), V("f_bitmap\t1")});
    EXPECT_EQ(bar->GetRow(), 1);
    EXPECT_EQ(d("f_bitmap.border"), "0\tIF (CurrentRow() = GetRow(), 6, 0)");
    bar->triggerEvent("ue_mousemove", {V(0L), V(0L), V(0L), V("group_1\t0")});
    EXPECT_EQ(d("f_bitmap.border"), "0");
    // A click on the open group's own button does nothing.
    bar->clicked("group_1\t0", 0);
    EXPECT_EQ(bar->RowCount(), 2);
    // The up arrow at the top: row 1 becomes current, nothing scrolls, the arrow ends raised.
    bar->clicked("st_up\t0", 0);
    EXPECT_EQ(d("st_up.border"), "6");
}

// The arrows scroll the item rows by one: the down arrow makes the row after the last one shown current
// (the rows move up), the up arrow the row before the first one shown; at the bottom the down arrow and at
// the top the up arrow only make the last or the first row shown current. Each arrow ends raised.
TEST_F(OutlookBarTest, TheArrowsScrollByOneRowAndStopAtTheEnds) {
    // Shown on the screen, where the view holds only some of the rows.
    rt::dw::Presenter view(*bar);
    view.setClientSize({rt::unitsToPixelsX(400), rt::unitsToPixelsY(1200)});
    uo_outlookbar& ob = *bar;
    for (int i = 1; i <= 12; ++i) ob.of_add_icon(s("A"), V(std::to_string(i)), s("x.bmp"), V(i));
    ob.of_refresh();
    ASSERT_EQ(ob.RowCount(), 12);
    auto first = [&] { return std::stol(d("DataWindow.FirstRowOnPage")); };
    auto last = [&] { return std::stol(d("DataWindow.LastRowOnPage")); };
    ASSERT_EQ(first(), 1);
    const long page = last();  // rows the view shows at once
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 10);
    bool raised = true;
    const struct Step {
        const char* arrow;
        long first, current;
    } steps[] = {
        {"st_down", 2, page + 1},  // from the top
        {"st_down", 3, page + 2},  // in the middle
        {"st_up", 2, 2},  // in the middle: the row before the first one shown
        {"st_up", 1, 1},
        {"st_up", 1, 1},  // at the top: nothing moves
    };
    for (const Step& st : steps) {
        ob.clicked(std::string(st.arrow) + "\t0", 0);
        EXPECT_EQ(first(), st.first) << st.arrow;
        EXPECT_EQ(ob.GetRow(), st.current) << st.arrow;
        EXPECT_EQ(d(std::string(st.arrow) + ".border"), "6") << st.arrow;
        raised = raised && ob.is_item_border == "6";
    }
    // Down to the bottom: the last row comes into view, then the arrow moves nothing.
    for (long f = 2; f <= 12 - page + 1; ++f) ob.clicked("st_down\t0", 0);
    ASSERT_EQ(last(), 12);
    const long bottomFirst = first();
    EXPECT_EQ(bottomFirst, 12 - page + 1);
    EXPECT_EQ(ob.GetRow(), 12);
    ob.SetRow(bottomFirst);
    ob.clicked("st_down\t0", 0);
    EXPECT_EQ(first(), bottomFirst);
    EXPECT_EQ(ob.GetRow(), 12) << "the last row shown becomes current";
    EXPECT_EQ(d("st_down.border"), "6");
    EXPECT_TRUE(raised);
}

TEST_F(OutlookBarTest, LayoutsSwitchOnceAndResizingFollowsTheWidth) {
    for (const char* g : {"A", "B", "C"}) bar->of_add_icon(s(g), s("x"), s("x.bmp"), V(1));
    bar->of_refresh();
    bar->of_large_icons();  // already in force: nothing
    bar->of_small_icons();
    EXPECT_EQ(d("f_bitmap.width"), "70");
    EXPECT_EQ(d("f_bitmap.height"), "60");
    EXPECT_EQ(d("f_bitmap.x"), "25");
    EXPECT_EQ(d("icontext.x"), "115");
    EXPECT_EQ(d("icontext.y"), d("f_bitmap.y"));
    EXPECT_EQ(d("DataWindow.Detail.Height"), "100");
    bar->of_large_icons();
    EXPECT_EQ(d("f_bitmap.width"), "151");
    EXPECT_EQ(d("f_bitmap.x"), "124.5");
    EXPECT_EQ(d("DataWindow.Detail.Height"), "257");
    bar->resize(500, 1200);
    bar->resized();
    EXPECT_EQ(d("f_bitmap.x"), "174.5");
    EXPECT_EQ(d("st_up.x"), "400");
    EXPECT_EQ(d("st_down.x"), "400");
    EXPECT_EQ(d("group_3.width"), "473");
}

TEST_F(OutlookBarTest, RightButtonOnAnItemRaisesItsEventElseTheMenu) {
    bar->of_add_icon(s("A"), s("开台"), s("1.bmp"), V(7));
    bar->of_refresh();
    long iconId = -1;
    bar->overrideEvent("ue_itemrbuttondown", [&iconId](rt::EventArgs& a) {
        iconId = static_cast<long>(a.argLong(4));
        return 0L;
    });
    bar->rbuttonDown(10, 10, "icontext\t1", 1);
    EXPECT_EQ(iconId, 7);
    iconId = -1;
    bar->rbuttonDown(10, 10, "group_1\t0", 0);
    EXPECT_EQ(iconId, -1);
}

}  // namespace
