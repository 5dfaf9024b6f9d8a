// The split bar: a thin bar placed between controls that the user drags with the left mouse button. A
// tall bar is vertical and moves sideways, a wide one horizontal and moves up and down. While it is
// dragged only the bar follows the pointer, in its drag colour, between the limits that keep every
// registered control at least the minimum size; when the button is released the controls registered on
// its left (top) side grow or shrink at the edge next to the bar and those on its right (bottom) side move
// with it by the same amount. Geometry is kept in single-precision reals between drops so repeated drags
// do not drift.
//
// Results: 1 done, -1 refused (and nothing changed); the drop answers 0 when no drag is in progress.
// Sides and positions: 1 left, 2 right, 3 top, 4 bottom (0 is taken as the right/bottom side).
//
// Mouse events from the front end ("ue_mousemove", "ue_lbuttonup" [flags, x, y], positions relative to the
// bar) reach `ue_mouse_move` and `ue_mouse_up`; the pointer position they carry is recorded in the parent's
// coordinates, where the drag reads it.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace commonfun {

class u_st_splitbar : public rt::UserObject {
public:
    u_st_splitbar();

    std::string is_vertical_pointer = "SizeWE!";
    std::string is_horizontal_pointer = "SizeNS!";
    int ii_lefttop_count = 0;
    std::vector<rt::Ref<rt::GraphicObject>> iwo_lefttop;
    std::vector<float> ir_lefttop_x, ir_lefttop_y, ir_lefttop_width, ir_lefttop_height;
    int ii_rightbottom_count = 0;
    std::vector<rt::Ref<rt::GraphicObject>> iwo_rightbottom;
    std::vector<float> ir_rightbottom_x, ir_rightbottom_y, ir_rightbottom_width, ir_rightbottom_height;
    int ii_orientation = -1;  // 1 vertical, 2 horizontal; negative until the bar is constructed
    int ii_bar_size = -1;
    long il_bar_color = rt::rgb(212, 208, 200);
    long il_drag_color = rt::rgb(128, 128, 128);
    int ii_min_size = 0;
    bool ib_repaint_uncovered = true;
    bool ib_supported = false;
    int ii_drag_start_x = -32000;
    int ii_drag_start_y = -32000;
    rt::Ref<rt::Window> iw_owner_window;
    rt::Ref<rt::UserObject> iuo_owner;
    rt::Ref<rt::GraphicObject> itab_owner;
    int ii_tolerance = 1;

    // The front end's mouse, relative to the bar.
    long ue_mouse_move(unsigned long flags, int x, int y);
    long ue_mouse_up(unsigned long flags, int x, int y);

    long of_get_bar_color() const { return il_bar_color; }
    long of_get_drag_color() const { return il_drag_color; }
    int of_get_limit(int side) const;
    std::string of_get_horizontal_pointer() const { return is_horizontal_pointer; }
    int of_get_min_size() const { return ii_min_size; }
    std::string of_get_vertical_pointer() const { return is_vertical_pointer; }
    bool of_is_supported() const;
    int of_end_drag(unsigned long flags, int x, int y);
    int of_drag(unsigned long flags, int x, int y);
    int of_repaint_uncovered(int x, int width, int y, int height);
    int of_add_control(rt::GraphicObject* control, int position);
    int of_clear_controls();
    int of_set_bar_color(long color);
    int of_set_drag_color(long color);
    int of_set_horizontal_pointer(const std::string& pointer);
    int of_set_min_size(int size);
    int of_set_vertical_pointer(const std::string& pointer);
    void of_refresh_geometry();

    // The construction step: orientation and thickness from the bar's shape, the parent by its kind. The
    // runtime raises it as "constructor" once the bar is placed; `supported` stands for the environment
    // check (tests of an unsupported environment pass false).
    void construct(bool supported);

private:
    // The pointer in the parent's coordinates; false when no parent was recorded.
    bool pointer(int& x, int& y) const;
    void clamp(int& x, int& y) const;
    bool recorded_ = false;
    int pointerX_ = 0, pointerY_ = 0;  // the last pointer position, for parents other than windows
};

void registerSplitBar();

}  // namespace commonfun
