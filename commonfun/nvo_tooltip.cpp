/*
 * Registers whole controls with one tooltip control, known here by its handle, and forwards later
 * changes to it. The methods look the control up again through control(), so once the handle names
 * none they have nothing to act on. A tool is keyed by the target's window handle together with
 * the id that of_add_tool returned, so callers must pass the same pair back.
 */
#include "commonfun/nvo_tooltip.h"

#include <cstdint>

#include "runtime/core/system.h"

namespace commonfun {

namespace {
constexpr unsigned kPlainStyle = 2;  // no prefix
}  // namespace

nvo_tooltip::nvo_tooltip() {
    declareClass("nvo_tooltip");
    il_tooltip_handle = TooltipControl::create(false, kPlainStyle);
}

nvo_tooltip::~nvo_tooltip() { TooltipControl::destroy(il_tooltip_handle); }

int nvo_tooltip::of_add_tool(rt::Control* target, const std::string& text, int flags) {
    // Taken before any check: if ids 0 and 1 are in use and the next add fails, 2 is used up and
    // the following add gets 3.
    const long id = il_next_tool_id++;
    TooltipControl* c = control();
    const bool valid = rt::isValid(target);
    const rt::draw::Rect r =
        valid ? rt::draw::Rect{0, 0, rt::unitsToPixelsX(target->width()), rt::unitsToPixelsY(target->height())}
              : rt::draw::Rect{};
    // The tests run left to right, so target->handle() is reached only for a valid target and an
    // existing control.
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
    // Reads the message being handled, so this call belongs inside the handling of a mouse move.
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
    // Cuts the text to 255 bytes first; of_update_tip_text by itself passes it on uncut.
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
const bool registered = (rt::registerClass<nvo_tooltip>("nvo_tooltip", "nonvisualobject"), true);
}

}  // namespace commonfun
