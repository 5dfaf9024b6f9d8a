// The tooltip object of the grid-drawn button: one tip window, tools numbered from 1 (0 stays "no tip"),
// each covering its control's whole area with a text of at most 80 bytes; the pointer's moves relayed to
// it show the tip of the control under the pointer. The front end shows `shown()`.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace card {

class pfc_tooltip : public rt::NonVisualObject {
public:
    pfc_tooltip();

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

    // The new tool's number; -1 (the number used up all the same) when the control cannot be a tool.
    int of_add_tool(rt::Control* control, const std::string& text, int flags);
    // The mouse move being handled (layout units of the control) goes to the tip window.
    void of_relay_msg(rt::Control* control, int x, int y);
    // The tool's text replaced, cut to 255 bytes.
    void of_update_tip_text(rt::Control* control, long id, const std::string& text);

    const Tool* tool(const rt::Control* control, long id) const;
    const std::vector<Tool>& tools() const { return tools_; }
    const Shown& shown() const { return shown_; }

private:
    std::vector<Tool> tools_;
    Shown shown_;
};

}  // namespace card
