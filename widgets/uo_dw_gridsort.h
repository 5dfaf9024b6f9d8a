// A grid that sorts by a click on a column header: the press sinks the header text, the release over the
// same header sorts by its column (ascending first, then alternating while the same column is clicked),
// raises the header again and puts one blue triangle marker at the left of the sorted header.
//
// Header texts are named <column>_t; the marker <column>_t_lag. Mouse events: "ue_lbuttondown" and
// "ue_lbuttonup" with [flags, x, y], the pointer in pixels of the grid's client area (the front end raises
// them with every left press and release; while the grid holds the capture the release comes here
// wherever it happens).
#pragma once

#include <string>

#include "runtime/dw/controls.h"

namespace widgets {

class uo_dw_gridsort : public rt::dw::DataWindow {
public:
    uo_dw_gridsort();

    std::string is_sorted_column;
    std::string is_pressed_column;
    std::string is_marker_name;
    std::string is_sort_direction;
    std::string is_button_down;

    // SetCapture / ReleaseCapture on this control.
    bool hasCapture() const { return capture_; }

    // The pointer the mouse events reported last, and the grid's answers for it.
    std::string getBandAtPointer();
    std::string getObjectAtPointer();

private:
    void notePointer(const rt::EventArgs& a);
    long press();
    long release();

    bool capture_ = false;
    int pointerX_ = -1, pointerY_ = -1;
};

}  // namespace widgets
