// Plain tips for whole controls, with ids from 0 (every add uses one up); a control that cannot be
// registered is reported in a message box. Controls registered without the control's own watching get
// their mouse moves relayed by the owner (the message object's parameters carry the pointer).
#pragma once

#include <string>

#include "commonfun/tooltip_control.h"
#include "runtime/core/controls.h"

namespace commonfun {

class nvo_tooltip : public rt::Object {
public:
    nvo_tooltip();
    ~nvo_tooltip() override;

    long il_tooltip_handle = 0;
    long il_next_tool_id = 0;

    // The new id (0, 1, ...); -1 after the message box when the control cannot be registered.
    int of_add_tool(rt::Control* control, const std::string& text, int flags);
    void of_relay_event(rt::Control* control);
    void of_set_font(long font);
    void of_track_position(int x, int y);
    void of_update_tip_text(rt::Control* control, long id, const std::string& text);
    void of_set_tip_text(rt::Control* control, long id, const std::string& text);
    void of_track_activate(rt::Control* control, int id, bool show);
    void of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom);

    TooltipControl* control() const { return TooltipControl::of(il_tooltip_handle); }
};

}  // namespace commonfun
