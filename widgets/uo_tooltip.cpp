#include "widgets/uo_tooltip.h"

#include "runtime/sys/text.h"

namespace widgets {

namespace {
long nextTipWindow() {
    static long h = 0x7800;
    return ++h;
}
}  // namespace

uo_tooltip::uo_tooltip() { declareClass("uo_tooltip"); }
uo_tooltip::~uo_tooltip() = default;

int uo_tooltip::of_add_tool(rt::Control* control, const std::string& text, int flags) {
    if (il_tip_window <= 0) {
        il_tip_window = nextTipWindow();
        balloon_ = ii_tip_style == 1;
    }
    // No control at all is the null-object error (the script stops, the id stays unused); a control that is
    // gone is refused, and its id is used up all the same.
    if (!control) rt::raiseNullObject("control");
    const long id = il_next_tool_id++;
    if (!rt::isValid(control)) return -1;
    Tool t;
    t.id = id;
    t.control = rt::Ref<rt::Control>(control);
    // The text buffer holds 80 bytes with its terminating zero: 79 bytes of text, never half a character.
    t.text = rt::left(text, 79);
    t.width = rt::unitsToPixelsX(control->width());
    t.height = rt::unitsToPixelsY(control->height());
    tools_.push_back(std::move(t));
    return static_cast<int>(id);
}

void uo_tooltip::of_relay_event(rt::Control* control, int x, int y) {
    if (!control) rt::raiseNullObject("control");
    if (il_tip_window <= 0 || !rt::isValid(control)) return;
    const int px = rt::unitsToPixelsX(x), py = rt::unitsToPixelsY(y);
    const Tool* hit = nullptr;
    for (const Tool& t : tools_)
        if (t.control.get() == control && px >= 0 && py >= 0 && px < t.width && py < t.height) hit = &t;
    Shown s;
    if (hit && !hit->text.empty()) {
        s.visible = true;
        s.text = hit->text;
        s.control = rt::Ref<rt::Control>(control);
        s.x = px;
        s.y = py;
    }
    shown_ = s;
}


}  // namespace widgets
