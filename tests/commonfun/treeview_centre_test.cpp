// The check-box tree view (boxes and options on their state pictures, without moving the selection), window
// centring, and the frame-toolbar utility on a frame without such a toolbar.
#include <gtest/gtest.h>

#include <memory>

#include "commonfun/u_win_line.h"
#include "commonfun/uf_center.h"
#include "commonfun/uo_toolbarutil.h"
#include "commonfun/uo_treeview.h"
#include "corefun/window_utils.h"
#include "runtime/core/core.h"

namespace {

using commonfun::uo_treeview;

class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest() {
        win = std::make_shared<rt::Window>();
        tv = win->add<uo_treeview>("tv_1");
        for (const char* p : uo_treeview::kStatePictures) tv->addStatePicture(p);
        auto item = [&](long parent, const char* label, int state) {
            rt::TreeViewItem it;
            it.label = label;
            it.statePictureIndex = state;
            return tv->insertItemLast(parent, it);
        };
        top = item(0, "权限", 0);
        b1 = item(top, "开台", 1);
        o1 = item(top, "现金", 4);
        b2 = item(top, "结帐", 1);
        o2 = item(top, "会员卡", 3);
        other = item(0, "其他", 0);
        o3 = item(other, "挂帐", 4);
        application.openObject(win);
        tv->selectItem(top);
    }
    int state(long h) { return tv->item(h)->statePictureIndex; }
    long current() { return tv->findItem(rt::TreeNavigation::CurrentTreeItem, 0); }

    rt::Application application;
    rt::HeadlessDriver driver{application};
    std::shared_ptr<rt::Window> win;
    uo_treeview* tv;
    long top, b1, o1, b2, o2, other, o3;
};

TEST_F(TreeViewTest, StatePicturesTickBoxesAndSwitchOptionsWithoutMovingTheSelection) {
    EXPECT_EQ(tv->il_handle, tv->handle());
    commonfun::userPressItem(*tv, b1, true);
    EXPECT_EQ(state(b1), 2);
    EXPECT_EQ(current(), top);
    commonfun::userPressItem(*tv, b1, true);
    EXPECT_EQ(state(b1), 1);
    // An option switched on switches off the one on among its siblings, before or after it.
    commonfun::userPressItem(*tv, o2, true);
    EXPECT_EQ(state(o2), 4);
    EXPECT_EQ(state(o1), 3);
    EXPECT_EQ(state(b2), 1);  // boxes among them stay
    EXPECT_EQ(state(o3), 4);  // options elsewhere stay
    commonfun::userPressItem(*tv, o2, true);  // an option on stays on
    EXPECT_EQ(state(o2), 4);
    EXPECT_EQ(current(), top);
    commonfun::userPressItem(*tv, top, true);  // no state picture: nothing changes
    EXPECT_EQ(state(top), 0);
    // A press on a label selects and changes no state.
    commonfun::userPressItem(*tv, b2, false);
    EXPECT_EQ(current(), b2);
    EXPECT_EQ(state(b2), 1);
}

TEST_F(TreeViewTest, MarksAndRefusals) {
    struct Case {
        int from;
        bool mark;
        int answer, to;
    } cases[] = {{1, true, 1, 2}, {2, false, 1, 1}, {2, true, 0, 2}, {1, false, 0, 1},
                 {3, true, 1, 4}, {4, false, 0, 4}, {4, true, 0, 4}, {0, true, 0, 0}};
    for (const Case& c : cases) {
        rt::TreeViewItem it;
        tv->getItem(b1, it);
        it.statePictureIndex = c.from;
        tv->setItem(b1, it);
        EXPECT_EQ(tv->of_set_mark(b1, c.mark), c.answer) << c.from << " " << c.mark;
        EXPECT_EQ(state(b1), c.to) << c.from << " " << c.mark;
        EXPECT_EQ(tv->of_is_marked(b1), c.to == 2 || c.to == 4);
    }
    EXPECT_EQ(tv->of_set_mark(0, true), 0);
    EXPECT_EQ(tv->of_set_mark(-1, true), 0);
    EXPECT_FALSE(tv->of_is_marked(999));
    // The first item of the tree is an item like any other.
    rt::TreeViewItem it;
    tv->getItem(top, it);
    it.statePictureIndex = 1;
    tv->setItem(top, it);
    EXPECT_EQ(tv->of_set_mark(top, true), 1);
    // After a press on a state picture the keyboard cannot move the selection until a press on a label.
    commonfun::userPressItem(*tv, b1, true);
    EXPECT_EQ(tv->selectItem(b2), -1);
    EXPECT_EQ(current(), top);
}

TEST(CentreTest, WindowsAreCentredOrPlacedOnTheSmallScreen) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    rt::Window w;
    w.resize(2000, 1000);
    application.screenWidth = 800;
    application.screenHeight = 600;
    EXPECT_EQ(commonfun::uf_center(0, w), 0);
    EXPECT_EQ(w.x(), 0);
    EXPECT_EQ(w.y(), 280);
    EXPECT_EQ(commonfun::uf_center(1, w), 0);
    EXPECT_EQ(w.x(), (rt::pixelsToUnitsX(800) - 2000) / 2);
    application.screenWidth = 1024;
    w.resize(rt::pixelsToUnitsX(1024) + 101, 1000);
    commonfun::uf_center(0, w);
    EXPECT_EQ(w.x(), -50);
    EXPECT_EQ(w.y(), static_cast<int>((rt::pixelsToUnitsY(600) - 1000) * 0.5));
}

// The separator: two lines, ln_1 then ln_2, as its controls in that order, a dark one over a light one;
// destroying it destroys ln_1 and then ln_2.
TEST(SeparatorLineTest, TwoLinesInOrderDestroyedInOrder) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    auto own = std::make_shared<commonfun::u_win_line>();  // links the object in, with its class name
    auto obj = rt::createObject("u_win_line");
    auto* line = dynamic_cast<commonfun::u_win_line*>(obj.get());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->controls().size(), 2u);
    EXPECT_EQ(line->controls()[0].get(), line->ln_1);
    EXPECT_EQ(line->controls()[1].get(), line->ln_2);
    EXPECT_EQ(line->ln_1->name(), "ln_1");
    EXPECT_EQ(line->ln_2->name(), "ln_2");
    EXPECT_LT(line->ln_1->beginY(), line->ln_2->beginY()) << "the dark line above the light one";
    EXPECT_LT(line->ln_1->lineColor() & 0xFF, line->ln_2->lineColor() & 0xFF);
    std::vector<std::string> gone;
    for (rt::Line* l : {line->ln_1, line->ln_2})
        l->on("destructor", [&gone, l](rt::EventArgs&) {
            gone.push_back(l->name());
            return 0L;
        });
    line->destroy();
    EXPECT_EQ(gone, (std::vector<std::string>{"ln_1", "ln_2"}));
    EXPECT_FALSE(line->isValid());
}

TEST(ToolbarUtilTest, AFrameWithoutTheToolbarWindowAttachesNothing) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    std::shared_ptr<rt::Object> var;
    ASSERT_TRUE(corefun::f_create_toolbarutil(var));
    EXPECT_FALSE(corefun::f_create_toolbarutil(var));  // the variable already holds one
    auto* util = dynamic_cast<commonfun::uo_toolbarutil*>(var.get());
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->is_toolbar_class, "FNFIXEDBAR90");
    auto frame = std::make_shared<rt::Window>();
    EXPECT_FALSE(util->of_attach_toolbar(frame.get(), 24));
    EXPECT_EQ(util->il_frame_handle, frame->handle());
    EXPECT_FALSE(util->of_attach_toolbar(nullptr, 24));
    util->of_show_toolbar_text(true);  // before attachment: nothing happens
    EXPECT_EQ(util->il_toolbar_object, 0);
    EXPECT_EQ(util->il_bitmap, 0);
}

}  // namespace
