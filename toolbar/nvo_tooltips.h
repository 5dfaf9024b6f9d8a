// The tooltip object shared by all toolbar buttons: controls registered as tools, each with its tip text
// and rectangle, and the mouse moves the controls relay to it. It keeps the model a front end shows: which
// tool's tip is up, where, and with which text. Ids only grow; tools are never removed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/draw/canvas.h"

namespace toolbar {

struct TooltipTool {
    long id = 0;
    rt::Ref<rt::Control> control;
    std::string text;           // as the tip shows it
    rt::draw::Rect rect;        // pixels of the control's client area
    unsigned flags = 0;
    bool tracking = false;
};

// What the tip window shows now: visible with the text of the tool under the pointer, at the pointer's
// place in the control (pixels).
struct TooltipShown {
    bool visible = false;
    std::string text;
    rt::Ref<rt::Control> control;
    int x = 0;
    int y = 0;
};

class nvo_tooltips : public rt::NonVisualObject {
public:
    nvo_tooltips();
    ~nvo_tooltips() override;

    // The instance every toolbar button shares (made on first use, kept for the run).
    static nvo_tooltips& shared();

    long il_tooltip_hwnd = 0;
    long il_next_tool_id = 0;

    // Registers the control as a new tool with the text (cut to 80 bytes, never inside a character);
    // the new id, or -1 when the control is not a valid object (the id is used up all the same).
    int of_add_tool(rt::Control* control, const std::string& text, int flags);
    // The pointer moved to (x, y) (layout units of the control): the tip of the control's tool shows.
    void of_relay_mouse_move(rt::Control* control, int x, int y);
    // The pointer left the control (the front end calls this; the button's own relays stop there).
    void of_relay_mouse_leave(rt::Control* control);
    void of_update_tip_text(rt::Control* control, long id, const std::string& text);  // cut to 255 bytes
    void of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom);
    void of_track_activate(rt::Control* control, long id, bool activate);
    void of_set_track_position(int x, int y);
    void of_set_font(const rt::draw::Font& font);

    const std::vector<TooltipTool>& tools() const { return tools_; }
    const TooltipTool* tool(rt::Control* control, long id) const;
    const TooltipShown& shown() const { return shown_; }
    const rt::draw::Font& font() const { return font_; }
    rt::draw::Point trackPosition() const { return track_; }

    // The front end's hook: called whenever what the tip shows changes.
    using Listener = std::function<void(const TooltipShown&)>;
    static void setListener(Listener l);

private:
    TooltipTool* find(rt::Control* control, long id);
    void notify();

    std::vector<TooltipTool> tools_;
    TooltipShown shown_;
    rt::draw::Font font_;
    rt::draw::Point track_;
};

}  // namespace toolbar
