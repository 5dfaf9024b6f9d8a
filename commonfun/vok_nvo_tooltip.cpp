/*
 * Wraps one tooltip control that the object creates in its constructor and destroys with itself.
 * Only the control's handle is kept: each operation looks the control up again through control()
 * and does nothing when the lookup gives null. Tools are addressed by window handle plus the id
 * that of_add_tool returned.
 */
#include "commonfun/vok_nvo_tooltip.h"

#include "runtime/core/application.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

// 67 is 1 + 2 + 64, the three style bits in the order named.
constexpr unsigned kBalloonStyle = 67;  // always tip, no prefix, balloon

rt::draw::Rect rectOf(const us_rect& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

}  // namespace

vok_nvo_tooltip::vok_nvo_tooltip() {
    declareClass("vok_nvo_tooltip");
    il_tooltip_handle = TooltipControl::create(true, kBalloonStyle);
}

vok_nvo_tooltip::~vok_nvo_tooltip() { TooltipControl::destroy(il_tooltip_handle); }

long vok_nvo_tooltip::of_add_tool(long hwnd, const us_rect& rect, const rt::Value& text) {
    if (text.isNull() || rt::trim(text.toString()).empty()) return 0;
    // The id is taken before the control is asked, so ids can have gaps: if the second add is
    // refused, the third still gets 3.
    const long id = ++il_last_tool_id;
    TooltipControl* c = control();
    if (!c || c->addTool(hwnd, id, 0, rectOf(rect), tipText(text.toString(), 80)) == 0) return 0;
    return id;
}

long vok_nvo_tooltip::of_delete_tool(long hwnd, long id) {
    if (TooltipControl* c = control()) c->deleteTool(hwnd, id);
    return 0;
}

std::string vok_nvo_tooltip::of_get_tip_text(long hwnd, long id) const {
    const TooltipControl* c = control();
    const TipTool* t = c ? c->tool(hwnd, id) : nullptr;
    // The text is returned as a copy, so it does not depend on the tool staying in place.
    return t ? t->text : std::string();
}

void vok_nvo_tooltip::of_set_font(long font) {
    if (TooltipControl* c = control()) c->setFont(font);
}

void vok_nvo_tooltip::of_track_position(int x, int y) {
    if (TooltipControl* c = control()) c->trackPosition(x, y);
}

void vok_nvo_tooltip::of_set_tool_rect(long hwnd, long id, const us_rect& rect) {
    if (TooltipControl* c = control()) c->newToolRect(hwnd, id, rectOf(rect));
}

bool vok_nvo_tooltip::of_update_tip_text(long hwnd, long id, const std::string& text) {
    // Uses the same 80 as of_add_tool, so a changed text is prepared like a new one. The answer is
    // true even when there is no control.
    if (TooltipControl* c = control()) c->updateTipText(hwnd, id, tipText(text, 80));
    return true;
}

void vok_nvo_tooltip::of_track_activate(long hwnd, long id, bool show) {
    if (TooltipControl* c = control()) c->trackActivate(hwnd, id, show);
}

void vok_nvo_tooltip::of_relay_event(long hwnd, bool useMessageParameters) {
    // Without the message parameters the move is relayed at 0, 0.
    int x = 0, y = 0;
    if (useMessageParameters) pointerOfMessage(x, y);
    if (TooltipControl* c = control()) c->relayMouseMove(hwnd, x, y);
}

namespace {
const bool registered = (rt::registerClass<vok_nvo_tooltip>("vok_nvo_tooltip", "nonvisualobject"), true);
}

}  // namespace commonfun
