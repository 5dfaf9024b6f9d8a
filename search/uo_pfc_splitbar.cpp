/*
 * Lets the user drag a bar between two groups of controls and resizes both groups when the button
 * is released. During the drag only the bar moves, held between limits computed from the attached
 * controls; the release turns the distance from the drag's origin into new sizes and positions.
 * Orientation and thickness are settled in the "constructor" event, and of_attach depends on them.
 * Each side keeps its control references and stored geometry in parallel arrays, and an origin of
 * -32000 means that no drag is under way.
 */
#include "search/uo_pfc_splitbar.h"

#include <cmath>

#include "runtime/core/stacking.h"
#include "runtime/core/window.h"

namespace search {

namespace {

// A control may be destroyed while its entry remains, so loops test both the index and the
// reference before using entry i.
bool holds(const std::vector<rt::Ref<rt::Control>>& v, std::size_t i) { return i < v.size() && v[i].isValid(); }

// The stored geometry of entry i, if the array has that element.
float* at(std::vector<float>& v, std::size_t i) { return i < v.size() ? &v[i] : nullptr; }

// Drops the fraction towards zero: 10.9 gives 10 and -10.9 gives -10.
int whole(float v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

uo_pfc_splitbar::uo_pfc_splitbar() {
    declareClass("uo_pfc_splitbar");
    setWidth(25);
    setHeight(400);
    on("constructor", [this](rt::EventArgs&) {
        ib_supported = of_is_supported();
        setBackColor(il_idle_colour);
        rt::GraphicObject* parent = parentObject();
        // At most one of the three host references is set, by the parent's type; pointer() gives
        // no position unless one of them is valid.
        if (auto* w = dynamic_cast<rt::Window*>(parent)) iw_host = rt::Ref<rt::Window>(w);
        else if (auto* u = dynamic_cast<rt::UserObject*>(parent)) iuo_host = rt::Ref<rt::UserObject>(u);
        else if (auto* t = dynamic_cast<rt::Tab*>(parent)) itab_host = rt::Ref<rt::Tab>(t);
        if (!ib_supported) {
            setEnabled(false);
            hide();
            // The bar's shape decides its direction: at least as high as wide makes it vertical
            // (1, moving along x), otherwise horizontal (2, moving along y). The size must
            // therefore be final before this event, as its smaller side becomes the thickness kept
            // through every drag.
            resize(0, 0);
        } else if (height() >= width()) {
            ii_orientation = 1;
            setPointerName(is_pointer_vertical);
            ii_bar_thickness = width();
        } else {
            ii_orientation = 2;
            setPointerName(is_pointer_horizontal);
            ii_bar_thickness = height();
        }
        return 0L;
    });
    on("ue_pointer_move", [this](rt::EventArgs& a) {
        // The event gives the pointer relative to the bar; adding the bar's position puts it in
        // the parent's coordinates, where the limits are. A bar at 500 with the pointer at 10
        // gives 510.
        pointerX_ = x() + static_cast<int>(a.argLong(1));
        pointerY_ = y() + static_cast<int>(a.argLong(2));
        // Bit 1 of the flags is the left button, so moving over the bar without pressing only
        // records the position.
        if (a.argLong(0) & 1) of_follow_pointer(static_cast<unsigned long>(a.argLong(0)), 0, 0);
        return 0L;
    });
    on("ue_button_up", [this](rt::EventArgs& a) {
        pointerX_ = x() + static_cast<int>(a.argLong(1));
        pointerY_ = y() + static_cast<int>(a.argLong(2));
        of_end_drag(static_cast<unsigned long>(a.argLong(0)), 0, 0);
        return 0L;
    });
    // The platform's messages.
    on("mousemove", [this](rt::EventArgs& a) { return triggerEvent("ue_pointer_move", a), 0L; });
    on("lbuttonup", [this](rt::EventArgs& a) { return triggerEvent("ue_button_up", a), 1L; });
}

// Hands out the position last recorded by the move or button-up event. Without a valid host it
// returns false and leaves px and py unset, so callers must test the answer first.
bool uo_pfc_splitbar::pointer(int& px, int& py) const {
    if (!iuo_host.isValid() && !itab_host.isValid() && !iw_host.isValid()) return false;
    px = pointerX_;
    py = pointerY_;
    return true;
}

// Holds a position between the limits of the bar's axis, sides 1 and 2 for a vertical bar, 3 and 4
// for a horizontal one. With limits 150 and 925, a pointer at 90 gives 150 and one at 980 gives
// 925.
int uo_pfc_splitbar::clampAlongAxis(int v) const {
    const int lo = of_get_limit(rt::Value(ii_orientation == 1 ? 1L : 3L));
    const int hi = of_get_limit(rt::Value(ii_orientation == 1 ? 2L : 4L));
    // A side whose controls are all gone has no limit (its answer -1 is no place): it clamps nothing.
    auto usable = [](const std::vector<rt::Ref<rt::Control>>& list) {
        for (const auto& r : list)
            if (r.isValid()) return true;
        return false;
    };
    if (usable(idrg_before) && v < lo) return lo;
    if (usable(idrg_after) && v > hi) return hi;
    return v;
}

// Refuses null and negative colours with -1 and recolours the bar at once; the drag colour below
// is only stored and shows from the next drag movement.
int uo_pfc_splitbar::of_set_idle_colour(const rt::Value& colour) {
    if (colour.isNull() || colour.toLong() < 0) return -1;
    il_idle_colour = static_cast<long>(colour.toLong());
    setBackColor(il_idle_colour);
    return 1;
}

int uo_pfc_splitbar::of_set_drag_colour(const rt::Value& colour) {
    if (colour.isNull() || colour.toLong() < 0) return -1;
    il_drag_colour = static_cast<long>(colour.toLong());
    return 1;
}

// Sets the least extent an attached control keeps along the axis; limits are computed on each
// call, so it counts from the next clamp.
int uo_pfc_splitbar::of_set_min_object_size(const rt::Value& size) {
    if (size.isNull() || size.toLong() < 0) return -1;
    ii_min_object_size = static_cast<int>(size.toLong());
    return 1;
}

// Refuses null and blank names. The name is kept for either orientation but shown now only if the
// bar is horizontal.
int uo_pfc_splitbar::of_set_pointer_horizontal(const rt::Value& name) {
    if (name.isNull()) return -1;
    const std::string s = name.toString();
    if (s.find_first_not_of(' ') == std::string::npos) return -1;
    is_pointer_horizontal = s;
    if (ii_orientation == 2) setPointerName(s);
    return 1;
}

int uo_pfc_splitbar::of_set_pointer_vertical(const rt::Value& name) {
    if (name.isNull()) return -1;
    const std::string s = name.toString();
    if (s.find_first_not_of(' ') == std::string::npos) return -1;
    is_pointer_vertical = s;
    if (ii_orientation == 1) setPointerName(s);
    return 1;
}

// Adds a control to one side: 1 left, 2 right, 3 above, 4 below. A vertical bar takes only 1 and
// 2, a horizontal one only 3 and 4, and a control already attached on either side is refused. The
// bar keeps a reference and a copy of the geometry as of now.
int uo_pfc_splitbar::of_attach(rt::Control* control, const rt::Value& sideValue) {
    if (ii_orientation < 0 || ii_bar_thickness < 0) return -1;
    if (!rt::isValid(control)) return -1;
    if (sideValue.isNull()) return -1;
    const long side = static_cast<long>(sideValue.toLong());
    if (side < 1 || side > 4) return -1;
    if ((ii_orientation == 2 && side <= 2) || (ii_orientation == 1 && side >= 3)) return -1;
    for (const auto* list : {&idrg_before, &idrg_after})
        for (const auto& r : *list)
            if (r.isValid() && r.get() == control) return -1;
    const bool before = side == 1 || side == 3;
    auto& ctl = before ? idrg_before : idrg_after;
    // These arrays share one index, so every attach must append to all of them.
    ctl.push_back(rt::Ref<rt::Control>(control));
    (before ? ir_before_x : ir_after_x).push_back(static_cast<float>(control->x()));
    (before ? ir_before_y : ir_after_y).push_back(static_cast<float>(control->y()));
    (before ? ir_before_width : ir_after_width).push_back(static_cast<float>(control->width()));
    (before ? ir_before_height : ir_after_height).push_back(static_cast<float>(control->height()));
    (before ? ii_before_count : ii_after_count) = static_cast<int>(ctl.size());
    return 1;
}

// Empties references, geometry and counts together so that the indexes keep matching; the controls
// themselves stay where they are.
int uo_pfc_splitbar::of_detach_all() {
    for (auto* v : {&ir_before_x, &ir_before_y, &ir_before_width, &ir_before_height, &ir_after_x, &ir_after_y,
                    &ir_after_width, &ir_after_height})
        v->clear();
    idrg_before.clear();
    idrg_after.clear();
    ii_before_count = ii_after_count = 0;
    return 1;
}

int uo_pfc_splitbar::of_follow_pointer(unsigned long, int, int) {
    if (ii_orientation < 0 || idrg_before.empty() || idrg_after.empty()) return -1;
    // The first movement of a drag fixes where the bar stood; later ones leave it alone, so the
    // release can measure the whole distance.
    if (ii_drag_origin_x == -32000 || ii_drag_origin_y == -32000) {
        ii_drag_origin_x = x();
        ii_drag_origin_y = y();
    }
    // Taken before the bar moves, as this is the strip that may need repainting.
    const int oldX = x(), oldW = width(), oldY = y(), oldH = height();
    // Over whatever was shown beside it since (a list made later, a report laid out), so it stays in reach.
    rt::bringToTop(*this);
    int px, py;
    if (!pointer(px, py)) return -1;
    setBackColor(il_drag_colour);
    if (ii_orientation == 2) {
        setY(clampAlongAxis(py));
        setHeight(ii_bar_thickness);
    } else {
        setX(clampAlongAxis(px));
        setWidth(ii_bar_thickness);
    }
    // A bar held at its limit does not move however far the pointer goes on, and then nothing is
    // repainted.
    const bool moved = ii_orientation == 2 ? y() != oldY : x() != oldX;
    if (ib_redraw_trail && moved) of_redraw_overlapped(oldX, oldW, oldY, oldH);
    return 1;
}

// Finishes the drag and moves the split. Returns 0 for a release without a preceding drag, -1 when
// a side has no entries or no pointer position is available, and 1 when the controls were resized.
int uo_pfc_splitbar::of_end_drag(unsigned long, int, int) {
    if (ii_orientation < 0 || ii_bar_thickness < 0 || idrg_before.empty() || idrg_after.empty()) return -1;
    rt::bringToTop(*this);
    setBackColor(il_idle_colour);
    if (ii_drag_origin_x == -32000 || ii_drag_origin_y == -32000) return 0;
    int px, py;
    if (!pointer(px, py)) {
        ii_drag_origin_x = ii_drag_origin_y = -32000;
        return -1;
    }
    if (ii_orientation == 2) py = clampAlongAxis(py);
    else px = clampAlongAxis(px);
    // The distance uses the clamped position, so the controls change by exactly as much as the
    // bar. From 500 to 650 dx is 150: a left control 300 wide becomes 450, and a right one at 525
    // with width 475 goes to 675 with width 325, its right edge still at 1000.
    const int dx = px - ii_drag_origin_x, dy = py - ii_drag_origin_y;
    // Must come before the distance is added, or controls resized since they were attached would
    // jump back to their old geometry.
    of_sync_geometry();
    if (ii_orientation == 2) {
        setY(py);
        setHeight(ii_bar_thickness);
        for (std::size_t i = 0; i < idrg_before.size(); ++i) {
            // Destroyed controls are skipped, not removed, so the remaining entries keep their
            // indexes.
            if (!holds(idrg_before, i)) continue;
            ir_before_height[i] += static_cast<float>(dy);
            idrg_before[i]->resize(whole(ir_before_width[i]), whole(ir_before_height[i]));
        }
        for (std::size_t i = 0; i < idrg_after.size(); ++i) {
            if (!holds(idrg_after, i)) continue;
            // Moving the top edge and shrinking by the same amount keeps the bottom edge in place.
            ir_after_y[i] += static_cast<float>(dy);
            ir_after_height[i] -= static_cast<float>(dy);
            idrg_after[i]->move(whole(ir_after_x[i]), whole(ir_after_y[i]));
            idrg_after[i]->resize(whole(ir_after_width[i]), whole(ir_after_height[i]));
        }
    } else {
        setX(px);
        setWidth(ii_bar_thickness);
        for (std::size_t i = 0; i < idrg_before.size(); ++i) {
            if (!holds(idrg_before, i)) continue;
            ir_before_width[i] += static_cast<float>(dx);
            idrg_before[i]->resize(whole(ir_before_width[i]), whole(ir_before_height[i]));
        }
        for (std::size_t i = 0; i < idrg_after.size(); ++i) {
            if (!holds(idrg_after, i)) continue;
            ir_after_x[i] += static_cast<float>(dx);
            ir_after_width[i] -= static_cast<float>(dx);
            idrg_after[i]->move(whole(ir_after_x[i]), whole(ir_after_y[i]));
            idrg_after[i]->resize(whole(ir_after_width[i]), whole(ir_after_height[i]));
        }
    }
    // Clears the origin so that the next movement with the button down starts a new drag.
    ii_drag_origin_x = ii_drag_origin_y = -32000;
    return 1;
}

// Computes how far the bar may go towards one side, or -1 for a bad side or one without live
// controls. With a minimum size of 50, left controls at x 10 and 200 give 250. A right control
// ending at 1000 gives 925 for a bar 25 thick, leaving it 950 to 1000.
int uo_pfc_splitbar::of_get_limit(const rt::Value& sideValue) const {
    if (sideValue.isNull()) return -1;
    const long side = static_cast<long>(sideValue.toLong());
    if (side < 1 || side > 4) return -1;
    const bool before = side == 1 || side == 3, alongX = side <= 2;
    const auto& list = before ? idrg_before : idrg_after;
    long m = before ? -16959 : 16959;
    for (const auto& r : list) {
        if (!r.isValid()) continue;
        const rt::Control& c = *r;
        if (before) {
            const long p = alongX ? c.x() : c.y();
            // The control starting furthest along decides, since it is the first to reach the
            // minimum size; on the other side it is the one ending earliest.
            if (p > m) m = p;
        } else {
            const long e = alongX ? static_cast<long>(c.x()) + c.width() : static_cast<long>(c.y()) + c.height();
            if (e < m) m = e;
        }
    }
    if (m == -16959 || m == 16959) return -1;
    const long r = before ? m + ii_min_object_size : m - (ii_bar_thickness + ii_min_object_size);
    return static_cast<short>(r);
}

// Brings the stored geometry up to date with the controls, value by value.
int uo_pfc_splitbar::of_sync_geometry() {
    auto sync = [this](std::vector<rt::Ref<rt::Control>>& list, std::vector<float>& xs, std::vector<float>& ys,
                       std::vector<float>& ws, std::vector<float>& hs) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!holds(list, i)) continue;
            const rt::Control& c = *list[i];
            const std::pair<std::vector<float>*, int> pairs[] = {{&xs, c.x()}, {&ys, c.y()}, {&ws, c.width()}, {&hs, c.height()}};
            for (const auto& [stored, actual] : pairs) {
                float* s = at(*stored, i);
                if (!s) continue;
                // Differences within the tolerance keep the stored value, so small roundings by a
                // control do not add up over many drags. With a tolerance of 3, a stored 300
                // survives an actual 298 but gives way to 400.
                if (std::fabs(*s - static_cast<float>(actual)) > static_cast<float>(ii_tolerance)) *s = static_cast<float>(actual);
            }
        }
    };
    sync(idrg_before, ir_before_x, ir_before_y, ir_before_width, ir_before_height);
    sync(idrg_after, ir_after_x, ir_after_y, ir_after_width, ir_after_height);
    return 1;
}

// Repaints the attached controls that the bar's former strip covered; the position and size passed
// in are those from before the move.
int uo_pfc_splitbar::of_redraw_overlapped(int x, int width, int y, int height) {
    if (ii_orientation < 0 || ii_bar_thickness < 0) return -1;
    if (ii_orientation != 1 && ii_orientation != 2) return 1;
    const bool vertical = ii_orientation == 1;
    const long a = vertical ? x : y, b = vertical ? width : height;
    auto visit = [&](std::vector<rt::Ref<rt::Control>>& list, const int& count) {
        for (int i = 1; i <= count; ++i) {
            if (!holds(list, static_cast<std::size_t>(i - 1))) continue;
            rt::Control& c = *list[i - 1];
            const long P = vertical ? c.x() : c.y(), S = vertical ? c.width() : c.height();
            // Only the bar's axis is compared, and touching counts at the control's near edge
            // only. For a strip from 500 to 525, a control starting at 525 is repainted, but one
            // ending at 500 is not.
            if ((a >= P || a + b >= P) && a < P + S) {
                c.setRedraw(true);
                c.changed("Redraw");  // repaint, also when drawing was on already
                ++trailRepaints_;
            }
        }
    };
    visit(idrg_before, ii_before_count);
    visit(idrg_after, ii_after_count);
    return 1;
}

}  // namespace search
