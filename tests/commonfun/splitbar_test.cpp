// The split bar on a real window: orientation from its shape, registration, the settings, the drag between
// its limits (driven by the mouse events the front end raises) and the re-layout at the drop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commonfun/u_st_splitbar.h"
#include "runtime/core/core.h"

namespace {

using commonfun::u_st_splitbar;

// A window as the program builds one: two lists beside each other with the bar between, registered in the
// bar's own constructor after the bar has taken its orientation.
class w_split : public rt::Window {
public:
    explicit w_split(bool vertical) {
        declareClass("w_split_test");
        resize(1200, 1200);
        if (vertical) {
            left = add<rt::ListBox>("lb_left");
            left->move(100, 0);
            left->resize(400, 300);
            bar = add<u_st_splitbar>("st_split");
            bar->move(500, 0);
            bar->resize(10, 300);
            right = add<rt::ListBox>("lb_right");
            right->move(510, 0);
            right->resize(490, 300);
        } else {
            left = add<rt::ListBox>("lb_top");
            left->move(0, 0);
            left->resize(600, 300);
            bar = add<u_st_splitbar>("st_split");
            bar->move(0, 300);
            bar->resize(600, 6);
            right = add<rt::ListBox>("lb_bottom");
            right->move(0, 306);
            right->resize(600, 400);
        }
        bar->on("constructor", [this, vertical](rt::EventArgs&) {
            bar->of_add_control(left, vertical ? 1 : 3);
            bar->of_add_control(right, vertical ? 2 : 4);
            bar->of_set_min_size(50);
            return 0L;
        });
    }
    rt::ListBox* left;
    rt::ListBox* right;
    u_st_splitbar* bar;
};

class SplitBarTest : public ::testing::Test {
protected:
    w_split& open(bool vertical) {
        auto w = std::make_shared<w_split>(vertical);
        application.openObject(w);
        return *w;
    }
    // The user holds the left button and moves the pointer to (x, y) of the window, then lets go there.
    void drag(u_st_splitbar& bar, int x, int y) {
        bar.triggerEvent("ue_mousemove", {rt::Value(1L), rt::Value(long(x - bar.x())), rt::Value(long(y - bar.y()))});
    }
    long release(u_st_splitbar& bar, int x, int y) {
        bar.triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(long(x - bar.x())), rt::Value(long(y - bar.y()))});
        return 0;
    }
    rt::Application application;
    rt::HeadlessDriver driver{application};
};

TEST_F(SplitBarTest, ShapeDecidesOrientationThicknessAndPointer) {
    struct Case {
        int w, h, orientation, size;
        const char* pointer;
    } cases[] = {{8, 300, 1, 8, "SizeWE!"}, {300, 8, 2, 8, "SizeNS!"}, {20, 20, 1, 20, "SizeWE!"}};
    for (const Case& c : cases) {
        auto win = std::make_shared<rt::Window>();
        auto* bar = win->add<u_st_splitbar>("st_bar");
        bar->resize(c.w, c.h);
        application.openObject(win);
        EXPECT_EQ(bar->ii_orientation, c.orientation);
        EXPECT_EQ(bar->ii_bar_size, c.size);
        EXPECT_EQ(bar->pointerName(), c.pointer);
        EXPECT_EQ(bar->iw_owner_window.get(), win.get());
        application.close(*win);
    }
    // An environment without the bar switches it off, its parent still recorded.
    auto win = std::make_shared<rt::Window>();
    auto* bar = win->add<u_st_splitbar>("st_bar");
    bar->resize(8, 300);
    bar->construct(false);
    EXPECT_FALSE(bar->enabled());
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->width() + bar->height(), 0);
    EXPECT_EQ(bar->iw_owner_window.get(), win.get());
}

TEST_F(SplitBarTest, RegistrationChecksSidesAndIdentity) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    EXPECT_EQ(bar.ii_lefttop_count, 1);
    EXPECT_EQ(bar.ii_rightbottom_count, 1);
    auto* extra = w.add<rt::ListBox>("lb_extra");
    EXPECT_EQ(bar.of_add_control(extra, 3), -1);
    EXPECT_EQ(bar.of_add_control(extra, 4), -1);
    EXPECT_EQ(bar.of_add_control(extra, -1), -1);
    EXPECT_EQ(bar.of_add_control(extra, 5), -1);
    EXPECT_EQ(bar.of_add_control(nullptr, 1), -1);
    EXPECT_EQ(bar.of_add_control(w.left, 2), -1);  // already registered, on the other side
    EXPECT_EQ(bar.of_add_control(extra, 0), 1);    // 0 lands on the right
    EXPECT_EQ(bar.ii_rightbottom_count, 2);
    EXPECT_EQ(bar.of_clear_controls(), 1);
    EXPECT_EQ(bar.ii_lefttop_count + bar.ii_rightbottom_count, 0);
    EXPECT_EQ(bar.of_add_control(extra, 1), 1);
    EXPECT_EQ(bar.ii_lefttop_count, 1);
    EXPECT_EQ(bar.ir_lefttop_x.size(), 1u);

    EXPECT_EQ(bar.of_set_bar_color(-1), -1);
    EXPECT_EQ(bar.of_set_bar_color(16777215), 1);
    EXPECT_EQ(bar.backColor(), 16777215);
    EXPECT_EQ(bar.of_set_drag_color(8421504), 1);
    EXPECT_EQ(bar.of_get_drag_color(), 8421504);
    EXPECT_EQ(bar.of_set_vertical_pointer("   "), -1);
    EXPECT_EQ(bar.of_set_horizontal_pointer("Cross!"), 1);  // stored, not shown on a vertical bar
    EXPECT_EQ(bar.pointerName(), "SizeWE!");
    EXPECT_EQ(bar.of_set_min_size(0), 1);
    EXPECT_EQ(bar.of_set_min_size(-1), -1);
}

TEST_F(SplitBarTest, DragAndDropReLayOutBothSidesWithinTheLimits) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    EXPECT_EQ(bar.of_get_limit(1), 150);
    EXPECT_EQ(bar.of_get_limit(2), 940);
    EXPECT_EQ(bar.of_get_limit(5), -1);

    drag(bar, 650, 10);
    drag(bar, 700, 10);
    EXPECT_EQ(bar.x(), 700);
    EXPECT_EQ(bar.backColor(), bar.il_drag_color);
    EXPECT_EQ(w.left->width(), 400);  // nothing else moves during the drag
    release(bar, 700, 10);
    EXPECT_EQ(bar.backColor(), bar.il_bar_color);
    EXPECT_EQ(w.left->width(), 600);
    EXPECT_EQ(w.right->x(), 710);
    EXPECT_EQ(w.right->width(), 290);

    // Past the right limit the bar stops there; the right list keeps the minimum size.
    drag(bar, 1200, 10);
    EXPECT_EQ(bar.x(), 940);
    release(bar, 1200, 10);
    EXPECT_EQ(w.right->x(), 950);
    EXPECT_EQ(w.right->width(), 50);
    EXPECT_EQ(w.right->x() + w.right->width(), 1000);  // the outer edge stays

    // Back past the left limit.
    drag(bar, 100, 10);
    EXPECT_EQ(bar.x(), 150);
    release(bar, 100, 10);
    EXPECT_EQ(w.left->width(), 50);
    EXPECT_EQ(w.right->x(), 160);
    EXPECT_EQ(w.right->width(), 840);
}

TEST_F(SplitBarTest, MovesWithoutTheButtonAndLoneReleasesChangeNothing) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    bar.triggerEvent("ue_mousemove", {rt::Value(0L), rt::Value(200L), rt::Value(5L)});
    EXPECT_EQ(bar.x(), 500);
    EXPECT_EQ(bar.of_end_drag(0, 0, 0), 0);
    EXPECT_EQ(w.left->width(), 400);
    drag(bar, 600, 10);
    release(bar, 600, 10);
    EXPECT_EQ(bar.ii_drag_start_x, -32000);
    EXPECT_EQ(bar.of_end_drag(0, 0, 0), 0);  // the second release has no drag
    EXPECT_EQ(w.left->width(), 500);
}

TEST_F(SplitBarTest, HorizontalBarMovesTheBottomSideAndGrowsTheTop) {
    w_split& w = open(false);
    u_st_splitbar& bar = *w.bar;
    EXPECT_EQ(bar.ii_orientation, 2);
    drag(bar, 20, 340);
    release(bar, 20, 340);
    EXPECT_EQ(w.left->height(), 340);
    EXPECT_EQ(w.left->width(), 600);
    EXPECT_EQ(w.right->y(), 346);
    EXPECT_EQ(w.right->height(), 360);
    EXPECT_EQ(w.right->x(), 0);
}

TEST_F(SplitBarTest, OneSidedOrOrphanedBarsDoNotMoveOrJump) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    bar.of_clear_controls();
    bar.of_add_control(w.left, 1);
    w.setPointerPosition(700, 10);
    EXPECT_EQ(bar.of_drag(1, 0, 0), -1);
    EXPECT_EQ(bar.x(), 500);
    EXPECT_EQ(bar.of_end_drag(0, 0, 0), -1);

    // The right side's control is gone: its limit is -1, and the bar is not sent to -1.
    bar.of_add_control(w.right, 2);
    w.removeControl(w.right);
    EXPECT_EQ(bar.of_get_limit(2), -1);
    drag(bar, 700, 10);
    EXPECT_EQ(bar.x(), 700);
    release(bar, 700, 10);
    EXPECT_EQ(w.left->width(), 600);
}

TEST_F(SplitBarTest, TheDropTakesUpOutsideChangesBeyondTheTolerance) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    ASSERT_EQ(bar.ii_tolerance, 1);
    // The window changed both lists since they were registered: one by a unit (within the tolerance), the
    // others by more. The drop lays them out from what they are now.
    w.right->setY(1);
    w.left->setHeight(280);
    w.right->setWidth(590);
    drag(bar, 600, 10);
    release(bar, 600, 10);
    EXPECT_EQ(w.left->width(), 500);
    EXPECT_EQ(w.left->height(), 280);
    EXPECT_EQ(w.right->x(), 610);
    EXPECT_EQ(w.right->width(), 490);
    EXPECT_EQ(w.right->y(), 0) << "a drift within the tolerance keeps the recorded place";
    // Truncation toward zero of recorded reals, kept between drops.
    bar.ir_lefttop_width[0] = 500.7f;
    drag(bar, 700, 10);
    release(bar, 700, 10);
    EXPECT_EQ(w.left->width(), 600);
    EXPECT_FLOAT_EQ(bar.ir_lefttop_width[0], 600.7f);
}

// With a minimum size that no position can keep on both sides the limits cross (left 600, right 490): a
// position below the left limit ends there, any other above the right limit at the right one.
TEST_F(SplitBarTest, CrossedLimitsTestTheLowOneFirst) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    bar.of_set_min_size(500);
    ASSERT_EQ(bar.of_get_limit(1), 600);
    ASSERT_EQ(bar.of_get_limit(2), 490);
    const struct {
        int pointer, x;
    } cases[] = {{300, 600}, {550, 600}, {599, 600}, {600, 490}, {700, 490}};
    for (const auto& c : cases) {
        drag(bar, c.pointer, 10);
        EXPECT_EQ(bar.x(), c.x) << c.pointer;
    }
    release(bar, 700, 10);
    EXPECT_EQ(bar.x(), 490);
    EXPECT_EQ(w.left->width(), 390);
}

// Each drag step and the drop bring the bar over its neighbours before anything else; a step or a drop
// that a one-sided bar refuses does not.
TEST_F(SplitBarTest, TheBarComesToTheFrontAtEachStepAndAtTheDrop) {
    w_split& w = open(true);
    u_st_splitbar& bar = *w.bar;
    struct Recorder : rt::Renderer {
        rt::Object* bar = nullptr;
        std::vector<std::string> changes;
        void propertyChanged(rt::Object& o, rt::PropertyName p) override {
            if (&o == bar && (p == "ToTop" || p == "BackColor" || p == "X")) changes.emplace_back(p.text());
        }
    } rec;
    rec.bar = &bar;
    rt::Renderer* before = application.renderer();
    application.setRenderer(&rec);
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> changes;
    } steps[] = {
        {"first step", [&] { drag(bar, 600, 10); }, {"ToTop", "BackColor", "X"}},
        {"next step", [&] { drag(bar, 650, 10); }, {"ToTop", "X"}},  // already in its drag colour
        {"drop", [&] { release(bar, 700, 10); }, {"ToTop", "BackColor", "X"}},
        {"lone release", [&] { release(bar, 650, 10); }, {"ToTop"}},
        {"one-sided step",
         [&] {
             bar.of_clear_controls();
             bar.of_add_control(w.left, 1);
             drag(bar, 700, 10);
         },
         {}},
        {"one-sided drop", [&] { release(bar, 700, 10); }, {}},
    };
    for (const auto& s : steps) {
        rec.changes.clear();
        s.act();
        EXPECT_EQ(rec.changes, s.changes) << s.what;
    }
    application.setRenderer(before);
    EXPECT_EQ(bar.x(), 700);
}

TEST_F(SplitBarTest, RepaintAsksOnlyTheControlsTheOldBarOverlapped) {
    w_split& w = open(false);
    u_st_splitbar& bar = *w.bar;
    w.left->setRedraw(false);
    w.right->setRedraw(false);
    w.left->setHeight(301);
    EXPECT_EQ(bar.of_repaint_uncovered(0, 600, 300, 6), 1);
    EXPECT_TRUE(w.left->redraw());    // 300 < 0 + 301
    EXPECT_TRUE(w.right->redraw());   // 306 >= 306
    w.left->setRedraw(false);
    w.left->setHeight(300);
    bar.of_repaint_uncovered(0, 600, 300, 6);
    EXPECT_FALSE(w.left->redraw());   // 300 < 300 fails
}

}  // namespace
