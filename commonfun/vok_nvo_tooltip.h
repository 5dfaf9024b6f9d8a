// Balloon tips for rectangles of windows, named by the window's handle, with ids from 1 (an id is used up
// by every add whose text is not blank, also when the tool is refused). The owner relays the mouse moves
// over its windows; the word and long parameters of the message object carry the pointer (x in the low
// word of the long, client pixels).
#pragma once

#include <string>

#include "commonfun/tooltip_control.h"
#include "runtime/core/controls.h"

namespace commonfun {

struct us_rect {
    long left = 0, top = 0, right = 0, bottom = 0;
};

class vok_nvo_tooltip : public rt::Object {
public:
    vok_nvo_tooltip();
    ~vok_nvo_tooltip() override;

    long il_tooltip_handle = 0;
    long il_last_tool_id = 0;

    // The new id; 0 for a null or blank text (no id used) or a refused tool (its id used up).
    long of_add_tool(long hwnd, const us_rect& rect, const rt::Value& text);
    long of_delete_tool(long hwnd, long id);
    // The tool's text, "" when there is none.
    std::string of_get_tip_text(long hwnd, long id) const;
    void of_set_font(long font);
    void of_track_position(int x, int y);
    void of_set_tool_rect(long hwnd, long id, const us_rect& rect);
    bool of_update_tip_text(long hwnd, long id, const std::string& text);
    void of_track_activate(long hwnd, long id, bool show);
    void of_relay_event(long hwnd, bool useMessageParameters);

    TooltipControl* control() const { return TooltipControl::of(il_tooltip_handle); }
};

}  // namespace commonfun
