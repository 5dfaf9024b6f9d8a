// The window ancestor whose controls follow its size: at open it centres itself on the screen and writes,
// into every control's tag text, where the control sits as fractions of the client area ("x/y/w/h", three
// decimals; a line's begin and end points); each resize puts the controls back at those fractions of the
// new size. Check boxes and radio buttons keep their size; drop-down lists and static texts their height.
// Containers move as one control. A descendant's open runs after the ancestor's capture.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace card {

class w_autosize_other : public rt::Window {
public:
    w_autosize_other();

    // 1 when moved, -1 when the screen size cannot be read.
    int of_center_on_screen();
    // The layout capture (the user event "ue_position"); skipped for a client area below 1 unit.
    void ue_position();
    // Cuts a layout text into its four parts; false (parts untouched) unless it holds exactly four numbers.
    static bool of_split_layout_text(const std::string& text, float parts[4]);
    int of_default_hook() { return 1; }

    // The kind code a control is handled as (0: left alone).
    static int kindOf(const rt::Control& c);
};

}  // namespace card
