/*
 * Records tools with their pixel size and works out which tip is visible. of_add_tool registers a
 * control, of_relay_msg tests each pointer position against the tools and replaces the shown
 * state, and the front end reads that state.
 */
#include "card/pfc_tooltip.h"

#include "runtime/sys/text.h"

namespace card {

pfc_tooltip::pfc_tooltip() { declareClass("pfc_tooltip"); }

int pfc_tooltip::of_add_tool(rt::Control* control, const std::string& text, int flags) {
    const long id = il_next_tool_id++;
    if (!rt::isValid(control)) return -1;
    tools_.push_back({id, rt::Ref<rt::Control>(control), rt::left(text, 80), flags,
                      rt::unitsToPixelsX(control->width()), rt::unitsToPixelsY(control->height())});
    return static_cast<int>(id);
}

void pfc_tooltip::of_relay_msg(rt::Control* control, int x, int y) {
    if (!rt::isValid(control)) return;
    const int px = rt::unitsToPixelsX(x), py = rt::unitsToPixelsY(y);
    const Tool* hit = nullptr;
    // The loop runs to the end, so the last matching tool wins; no match or an empty text hides
    // the tip.
    for (const Tool& t : tools_)
        if (t.control.get() == control && px >= 0 && py >= 0 && px < t.width && py <= t.height) hit = &t;
    shown_ = hit && !hit->text.empty() ? Shown{true, hit->text, rt::Ref<rt::Control>(control)} : Shown{};
}

void pfc_tooltip::of_update_tip_text(rt::Control* control, long id, const std::string& text) {
    // A tip already showing keeps its old text until the next relayed move.
    for (Tool& t : tools_)
        if (t.id == id && t.control.get() == control && control) t.text = rt::left(text, 255);
}

const pfc_tooltip::Tool* pfc_tooltip::tool(const rt::Control* control, long id) const {
    // The pointer leads into the vector, so a later of_add_tool can invalidate it.
    for (const Tool& t : tools_)
        if (t.id == id && t.control.get() == control && control) return &t;
    return nullptr;
}

}  // namespace card
