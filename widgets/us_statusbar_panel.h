// The panel record of the frame's status bar (toolbar/uo_pfc_statusbar.h): what a window hands the bar in
// EventArgs::extra to add its panels. Here, below every window that fills a status bar, so that a window
// needs only the record, not the library of the bar it places by class name.
#pragma once

#include <string>

#include "runtime/sys/decimal.h"

namespace widgets {

struct us_font_statusbar {
    std::string face_name;
    int alignment = 0;  // 0 left, 1 right, 2 centre
    int size = 0;       // points
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    long text_color = 0;
    long back_color = 0;
};

struct us_statusbar_panel {
    std::string text;
    int width_type = 0;          // 0: width in pixels; otherwise a share of the bar's usable width
    rt::Decimal width;
    int picture_space = 0;       // pixels
    bool has_picture = false;
    std::string picture_name;
    us_font_statusbar font;
    std::string pointer;
};

}  // namespace widgets
