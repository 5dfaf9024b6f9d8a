// Shows controls over their window with one key colour transparent: for each registered control a composite
// of its pixels over the window's background is built once (a mask of the key colour, then AND and XOR
// copies), the control is hidden, and the composite is painted at the control's place whenever the owner
// asks. The same object is offered as nvo_transparent.
//
// What a window or control shows, and painting onto a window, go through the front end (rt::Renderer);
// without one a control shows its background colour and nothing is painted.
#pragma once

#include <memory>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/draw/image.h"
#include "runtime/draw/raster_canvas.h"

namespace commonfun {

struct str_tm_item {
    rt::Ref<rt::Control> drawn_control;
    rt::Ref<rt::Window> parent_window;
    std::unique_ptr<rt::draw::RasterCanvas> composite;  // freed by of_release
    int width_px = 0, height_px = 0, x_px = 0, y_px = 0;
};

class nvo_tm : public rt::Object {
public:
    nvo_tm();
    ~nvo_tm() override;

    std::vector<str_tm_item> istr_items;  // index 1 is istr_items[0]

    // 1 registered and painted; 0 registered already; -1 no valid parent window.
    int of_set_transparent(rt::Control* control, long keyColor);
    int of_redraw(int index);  // 1; an index outside 1..count is the script's run-time error
    void of_redraw_all();
    int of_release(int index);

protected:
    explicit nvo_tm(const char* cls);
};

}  // namespace commonfun
