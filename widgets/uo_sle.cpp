/*
 * Hands the edit's tip settings to its own tooltip object on the constructor event, and again when
 * of_register_tip is called or raised, passing the settings as they stand then.
 */
#include "widgets/uo_sle.h"

namespace widgets {

uo_sle::uo_sle() {
    declareClass("uo_sle");
    on("constructor", [this](rt::EventArgs&) {
        of_register_tip();
        return 0L;
    });
    on("ue_tooltip", [this](rt::EventArgs& a) { return inv_tooltip.answerTip(this, a); });
    on("of_register_tip", [this](rt::EventArgs&) {
        of_register_tip();
        return 0L;
    });
}

void uo_sle::of_register_tip() {
    inv_tooltip.of_register_control(this, ii_tip_style, ii_tip_title, ii_tip_icon, ii_tip_width, il_tip_back_color,
                                    il_tip_text_color);
}

}  // namespace widgets
