// The frame-toolbar utility: finds the frame's tool bar (its first child window of class "FNFIXEDBAR90"),
// keeps its state address and handles, makes a square picture for it, passes font settings to it and shows
// or hides its button texts through the tool bar component's functions, looked up at each call.
#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {
class Window;
}

namespace commonfun {

class FixedToolbar;

class uo_toolbarutil : public rt::Object {
public:
    uo_toolbarutil();

    long il_toolbar_object = 0;  // address of the tool bar's state; 0 until attached
    long il_bitmap = 0;          // the square picture made at attachment; 0 until one is made
    long il_toolbar_handle = 0;
    long il_frame_handle = 0;
    std::string is_toolbar_class;
    int ii_bitmap_size = 0;

    void of_set_text_flags();
    bool of_attach_toolbar(rt::Window* frame, int bitmapSize);
    void of_set_toolbar_font(const rt::Value& a, const rt::Value& b, const rt::Value& c);
    void of_show_toolbar_text(bool show);

    // The first child window of `frame` of class `cls` (nullptr when there is none).
    static FixedToolbar* findToolbarWindow(rt::Window& frame, const std::string& cls);
};

}  // namespace commonfun
