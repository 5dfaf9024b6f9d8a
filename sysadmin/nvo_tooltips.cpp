/*
 * Passes tip requests on to one tip window, looked up from il_handle at each call. Until
 * of_addtool has made that window the other methods change nothing, so a font, colour, title or
 * width set earlier is lost and must be set after the first tool. Methods that take a control also
 * skip an invalid one. The destructor takes the window down with the object.
 */
#include "sysadmin/nvo_tooltips.h"

#include <cstdint>

#include "runtime/core/object.h"

namespace sysadmin {

nvo_tooltips::nvo_tooltips() { declareClass("nvo_tooltips"); }

nvo_tooltips::~nvo_tooltips() {
    if (il_handle > 0) commonfun::TooltipControl::destroy(il_handle);
}

void nvo_tooltips::of_setfont(long font) {
    if (window()) window()->setFont(font);
}

// Values outside -32768 to 32767 wrap round: x = 40000 goes on as -25536.
void nvo_tooltips::of_settrackposition(int x, int y) {
    // Each value travels as its 16-bit two's complement (low word x, high word y).
    if (window()) window()->trackPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void nvo_tooltips::of_trackactivate(rt::Control* control, int id, bool on) {
    if (rt::isValid(control) && window()) window()->trackActivate(control->handle(), id, on);
}

void nvo_tooltips::of_settiprect(rt::Control* control, long id, long left, long top, long right, long bottom) {
    if (rt::isValid(control) && window())
        window()->newToolRect(control->handle(), id,
                              {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                               static_cast<int>(bottom)});
}

int nvo_tooltips::of_addtool(rt::Control* control, const std::string& text, int flags) {
    // A handle that no longer leads to a window gets a new one here. ii_balloon is read only at
    // this point, so changing it later does not alter a live window.
    if (il_handle <= 0 || !window()) il_handle = commonfun::TooltipControl::create(ii_balloon == 1, ii_balloon == 1 ? 0x42 : 0x02);
    // Taken before the checks, so a number is not handed out twice: if the first call is refused,
    // the next tool gets 1. 0 is a valid number.
    const long id = il_nextid++;
    if (!rt::isValid(control)) return -1;
    // The area is the whole control at its present size, in pixels from its own corner; nothing
    // here follows a later resize.
    const rt::draw::Rect r{0, 0, rt::unitsToPixelsX(control->width()), rt::unitsToPixelsY(control->height())};
    if (window()->addTool(control->handle(), id, static_cast<unsigned>(static_cast<std::int32_t>(flags)), r, text) == 0)
        return -1;
    return static_cast<int>(id);
}

void nvo_tooltips::of_relaylbuttondown(rt::Control* control) {
    if (rt::isValid(control) && window()) window()->relayButtonDown(control->handle());
}

void nvo_tooltips::of_settiptext(rt::Control* control, long id, const std::string& text) {
    if (rt::isValid(control) && window()) window()->updateTipText(control->handle(), id, text);
}

void nvo_tooltips::of_setmaxwidth(int width) {
    if (window()) window()->setMaxWidth(rt::unitsToPixelsX(width));
}

int nvo_tooltips::of_removetool(rt::Control* control, int id) {
    if (rt::isValid(control) && window()) window()->deleteTool(control->handle(), id);
    return 1;
}

void nvo_tooltips::of_settitle(unsigned long icon, const std::string& title) {
    if (window()) window()->setTitle(static_cast<int>(icon), title);
}

void nvo_tooltips::of_setbkcolor(long color) {
    if (window()) window()->setBackColor(color);
}

void nvo_tooltips::of_relaymousemove(rt::Control* control) {
    if (!rt::isValid(control) || !window()) return;
    int x = 0, y = 0;
    commonfun::pointerOfMessage(x, y);
    window()->relayMouseMove(control->handle(), x, y);
}

bool nvo_tooltips::of_isvisible() const { return window() && window()->shown().visible; }

}  // namespace sysadmin
