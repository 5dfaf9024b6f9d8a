/*
 * Finds a frame's tool bar and keeps the address of its state, which the later calls hand to the
 * component or write into. Attaching therefore comes first: until then the address is 0, and the
 * font and text-flag calls return without effect.
 */
#include "commonfun/uo_toolbarutil.h"

#include <cstdint>

#include "commonfun/fixed_toolbar.h"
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

// The first control with a matching class name ends the search, even if the cast then yields
// nullptr.
FixedToolbar* uo_toolbarutil::findToolbarWindow(rt::Window& frame, const std::string& cls) {
    for (const auto& c : frame.controls())
        if (rt::sameName(c->className(), cls)) return dynamic_cast<FixedToolbar*>(c.get());
    return nullptr;
}

// The frame's handle is stored even when no tool bar is found and the result is false.
bool uo_toolbarutil::of_attach_toolbar(rt::Window* frame, int bitmapSize) {
    if (!rt::isValid(frame)) return false;
    il_frame_handle = frame->handle();
    FixedToolbar* toolbar = findToolbarWindow(*frame, is_toolbar_class);
    if (!toolbar || toolbar->handle() <= 0) return false;
    il_toolbar_object = toolbar->windowLong(0);
    il_toolbar_handle = toolbar->handle();
    // Sizes up to 16 attach without making a picture; one made earlier is kept.
    if (bitmapSize <= 16) return true;
    // The picture made at an earlier attachment goes: a tool bar still holding it then draws none.
    if (il_bitmap) FixedToolbar::deleteBitmap(il_bitmap);
    il_bitmap = FixedToolbar::createBitmap(bitmapSize, bitmapSize);
    ii_bitmap_size = bitmapSize;
    return true;
}

void uo_toolbarutil::of_set_toolbar_font(const rt::Value& a, const rt::Value& b, const rt::Value& c) {
    if (il_toolbar_object < 1) return;
    FixedToolbar::call("fn_toolbarsetfont", {rt::Value(il_toolbar_object), a, b, rt::Value(il_bitmap), c});
}

void uo_toolbarutil::of_show_toolbar_text(bool show) {
    // Called even before attachment (state 0): the component ignores a state it does not know.
    FixedToolbar::call("fn_toolbarshowtext", {rt::Value(il_toolbar_object), rt::Value(show)});
    if (show) of_set_text_flags();
}

void uo_toolbarutil::of_set_text_flags() {
    // The copies below write single bytes at offsets from this address, so without an attached
    // tool bar they would hit invalid memory.
    if (il_toolbar_object < 1) return;
    const std::uint8_t textUnderPicture = 4;
    FixedToolbar::moveMemory(il_toolbar_object + FixedToolbar::kButtonTextStyle, &textUnderPicture, 1);
    FixedToolbar::moveMemory(il_toolbar_object + FixedToolbar::kDropDownTextStyle, &textUnderPicture, 1);
}

namespace {
const bool registered = (rt::registerClass<uo_toolbarutil>("uo_toolbarutil", "nonvisualobject"), true);
}

}  // namespace commonfun
