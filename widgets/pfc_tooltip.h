// The lighter tooltip object of the grid-drawn button: its tip window (the program's tooltip control, a plain
// rectangle) is made at once; tools are numbered from 1 (0 stays "no tip"), each covering its control's whole
// area with a text of at most 80 bytes and the flags the caller gives (without 0x10 the tip shows only for the
// mouse moves the holder relays). No tool is removed before the object goes. The front end shows `shown()`.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commonfun/tooltip_control.h"
#include "runtime/core/controls.h"

namespace widgets {

class pfc_tooltip : public rt::NonVisualObject {
public:
    pfc_tooltip();
    ~pfc_tooltip() override;

    long tip_window = 0;
    long il_next_tool_id = 1;

    struct Tool {
        long id = 0;
        rt::Ref<rt::Control> control;
        std::string text;
        int flags = 0;
        int width = 0, height = 0;  // pixels
    };
    struct Shown {
        bool visible = false;
        std::string text;
        rt::Ref<rt::Control> control;
    };

    // The new tool's number; -1 (the number used up all the same) with the message "Cannot register object in
    // the toolwindow control!" when the control cannot be a tool.
    int of_add_tool(rt::Control* control, const std::string& text, int flags);
    // The mouse move being handled (the message object's long parameter, client pixels) goes to the tip window.
    void of_relay_mouse_move(rt::Control* control);
    // The button's own relay: the pointer in layout units of the control.
    void of_relay_msg(rt::Control* control, int x, int y);
    void of_set_tip_text_address(rt::Control* control, long id, const char* text);
    // The tool's text replaced, cut to 255 bytes.
    void of_set_tip_text(rt::Control* control, long id, const std::string& text);
    void of_update_tip_text(rt::Control* control, long id, const std::string& text) { of_set_tip_text(control, id, text); }
    void of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom);
    void of_track_activate(rt::Control* control, long id, const rt::Value& on);  // null: off
    void of_set_track_position(int x, int y);                                     // screen pixels
    void of_set_font(long font);

    commonfun::TooltipControl* window() const { return commonfun::TooltipControl::of(tip_window); }
    std::optional<Tool> tool(const rt::Control* control, long id) const;
    std::vector<Tool> tools() const;
    Shown shown() const;

private:
    std::vector<std::pair<long, rt::Ref<rt::Control>>> registered_;
};

}  // namespace widgets
