// The split bar: its shape decides its direction, attaching and its refusals, the limits, the geometry
// sync, the trail repaint, and a drag from press to drop laying the panes out.
#include "search/controls_registration.h"
#include "search/uo_pfc_splitbar.h"
#include "tests/common/owner_drawn.h"

namespace {

const bool kSplitbarClasses = (search::registerControlClasses(), true);

using rt::Value;
using search::uo_pfc_splitbar;

class SplitBarTest : public ownerdrawn::ControlsTest {
protected:
    uo_pfc_splitbar& bar(int x, int y, int w, int h) {
        auto b = std::make_shared<uo_pfc_splitbar>();
        b->move(x, y);
        b->resize(w, h);
        auto* placed = static_cast<uo_pfc_splitbar*>(host->adopt(b, "st_bar_" + std::to_string(++n)));
        placed->triggerEvent("constructor");
        return *placed;
    }
    rt::Control& pane(int x, int y, int w, int h) {
        auto* p = host->add<rt::StaticText>("pane_" + std::to_string(++n));
        p->move(x, y);
        p->resize(w, h);
        return *p;
    }
    void drag(uo_pfc_splitbar& b, const char* msg, int parentX, int parentY, long flags) {
        app->deliver([&] { b.triggerEvent(msg, {flags, static_cast<long>(parentX - b.x()), static_cast<long>(parentY - b.y())}); });
    }
    int n = 0;
};

TEST_F(SplitBarTest, ShapeAttachAndSetters) {
    uo_pfc_splitbar& v = bar(300, 0, 10, 400);
    EXPECT_EQ(v.ii_orientation, 1);
    EXPECT_EQ(v.ii_bar_thickness, 10);
    EXPECT_EQ(v.pointerName(), v.is_pointer_vertical);
    uo_pfc_splitbar& h = bar(0, 300, 400, 10);
    EXPECT_EQ(h.ii_orientation, 2);
    EXPECT_EQ(h.ii_bar_thickness, 10);
    EXPECT_EQ(bar(0, 0, 20, 20).ii_orientation, 1);
    rt::Control& a = pane(0, 0, 300, 400);
    for (Value side : {Value(3L), Value(4L), Value(0L), Value(5L), Value(-1L), Value::null(rt::Kind::Long)})
        EXPECT_EQ(v.of_attach(&a, side), -1);
    EXPECT_EQ(h.of_attach(&a, Value(1L)), -1);
    EXPECT_EQ(v.of_attach(&a, Value(1L)), 1);
    EXPECT_EQ(v.of_attach(&a, Value(1L)), -1);  // already attached, either side
    EXPECT_EQ(v.of_attach(&a, Value(2L)), -1);
    EXPECT_EQ(v.of_attach(nullptr, Value(2L)), -1);
    EXPECT_EQ(v.ii_before_count, 1);
    EXPECT_EQ(v.of_set_idle_colour(Value(-1L)), -1);
    EXPECT_EQ(v.of_set_idle_colour(Value(16777215L)), 1);
    EXPECT_EQ(v.of_get_idle_colour(), 16777215);
    EXPECT_EQ(v.backColor(), 16777215);
    EXPECT_EQ(v.of_set_drag_colour(Value(255L)), 1);
    EXPECT_EQ(v.of_get_drag_colour(), 255);
    EXPECT_EQ(v.of_set_pointer_vertical(Value("   ")), -1);
    EXPECT_EQ(h.of_set_pointer_vertical(Value("Arrow!")), 1);
    EXPECT_NE(h.pointerName(), "Arrow!");  // stored, not shown on a horizontal bar
    EXPECT_EQ(v.of_set_min_object_size(Value(-5L)), -1);
    EXPECT_EQ(v.of_detach_all(), 1);
    EXPECT_EQ(v.ii_before_count, 0);
}

TEST_F(SplitBarTest, Limits) {
    uo_pfc_splitbar& v = bar(300, 0, 20, 400);
    v.ii_min_object_size = 50;
    EXPECT_EQ(v.of_get_limit(Value(1L)), -1);  // nothing attached
    for (Value side : {Value(0L), Value(5L), Value::null(rt::Kind::Long)}) EXPECT_EQ(v.of_get_limit(side), -1);
    v.of_attach(&pane(10, 0, 100, 100), Value(1L));
    v.of_attach(&pane(40, 0, 100, 100), Value(1L));
    EXPECT_EQ(v.of_get_limit(Value(1L)), 90);
    v.of_attach(&pane(100, 0, 200, 100), Value(2L));
    EXPECT_EQ(v.of_get_limit(Value(2L)), 230);
    v.of_attach(&pane(150, 0, 100, 100), Value(2L));
    EXPECT_EQ(v.of_get_limit(Value(2L)), 180);
    uo_pfc_splitbar& h = bar(0, 300, 400, 20);
    h.ii_min_object_size = 50;
    h.of_attach(&pane(0, 120, 10, 10), Value(3L));
    h.of_attach(&pane(0, 80, 10, 10), Value(3L));
    EXPECT_EQ(h.of_get_limit(Value(3L)), 170);
    uo_pfc_splitbar& edge = bar(300, 0, 20, 400);
    edge.of_attach(&pane(16959, 0, 10, 10), Value(1L));
    EXPECT_EQ(edge.of_get_limit(Value(1L)), -1);
}

TEST_F(SplitBarTest, GeometrySyncAndTrail) {
    uo_pfc_splitbar& h = bar(0, 300, 400, 5);
    rt::Control& p = pane(0, 100, 200, 50);
    h.of_attach(&p, Value(3L));
    h.ii_tolerance = 2;
    h.ir_before_x[0] = 100.4f;
    p.setX(101);
    h.ir_before_y[0] = 100.0f;
    h.ir_before_width[0] = 200.0f;
    p.setWidth(202);
    h.ir_before_height[0] = 50.0f;
    p.setHeight(53);
    h.of_sync_geometry();
    EXPECT_FLOAT_EQ(h.ir_before_x[0], 100.4f);
    EXPECT_FLOAT_EQ(h.ir_before_width[0], 200.0f);
    EXPECT_FLOAT_EQ(h.ir_before_height[0], 53.0f);
    // The trail: the old strip meets the pane (Y 100, height 50) along the direction of movement.
    p.setHeight(50);
    struct Case {
        int y, height;
        bool repaint;
    };
    for (const Case& c : {Case{95, 5, true}, Case{150, 5, false}, Case{120, 0, true}, Case{40, 5, false}}) {
        const int before = h.trailRepaints();
        EXPECT_EQ(h.of_redraw_overlapped(0, 400, c.y, c.height), 1);
        EXPECT_EQ(h.trailRepaints() - before, c.repaint ? 1 : 0) << c.y << "+" << c.height;
    }
    h.ii_orientation = 3;
    EXPECT_EQ(h.of_redraw_overlapped(0, 400, 95, 5), 1);
    h.ii_orientation = -1;
    EXPECT_EQ(h.of_redraw_overlapped(0, 400, 95, 5), -1);
}

TEST_F(SplitBarTest, DragAndDropLaysThePanesOut) {
    uo_pfc_splitbar& v = bar(300, 0, 10, 400);
    v.ii_min_object_size = 50;
    rt::Control& left = pane(0, 0, 300, 400);
    rt::Control& right = pane(310, 0, 500, 400);
    // One side only: the bar does not move.
    v.of_attach(&left, Value(1L));
    drag(v, "mousemove", 320, 50, 1);
    EXPECT_EQ(v.x(), 300);
    drag(v, "lbuttonup", 320, 50, 0);
    EXPECT_EQ(v.of_end_drag(0, 0, 0), -1);
    v.of_attach(&right, Value(2L));
    // A click without a move: no drag, panes unchanged.
    EXPECT_EQ(v.of_end_drag(0, 0, 0), 0);
    // 300 -> 360: the left pane 60 wider, the right one 60 further right and 60 narrower.
    drag(v, "mousemove", 330, 50, 1);
    EXPECT_EQ(v.backColor(), v.il_drag_colour);
    EXPECT_EQ(left.width(), 300);  // nothing moves during the drag
    drag(v, "mousemove", 360, 50, 1);
    drag(v, "lbuttonup", 360, 50, 0);
    EXPECT_EQ(v.x(), 360);
    EXPECT_EQ(v.width(), 10);
    EXPECT_EQ(left.width(), 360);
    EXPECT_EQ(right.x(), 370);
    EXPECT_EQ(right.width(), 440);
    EXPECT_EQ(v.backColor(), v.il_idle_colour);
    EXPECT_EQ(v.ii_drag_origin_x, -32000);
    // Beyond the limit: stopped there; the drop moves the panes by the clamped distance only.
    const int hi = v.of_get_limit(Value(2L));
    ASSERT_EQ(hi, 370 + 440 - 60);
    drag(v, "mousemove", 2000, 50, 1);
    EXPECT_EQ(v.x(), hi);
    drag(v, "lbuttonup", 2000, 50, 0);
    EXPECT_EQ(left.width(), hi);
    EXPECT_EQ(right.width(), 50);
    // The owner moved a pane meanwhile: the next drop starts from its real place.
    right.setY(100);
    drag(v, "mousemove", hi - 100, 50, 1);
    drag(v, "lbuttonup", hi - 100, 50, 0);
    EXPECT_EQ(right.y(), 100);
    EXPECT_EQ(right.width(), 150);
    // The pane after the bar closed: that side has no limit, and the bar does not jump to -1.
    host->removeControl(&right);
    const int before = v.x();
    drag(v, "mousemove", before + 30, 50, 1);
    EXPECT_EQ(v.x(), before + 30);
    drag(v, "lbuttonup", before + 30, 50, 0);
    EXPECT_EQ(left.width(), before + 30);
}

}  // namespace
