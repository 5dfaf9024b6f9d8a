/*
 * Registers controls as tools with one tooltip window and passes pointer moves, text, rectangle,
 * tracking and font changes on to it. of_add_tool comes first: the id it returns, together with
 * the control, names the tool in the later calls. The window holds each tool's text and rectangle,
 * while registered_ keeps only id and control, so the queries at the end join the two. Calls that
 * find no window or no valid control do nothing.
 */
#include "widgets/pfc_tooltip.h"

#include <cstdint>

#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace widgets {

pfc_tooltip::pfc_tooltip() {
    declareClass("pfc_tooltip");
    tip_window = commonfun::TooltipControl::create(false, 0x02);
}

pfc_tooltip::~pfc_tooltip() { commonfun::TooltipControl::destroy(tip_window); }

// Returns the new tool's id, or -1 after an error box. The id is taken before the checks, so a
// failed call uses one up: if 5 fails, the next tool gets 6.
int pfc_tooltip::of_add_tool(rt::Control* control, const std::string& text, int flags) {
    const long id = il_next_tool_id++;
    commonfun::TooltipControl* w = window();
    const bool valid = rt::isValid(control);
    // The tool area is the whole control, converted to pixels from its origin. An invalid control
    // must not be asked for its size, hence the empty rectangle.
    const rt::draw::Rect r = valid ? rt::draw::Rect{0, 0, rt::unitsToPixelsX(control->width()),
                                                    rt::unitsToPixelsY(control->height())}
                                   : rt::draw::Rect{};
    if (!w || !valid ||
        w->addTool(control->handle(), id, static_cast<unsigned>(static_cast<std::int32_t>(flags)), r,
                   commonfun::tipText(text, 80)) == 0) {
        rt::messageBox("Error", "Cannot register object in the toolwindow control!", rt::Icon::StopSign,
                       rt::Buttons::OK);
        return -1;
    }
    // Recorded only after the window accepted the tool, so a refused one never turns up in tools()
    // or shown().
    registered_.emplace_back(id, rt::Ref<rt::Control>(control));
    return static_cast<int>(id);
}

void pfc_tooltip::of_relay_mouse_move(rt::Control* control) {
    if (!rt::isValid(control) || !window()) return;
    int x = 0, y = 0;
    commonfun::pointerOfMessage(x, y);
    window()->relayMouseMove(control->handle(), x, y);
}

// Takes layout units and converts them, whereas of_relay_mouse_move passes on the message's
// pointer position unconverted.
void pfc_tooltip::of_relay_msg(rt::Control* control, int x, int y) {
    if (!rt::isValid(control) || !window()) return;
    window()->relayMouseMove(control->handle(), rt::unitsToPixelsX(x), rt::unitsToPixelsY(y));
}

void pfc_tooltip::of_set_tip_text_address(rt::Control* control, long id, const char* text) {
    if (rt::isValid(control) && window()) window()->updateTipText(control->handle(), id, text ? text : "");
}

void pfc_tooltip::of_set_tip_text(rt::Control* control, long id, const std::string& text) {
    // The local string keeps the pointer valid until the call below returns.
    const std::string copy = commonfun::tipText(text, 255);
    of_set_tip_text_address(control, id, copy.c_str());
}

void pfc_tooltip::of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom) {
    if (rt::isValid(control) && window())
        window()->newToolRect(control->handle(), id,
                              {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                               static_cast<int>(bottom)});
}

void pfc_tooltip::of_track_activate(rt::Control* control, long id, const rt::Value& on) {
    // A null value counts as off, and is tested first so that toBool is not called on it.
    if (rt::isValid(control) && window())
        window()->trackActivate(control->handle(), id, !on.isNull() && on.toBool());
}

void pfc_tooltip::of_set_track_position(int x, int y) {
    // Each coordinate is narrowed to a signed 16-bit value: -5 stays -5, but 40000 arrives as
    // -25536.
    if (window()) window()->trackPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void pfc_tooltip::of_set_font(long font) {
    if (window()) window()->setFont(font);
}

std::optional<pfc_tooltip::Tool> pfc_tooltip::tool(const rt::Control* control, long id) const {
    for (const Tool& t : tools())
        if (t.id == id && t.control.get() == control && control) return t;
    return std::nullopt;
}

std::vector<pfc_tooltip::Tool> pfc_tooltip::tools() const {
    std::vector<Tool> out;
    const commonfun::TooltipControl* w = window();
    if (!w) return out;
    for (const auto& [id, control] : registered_) {
        if (!control) continue;
        // Text, flags and size are read from the window at each call, so a tool it no longer finds
        // is left out.
        if (const commonfun::TipTool* t = w->tool(control->handle(), id))
            out.push_back({id, control, t->text, static_cast<int>(t->flags), t->rect.width(), t->rect.height()});
    }
    return out;
}

pfc_tooltip::Shown pfc_tooltip::shown() const {
    const commonfun::TooltipControl* w = window();
    if (!w || !w->shown().visible || w->shown().text.empty()) return {};
    // Handle and id must both match, since one control can be registered under several ids.
    for (const auto& [id, control] : registered_)
        if (control && control->handle() == w->shown().hwnd && id == w->shown().id)
            return {true, w->shown().text, control};
    return {};
}

}  // namespace widgets
