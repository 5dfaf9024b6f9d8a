// The split bar between two groups of controls: dragged with the left mouse button it follows the pointer
// in its drag colour, kept between limits that leave every attached control its minimum size; on release
// the controls before it (left of a vertical bar, above a horizontal one) grow or shrink by the distance it
// travelled and those after it move and shrink or grow by it. Vertical when at least as tall as wide.
//
// Mouse (layout units relative to the bar): "mousemove" raises ue_pointer_move, "lbuttonup" ue_button_up.
// The pointer's place in the bar's parent is the bar's place plus the event's position.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/sys/value.h"

namespace search {

class uo_pfc_splitbar : public rt::UserObject {
public:
    uo_pfc_splitbar();

    std::string is_pointer_vertical = "SizeWE!";
    std::string is_pointer_horizontal = "SizeNS!";
    int ii_before_count = 0;
    std::vector<rt::Ref<rt::Control>> idrg_before;
    std::vector<float> ir_before_x, ir_before_y, ir_before_width, ir_before_height;
    int ii_after_count = 0;
    std::vector<rt::Ref<rt::Control>> idrg_after;
    std::vector<float> ir_after_x, ir_after_y, ir_after_width, ir_after_height;
    int ii_orientation = -1;
    int ii_bar_thickness = -1;
    long il_idle_colour = 0xC8D0D4;   // button face
    long il_drag_colour = 0x808080;
    int ii_min_object_size = 100;
    bool ib_redraw_trail = true;
    bool ib_supported = false;
    int ii_drag_origin_x = -32000, ii_drag_origin_y = -32000;
    rt::Ref<rt::Window> iw_host;
    rt::Ref<rt::UserObject> iuo_host;
    rt::Ref<rt::Tab> itab_host;
    int ii_tolerance = 2;

    int of_set_idle_colour(const rt::Value& colour);
    int of_set_drag_colour(const rt::Value& colour);
    int of_end_drag(unsigned long flags, int x, int y);
    int of_follow_pointer(unsigned long flags, int x, int y);
    int of_attach(rt::Control* control, const rt::Value& side);
    int of_sync_geometry();
    int of_redraw_overlapped(int x, int width, int y, int height);
    int of_get_limit(const rt::Value& side) const;
    int of_set_min_object_size(const rt::Value& size);
    int of_get_min_object_size() const { return ii_min_object_size; }
    long of_get_idle_colour() const { return il_idle_colour; }
    const std::string& of_get_pointer_horizontal() const { return is_pointer_horizontal; }
    const std::string& of_get_pointer_vertical() const { return is_pointer_vertical; }
    int of_set_pointer_horizontal(const rt::Value& name);
    int of_set_pointer_vertical(const rt::Value& name);
    long of_get_drag_colour() const { return il_drag_colour; }
    bool of_is_supported() const { return true; }  // no platform of this system lacks what the bar needs
    int of_detach_all();

    // How often the controls under the old strip were asked to repaint (the trail).
    int trailRepaints() const { return trailRepaints_; }

private:
    bool pointer(int& x, int& y) const;
    int clampAlongAxis(int v) const;
    int pointerX_ = 0, pointerY_ = 0;  // the last pointer place, in the parent's units
    int trailRepaints_ = 0;
};

}  // namespace search
