#include "printing/uo_splitbar.h"

namespace printing {

uo_splitbar::uo_splitbar() {
    declareClass("uo_splitbar");
    // The mouse reaches this bar's drag under its own event names as well.
    on("ue_mouse_move", [this](rt::EventArgs& a) { return triggerEvent("ue_pointer_move", a), 0L; });
    on("ue_left_button_up", [this](rt::EventArgs& a) { return triggerEvent("ue_button_up", a), 0L; });
}

int uo_splitbar::of_register_control(rt::Control* control, const rt::Value& side) {
    if (!side.isNull() && side.toLong() == 0) {
        // No side named: the control joins the second side of the bar, whichever way it lies.
        if (ii_orientation < 0 || ii_bar_thickness < 0) return -1;
        return of_attach(control, rt::Value(static_cast<long long>(ii_orientation == 2 ? 4 : 2)));
    }
    return of_attach(control, side);
}

}  // namespace printing
