// Tips for the controls of any window: one tip window (the program's tooltip control), made by the first
// of_addtool as a balloon when ii_balloon is 1 at that moment, plain otherwise. The object numbers the tools
// itself (a refused tool uses its number up) and keeps no list of them: a tool is the pair (the control's
// handle, its number). The owner relays its controls' mouse moves and left-button presses; they read the
// message being handled.
#pragma once

#include <string>

#include "commonfun/tooltip_control.h"
#include "runtime/core/controls.h"

namespace sysadmin {

class nvo_tooltips : public rt::NonVisualObject {
public:
    nvo_tooltips();
    ~nvo_tooltips() override;

    long il_handle = 0;
    long il_nextid = 0;
    int ii_balloon = 0;

    void of_setfont(long font);
    void of_settrackposition(int x, int y);  // screen pixels
    void of_trackactivate(rt::Control* control, int id, bool on);
    void of_settiprect(rt::Control* control, long id, long left, long top, long right, long bottom);
    // The new tool's number, -1 when it is refused.
    int of_addtool(rt::Control* control, const std::string& text, int flags);
    void of_relaylbuttondown(rt::Control* control);
    void of_settiptext(rt::Control* control, long id, const std::string& text);
    void of_setmaxwidth(int width);  // layout units
    int of_removetool(rt::Control* control, int id);  // always 1
    void of_settitle(unsigned long icon, const std::string& title);
    void of_setbkcolor(long color);
    void of_relaymousemove(rt::Control* control);
    bool of_isvisible() const;

    commonfun::TooltipControl* window() const { return commonfun::TooltipControl::of(il_handle); }
};

}  // namespace sysadmin
