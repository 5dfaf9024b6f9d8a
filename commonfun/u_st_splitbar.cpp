/*
 * Implements a bar the user drags to resize the controls on both sides of it. construct takes the
 * orientation from the bar's shape and the owner from its parent; of_add_control then files
 * controls, with their geometry, in a left/top or a right/bottom list. During a drag only the bar
 * moves, within limits taken from those controls; when the button is released, of_end_drag applies
 * the whole distance to both lists. The recorded geometry is held in vectors parallel to the
 * lists, so their lengths and order must stay equal.
 */
#include "commonfun/u_st_splitbar.h"

#include <cmath>

#include "runtime/core/stacking.h"
#include "runtime/core/system.h"
#include "runtime/core/window.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

// Stands in the drag start fields while no drag is under way.
constexpr int kNoDrag = -32000;
// Start values of the search in of_get_limit; finding one unchanged at the end means no control
// set a limit.
constexpr int kLow = -16959;
constexpr int kHigh = 16959;

// Recorded reals are applied truncated toward zero (100.7 -> 100, -0.5 -> 0).
int T(float r) { return static_cast<int>(std::trunc(r)); }

// Entries whose control is gone stay in the lists, which keeps the indexes matched to the recorded
// geometry; the loops skip them with this test.
bool holds(const rt::Ref<rt::GraphicObject>& r) { return r.isValid(); }

}  // namespace

u_st_splitbar::u_st_splitbar() {
    declareClass("u_st_splitbar");
    on("constructor", [this](rt::EventArgs&) {
        construct(of_is_supported());
        return 0L;
    });
    // The arguments are the button flags, then x and y relative to the bar; ue_mouse_move adds the
    // bar's own position.
    on("ue_mousemove", [this](rt::EventArgs& a) {
        return ue_mouse_move(static_cast<unsigned long>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                             static_cast<int>(a.argLong(2)));
    });
    on("ue_lbuttonup", [this](rt::EventArgs& a) {
        return ue_mouse_up(static_cast<unsigned long>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                           static_cast<int>(a.argLong(2)));
    });
}

bool u_st_splitbar::of_is_supported() const {
    // Every platform the program runs on offers the bar.
    return true;
}

void u_st_splitbar::construct(bool supported) {
    ib_supported = supported;
    setBackColor(il_bar_color);
    rt::GraphicObject* parent = parentObject();
    // With a parent of none of these kinds no owner is set, and pointer() then fails, so the bar
    // cannot be dragged.
    if (auto* w = dynamic_cast<rt::Window*>(parent)) {
        iw_owner_window = w;
    } else if (dynamic_cast<rt::TabPage*>(parent) || dynamic_cast<rt::Tab*>(parent)) {
        itab_owner = parent;
    } else if (auto* uo = dynamic_cast<rt::UserObject*>(parent)) {
        iuo_owner = uo;
    }
    if (!ib_supported) {
        setEnabled(false);
        setVisible(false);
        resize(0, 0);
        // Leaves before orientation and bar size are set from the shape.
        return;
    }
    // The longer side gives the orientation, and a square counts as vertical. A bar 20 wide and
    // 400 high gets orientation 1, moves along x and has bar size 20.
    if (height() >= width()) {
        ii_orientation = 1;
        setPointerName(is_vertical_pointer);
        ii_bar_size = width();
    } else {
        ii_orientation = 2;
        setPointerName(is_horizontal_pointer);
        ii_bar_size = height();
    }
}

// ---- registration and settings ----

int u_st_splitbar::of_add_control(rt::GraphicObject* control, int position) {
    // Needs the orientation and thickness that construct sets, so controls are added after it has
    // run.
    if (ii_orientation < 0 || ii_bar_size < 0) return -1;
    if (!control || !control->isValid()) return -1;
    if (position < 0 || position > 4) return -1;
    // Positions 1 and 2 lie left and right of a vertical bar, 3 and 4 above and below a horizontal
    // one.
    if (ii_orientation == 2 && (position == 1 || position == 2)) return -1;
    if (ii_orientation == 1 && (position == 3 || position == 4)) return -1;
    // A control may stand in one list only and only once; otherwise one drag would resize it
    // twice.
    for (const auto* side : {&iwo_lefttop, &iwo_rightbottom})
        for (const auto& r : *side)
            if (holds(r) && r.get() == control) return -1;
    const bool leftTop = position == 1 || position == 3;
    auto& list = leftTop ? iwo_lefttop : iwo_rightbottom;
    // The control and its four measures are appended together, so that index i means the same
    // control in all five vectors.
    list.emplace_back(control);
    (leftTop ? ii_lefttop_count : ii_rightbottom_count) = static_cast<int>(list.size());
    (leftTop ? ir_lefttop_x : ir_rightbottom_x).push_back(static_cast<float>(control->x()));
    (leftTop ? ir_lefttop_y : ir_rightbottom_y).push_back(static_cast<float>(control->y()));
    (leftTop ? ir_lefttop_width : ir_rightbottom_width).push_back(static_cast<float>(control->width()));
    (leftTop ? ir_lefttop_height : ir_rightbottom_height).push_back(static_cast<float>(control->height()));
    return 1;
}

int u_st_splitbar::of_clear_controls() {
    ii_lefttop_count = 0;
    iwo_lefttop.clear();
    ir_lefttop_x.clear();
    ir_lefttop_y.clear();
    ir_lefttop_width.clear();
    ir_lefttop_height.clear();
    ii_rightbottom_count = 0;
    iwo_rightbottom.clear();
    ir_rightbottom_x.clear();
    ir_rightbottom_y.clear();
    ir_rightbottom_width.clear();
    ir_rightbottom_height.clear();
    return 1;
}

int u_st_splitbar::of_set_bar_color(long color) {
    if (color < 0) return -1;
    il_bar_color = color;
    setBackColor(color);
    return 1;
}

int u_st_splitbar::of_set_drag_color(long color) {
    if (color < 0) return -1;
    // Takes effect with the next of_drag, which colours the bar.
    il_drag_color = color;
    return 1;
}

int u_st_splitbar::of_set_vertical_pointer(const std::string& pointer) {
    if (rt::trim(pointer).empty()) return -1;
    // Kept whatever the orientation, so a name set before construct is the one it applies.
    is_vertical_pointer = pointer;
    if (ii_orientation == 1) setPointerName(pointer);
    return 1;
}

int u_st_splitbar::of_set_horizontal_pointer(const std::string& pointer) {
    if (rt::trim(pointer).empty()) return -1;
    is_horizontal_pointer = pointer;
    if (ii_orientation == 2) setPointerName(pointer);
    return 1;
}

int u_st_splitbar::of_set_min_size(int size) {
    if (size < 0) return -1;
    ii_min_size = size;
    return 1;
}

void u_st_splitbar::of_refresh_geometry() {
    auto refresh = [this](std::vector<rt::Ref<rt::GraphicObject>>& list, std::vector<float>& xs,
                          std::vector<float>& ys, std::vector<float>& ws, std::vector<float>& hs) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!holds(list[i])) continue;
            rt::GraphicObject& c = *list[i];
            const int now[4] = {c.x(), c.y(), c.width(), c.height()};
            float* rec[4] = {&xs[i], &ys[i], &ws[i], &hs[i]};
            // The record gives way only when the control has really been moved or resized since.
            // With a tolerance of 3, a recorded width of 500 stays for an actual 502 but becomes
            // 510 for an actual 510.
            for (int k = 0; k < 4; ++k)
                if (std::fabs(*rec[k] - static_cast<float>(now[k])) > static_cast<float>(ii_tolerance))
                    *rec[k] = static_cast<float>(now[k]);
        }
    };
    refresh(iwo_lefttop, ir_lefttop_x, ir_lefttop_y, ir_lefttop_width, ir_lefttop_height);
    refresh(iwo_rightbottom, ir_rightbottom_x, ir_rightbottom_y, ir_rightbottom_width, ir_rightbottom_height);
}

// ---- dragging ----

int u_st_splitbar::of_get_limit(int side) const {
    // Sides 1 to 4 are left, right, top and bottom. A low side looks for the greatest start among
    // its controls, a high side for the smallest far edge, so the tightest control sets the limit.
    if (side < 1 || side > 4) return -1;
    const bool low = side == 1 || side == 3;
    const bool across = side == 1 || side == 2;  // along X
    int e = low ? kLow : kHigh;
    for (const auto& r : low ? iwo_lefttop : iwo_rightbottom) {
        if (!holds(r)) continue;
        const int pos = across ? r->x() : r->y();
        const int extent = across ? r->width() : r->height();
        if (low && pos > e) e = pos;
        if (!low && pos + extent < e) e = pos + extent;
    }
    if (e == kLow || e == kHigh) return -1;
    // Limits are positions of the bar's left or top edge. With minimum size 50, a left control
    // starting at x = 100 gives 150; a right control ending at 1000 with a bar of 20 gives 930,
    // which leaves 50 beyond the bar.
    return low ? e + ii_min_size : e - (ii_bar_size + ii_min_size);
}

bool u_st_splitbar::pointer(int& x, int& y) const {
    // For these owners the position comes from the fields the mouse handlers fill, so those must
    // be set before a drag step.
    if (iuo_owner.isValid() || itab_owner.isValid()) {
        x = pointerX_;
        y = pointerY_;
        return true;
    }
    if (iw_owner_window.isValid()) {
        x = iw_owner_window->pointerX();
        y = iw_owner_window->pointerY();
        return true;
    }
    return false;
}

void u_st_splitbar::clamp(int& x, int& y) const {
    // Only the coordinate along which the bar moves is limited.
    int* p = ii_orientation == 2 ? &y : ii_orientation == 1 ? &x : nullptr;
    if (!p) return;
    const int lowSide = ii_orientation == 2 ? 3 : 1;
    // The high side's number follows the low side's. The low limit is tested first, so it wins
    // should the two cross.
    const int low = of_get_limit(lowSide), high = of_get_limit(lowSide + 1);
    // A side no control limits (its controls are gone) sets no bound: -1 is no coordinate.
    if (low != -1 && *p < low) {
        *p = low;
    } else if (high != -1 && *p > high) {
        *p = high;
    }
}

// One step of a drag: moves the bar and leaves the controls alone until of_end_drag. The arguments
// are not used; the position comes from pointer().
int u_st_splitbar::of_drag(unsigned long, int, int) {
    if (ii_orientation < 0) return -1;
    if (iwo_lefttop.empty() || iwo_rightbottom.empty()) return -1;
    // Over the controls it passes while it is dragged.
    rt::bringToTop(*this);
    // Recorded on the first step only, as each step changes the bar's position and the end of the
    // drag needs the whole distance.
    if (ii_drag_start_x == kNoDrag || ii_drag_start_y == kNoDrag) {
        ii_drag_start_x = x();
        ii_drag_start_y = y();
    }
    // Taken before the move, because the repaint needs the strip the bar is leaving.
    const int oldX = x(), oldW = width(), oldY = y(), oldH = height();
    int px = 0, py = 0;
    if (!pointer(px, py)) return -1;
    clamp(px, py);
    setBackColor(il_drag_color);
    if (ii_orientation == 2) {
        setY(py);
        setHeight(ii_bar_size);
        if (ib_repaint_uncovered && y() != oldY) of_repaint_uncovered(oldX, oldW, oldY, oldH);
    } else if (ii_orientation == 1) {
        setX(px);
        setWidth(ii_bar_size);
        if (ib_repaint_uncovered && x() != oldX) of_repaint_uncovered(oldX, oldW, oldY, oldH);
    }
    return 1;
}

int u_st_splitbar::of_repaint_uncovered(int bx, int bwidth, int by, int bheight) {
    if (ii_orientation < 0 || ii_bar_size < 0) return -1;
    const bool vertical = ii_orientation == 1;
    if (!vertical && ii_orientation != 2) return 1;
    const int a = vertical ? bx : by, len = vertical ? bwidth : bheight;
    auto walk = [&](std::vector<rt::Ref<rt::GraphicObject>>& list, int count) {
        for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
            if (!holds(list[i])) continue;
            rt::GraphicObject& c = *list[i];
            const int Q = vertical ? c.x() : c.y(), R = vertical ? c.width() : c.height();
            // True when the strip meets the control along the moving axis. For a strip at 200 of
            // width 20, a control starting at 220 still counts, while one ending at 200 does not.
            if ((a >= Q || a + len >= Q) && a < Q + R)
                if (auto* ctl = dynamic_cast<rt::Control*>(&c)) rt::setRedraw(*ctl, true);
        }
    };
    walk(iwo_lefttop, ii_lefttop_count);
    walk(iwo_rightbottom, ii_rightbottom_count);
    return 1;
}

int u_st_splitbar::of_end_drag(unsigned long, int, int) {
    if (ii_orientation < 0 || ii_bar_size < 0) return -1;
    if (iwo_lefttop.empty() || iwo_rightbottom.empty()) return -1;
    rt::bringToTop(*this);
    setBackColor(il_bar_color);
    // A release with no drag before it only restores the colour and order and leaves the controls
    // as they are.
    if (ii_drag_start_x == kNoDrag || ii_drag_start_y == kNoDrag) return 0;
    int px = 0, py = 0;
    if (!pointer(px, py)) {
        ii_drag_start_x = ii_drag_start_y = kNoDrag;
        return -1;
    }
    // The same limits as in of_drag, so the distance below agrees with where the bar comes to
    // rest.
    clamp(px, py);
    const float dx = static_cast<float>(px - ii_drag_start_x);
    const float dy = static_cast<float>(py - ii_drag_start_y);
    // Must come before the distance is added, or changes made to the controls since the last drag
    // would be lost.
    of_refresh_geometry();
    if (ii_orientation == 2) {
        setY(py);
        setHeight(ii_bar_size);
        for (std::size_t i = 0; i < iwo_lefttop.size(); ++i) {
            if (!holds(iwo_lefttop[i])) continue;
            ir_lefttop_height[i] += dy;
            iwo_lefttop[i]->resize(T(ir_lefttop_width[i]), T(ir_lefttop_height[i]));
        }
        for (std::size_t i = 0; i < iwo_rightbottom.size(); ++i) {
            if (!holds(iwo_rightbottom[i])) continue;
            // Start and size change by opposite amounts, so the bottom edge stays put.
            ir_rightbottom_y[i] += dy;
            ir_rightbottom_height[i] -= dy;
            iwo_rightbottom[i]->move(T(ir_rightbottom_x[i]), T(ir_rightbottom_y[i]));
            iwo_rightbottom[i]->resize(T(ir_rightbottom_width[i]), T(ir_rightbottom_height[i]));
        }
    } else if (ii_orientation == 1) {
        setX(px);
        setWidth(ii_bar_size);
        for (std::size_t i = 0; i < iwo_lefttop.size(); ++i) {
            if (!holds(iwo_lefttop[i])) continue;
            ir_lefttop_width[i] += dx;
            iwo_lefttop[i]->resize(T(ir_lefttop_width[i]), T(ir_lefttop_height[i]));
        }
        for (std::size_t i = 0; i < iwo_rightbottom.size(); ++i) {
            if (!holds(iwo_rightbottom[i])) continue;
            // The right edge stays put. For a bar dragged from 300 to 340, dx is 40: a left
            // control grows from 300 to 340 wide, and a right one at 320 with width 480 goes to
            // 360 with width 440, still ending at 800.
            ir_rightbottom_x[i] += dx;
            ir_rightbottom_width[i] -= dx;
            iwo_rightbottom[i]->move(T(ir_rightbottom_x[i]), T(ir_rightbottom_y[i]));
            iwo_rightbottom[i]->resize(T(ir_rightbottom_width[i]), T(ir_rightbottom_height[i]));
        }
    }
    // Clears the start, so the next drag measures from the bar's new place.
    ii_drag_start_x = ii_drag_start_y = kNoDrag;
    return 1;
}

// ---- the mouse ----

long u_st_splitbar::ue_mouse_move(unsigned long flags, int mx, int my) {
    // The pointer in the parent's coordinates, where the drag reads it.
    pointerX_ = x() + mx;
    pointerY_ = y() + my;
    // pointer() asks the window when the window is the owner, so it has to know the position
    // before of_drag runs.
    if (iw_owner_window.isValid()) iw_owner_window->setPointerPosition(pointerX_, pointerY_);
    // Either the left-button bit of the flags or the key state counts as dragging.
    if ((flags & 1) || rt::keyDown(1)) of_drag(flags, mx, my);
    return 0;
}

long u_st_splitbar::ue_mouse_up(unsigned long flags, int mx, int my) {
    pointerX_ = x() + mx;
    pointerY_ = y() + my;
    if (iw_owner_window.isValid()) iw_owner_window->setPointerPosition(pointerX_, pointerY_);
    // Runs after the position is stored, since the final place of the bar is read from there.
    of_end_drag(flags, mx, my);
    return 0;
}

void registerSplitBar() { rt::registerClass<u_st_splitbar>("u_st_splitbar", "userobject"); }

namespace {
const bool registered = (registerSplitBar(), true);
}

}  // namespace commonfun
