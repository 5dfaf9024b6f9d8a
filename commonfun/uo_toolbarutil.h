// The frame-toolbar utility: finds the toolbar window of class "FNFIXEDBAR90" among the frame's own child
// windows, prepares a square picture for it, passes font settings to it and shows or hides its button
// texts. The program's frame draws its toolbar from its own controls and has no such window, so attaching
// answers false and the font and text calls then change nothing.
#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {
class Window;
}

namespace commonfun {

class uo_toolbarutil : public rt::Object {
public:
    uo_toolbarutil();

    long il_toolbar_object = 0;  // the found toolbar's state; 0 until attached
    long il_bitmap = 0;
    long il_toolbar_handle = 0;
    long il_frame_handle = 0;
    std::string is_toolbar_class;
    int ii_bitmap_size = 0;
    // The toolbar's settings as the utility last passed them (the toolbar keeps them in named fields).
    bool ib_show_text = false;
    bool ib_text_flags = false;

    void of_set_text_flags();
    bool of_attach_toolbar(rt::Window* frame, int bitmapSize);
    void of_set_toolbar_font(const rt::Value& a, const rt::Value& b, const rt::Value& c);
    void of_show_toolbar_text(bool show);

    // The first child window of `frame` of the toolbar class: 0 when there is none (always, here).
    static long findToolbarWindow(rt::Window& frame, const std::string& cls);
};

}  // namespace commonfun
