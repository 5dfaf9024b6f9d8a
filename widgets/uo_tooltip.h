// The tooltip object of the cool and gradient-fill buttons: one tip window, made by the first
// registration as a balloon (ii_tip_style 1) or a standard tip, and the tools registered with it, each
// covering its control's whole client area. Every registration adds a tool with the next id; the mouse
// moves a control relays show the tip of its latest tool. The front end shows `shown()`.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace widgets {

class uo_tooltip : public rt::NonVisualObject {
public:
    uo_tooltip();
    ~uo_tooltip() override;

    int ii_tip_style = 0;       // 1 balloon, anything else standard (read when the window is made)
    long il_tip_window = 0;     // 0 or less: no window yet
    long il_next_tool_id = 1;

    struct Tool {
        long id = 0;
        rt::Ref<rt::Control> control;
        std::string text;  // at most 79 bytes (the 80-byte buffer with its terminating zero)
        int width = 0, height = 0;  // pixels
    };
    struct Shown {
        bool visible = false;
        std::string text;
        rt::Ref<rt::Control> control;
        int x = 0, y = 0;  // pixels in the control
    };

    // The new tool's id, -1 when the control cannot be a tool (the id is used up all the same).
    int of_add_tool(rt::Control* control, const std::string& text, int flags);
    // The mouse move being handled (x, y in layout units of the control) goes to the tip window.
    void of_relay_event(rt::Control* control, int x, int y);

    bool balloon() const { return balloon_; }
    const std::vector<Tool>& tools() const { return tools_; }
    const Shown& shown() const { return shown_; }

private:
    bool balloon_ = false;
    std::vector<Tool> tools_;
    Shown shown_;
};

}  // namespace widgets
