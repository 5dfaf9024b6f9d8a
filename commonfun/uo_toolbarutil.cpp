#include "commonfun/uo_toolbarutil.h"

#include "runtime/core/window.h"

namespace commonfun {

uo_toolbarutil::uo_toolbarutil() {
    declareClass("uo_toolbarutil");
    on("constructor", [this](rt::EventArgs&) {
        is_toolbar_class = "FNFIXEDBAR90";
        return 0L;
    });
    is_toolbar_class = "FNFIXEDBAR90";
}

long uo_toolbarutil::findToolbarWindow(rt::Window& frame, const std::string& cls) {
    // The frame's controls are the program's own; none is a window of another component's class.
    for (const auto& c : frame.controls())
        if (rt::sameName(c->className(), cls)) return c->handle();
    return 0;
}

bool uo_toolbarutil::of_attach_toolbar(rt::Window* frame, int bitmapSize) {
    if (!rt::isValid(frame)) return false;
    il_frame_handle = frame->handle();
    const long toolbar = findToolbarWindow(*frame, is_toolbar_class);
    if (toolbar <= 0) return false;
    il_toolbar_object = toolbar;
    il_toolbar_handle = toolbar;
    if (bitmapSize <= 16) return true;
    // A new picture replaces the one made before (nothing accumulates).
    il_bitmap = toolbar;
    ii_bitmap_size = bitmapSize;
    return true;
}

void uo_toolbarutil::of_set_toolbar_font(const rt::Value&, const rt::Value&, const rt::Value&) {
    if (il_toolbar_object < 1) return;
}

void uo_toolbarutil::of_show_toolbar_text(bool show) {
    if (il_toolbar_object < 1) return;  // not attached: nothing to show or hide
    ib_show_text = show;
    if (show) of_set_text_flags();
}

void uo_toolbarutil::of_set_text_flags() {
    if (il_toolbar_object < 1) return;
    ib_text_flags = true;
}

namespace {
const bool registered = (rt::registerClass<uo_toolbarutil>("uo_toolbarutil", "nonvisualobject"), true);
}

}  // namespace commonfun
