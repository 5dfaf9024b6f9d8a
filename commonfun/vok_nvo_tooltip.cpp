#include "commonfun/vok_nvo_tooltip.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

constexpr unsigned kBalloonStyle = 67;  // always tip, no prefix, balloon
constexpr unsigned kPlainStyle = 2;     // no prefix

rt::draw::Rect rectOf(const us_rect& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// The pointer of the message being handled: x in the low word of the long parameter, y in the high word.
void pointerOfMessage(int& x, int& y) {
    const long l = rt::message().longParm;
    x = static_cast<std::int16_t>(l & 0xFFFF);
    y = static_cast<std::int16_t>((l >> 16) & 0xFFFF);
}

}  // namespace

// ---- balloon tips for rectangles ----

vok_nvo_tooltip::vok_nvo_tooltip() {
    declareClass("vok_nvo_tooltip");
    il_tooltip_handle = TooltipControl::create(true, kBalloonStyle);
}

vok_nvo_tooltip::~vok_nvo_tooltip() { TooltipControl::destroy(il_tooltip_handle); }

long vok_nvo_tooltip::of_add_tool(long hwnd, const us_rect& rect, const rt::Value& text) {
    if (text.isNull() || rt::trim(text.toString()).empty()) return 0;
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
    if (TooltipControl* c = control()) c->updateTipText(hwnd, id, tipText(text, 80));
    return true;
}

void vok_nvo_tooltip::of_track_activate(long hwnd, long id, bool show) {
    if (TooltipControl* c = control()) c->trackActivate(hwnd, id, show);
}

void vok_nvo_tooltip::of_relay_event(long hwnd, bool useMessageParameters) {
    int x = 0, y = 0;
    if (useMessageParameters) pointerOfMessage(x, y);
    if (TooltipControl* c = control()) c->relayMouseMove(hwnd, x, y);
}

// ---- plain tips for whole controls ----

nvo_tooltip::nvo_tooltip() {
    declareClass("nvo_tooltip");
    il_tooltip_handle = TooltipControl::create(false, kPlainStyle);
}

nvo_tooltip::~nvo_tooltip() { TooltipControl::destroy(il_tooltip_handle); }

int nvo_tooltip::of_add_tool(rt::Control* target, const std::string& text, int flags) {
    const long id = il_next_tool_id++;
    TooltipControl* c = control();
    const bool valid = rt::isValid(target);
    const rt::draw::Rect r =
        valid ? rt::draw::Rect{0, 0, rt::unitsToPixelsX(target->width()), rt::unitsToPixelsY(target->height())}
              : rt::draw::Rect{};
    if (!c || !valid || c->addTool(target->handle(), id, static_cast<unsigned>(static_cast<std::int32_t>(flags)), r,
                                   tipText(text, 80)) == 0) {
        rt::messageBox("Error", "Cannot register object in the toolwindow control!", rt::Icon::StopSign,
                       rt::Buttons::OK);
        return -1;
    }
    return static_cast<int>(id);
}

void nvo_tooltip::of_relay_event(rt::Control* target) {
    if (!rt::isValid(target)) return;
    int x = 0, y = 0;
    pointerOfMessage(x, y);
    if (TooltipControl* c = control()) c->relayMouseMove(target->handle(), x, y);
}

void nvo_tooltip::of_set_font(long font) {
    if (TooltipControl* c = control()) c->setFont(font);
}

void nvo_tooltip::of_track_position(int x, int y) {
    if (TooltipControl* c = control()) c->trackPosition(x, y);
}

void nvo_tooltip::of_update_tip_text(rt::Control* target, long id, const std::string& text) {
    if (!rt::isValid(target)) return;
    if (TooltipControl* c = control()) c->updateTipText(target->handle(), id, text);
}

void nvo_tooltip::of_set_tip_text(rt::Control* target, long id, const std::string& text) {
    of_update_tip_text(target, id, tipText(text, 255));
}

void nvo_tooltip::of_track_activate(rt::Control* target, int id, bool show) {
    if (!rt::isValid(target)) return;
    if (TooltipControl* c = control()) c->trackActivate(target->handle(), id, show);
}

void nvo_tooltip::of_set_tool_rect(rt::Control* target, long id, long left, long top, long right, long bottom) {
    if (!rt::isValid(target)) return;
    if (TooltipControl* c = control())
        c->newToolRect(target->handle(), id,
                       {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)});
}

namespace {
const bool registered = (rt::registerClass<vok_nvo_tooltip>("vok_nvo_tooltip", "nonvisualobject"),
                         rt::registerClass<nvo_tooltip>("nvo_tooltip", "nonvisualobject"), true);
}

}  // namespace commonfun
