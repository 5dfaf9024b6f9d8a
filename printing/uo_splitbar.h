// The layout tool's split bar between its column chooser and its report: dragged with the left mouse button
// it follows the pointer between limits that leave each registered control its minimum room; on release
// the controls left of it (above it) grow or shrink by the distance it travelled and those right of it
// (below it) move and shrink or grow by it. The drag itself is the grid split bar's; this bar registers a
// control given without a side on its right (lower) side.
#pragma once

#include <string>

#include "runtime/sys/value.h"
#include "search/uo_pfc_splitbar.h"

namespace printing {

class uo_splitbar : public search::uo_pfc_splitbar {
public:
    uo_splitbar();

    // side: 1 left, 2 right (vertical bar), 3 above, 4 below (horizontal bar), 0 the second side.
    int of_register_control(rt::Control* control, const rt::Value& side);
    int of_drag_move(unsigned long flags, int x, int y) { return of_follow_pointer(flags, x, y); }
    int of_sync_saved_geometry() { return of_sync_geometry(); }
    int of_repaint_strip(int x, int width, int y, int height) { return of_redraw_overlapped(x, width, y, height); }
    int of_set_min_size(const rt::Value& size) { return of_set_min_object_size(size); }
    int of_get_min_size() const { return of_get_min_object_size(); }
    int of_set_idle_color(const rt::Value& c) { return of_set_idle_colour(c); }
    int of_set_drag_color(const rt::Value& c) { return of_set_drag_colour(c); }
    long of_get_idle_color() const { return of_get_idle_colour(); }
    long of_get_drag_color() const { return of_get_drag_colour(); }
    int of_set_cursor_vertical(const rt::Value& name) { return of_set_pointer_vertical(name); }
    int of_set_cursor_horizontal(const rt::Value& name) { return of_set_pointer_horizontal(name); }
    const std::string& of_get_cursor_vertical() const { return of_get_pointer_vertical(); }
    const std::string& of_get_cursor_horizontal() const { return of_get_pointer_horizontal(); }
};

}  // namespace printing
