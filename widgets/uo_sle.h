// A single-line edit box with a tip: when constructed it registers its tag text with its own tooltip
// object, as a plain or balloon tip with the title, icon, width and colours of its settings. Otherwise it
// is the runtime's single-line edit.
#pragma once

#include "runtime/core/controls.h"
#include "widgets/n_tooltip.h"

namespace widgets {

class uo_sle : public rt::SingleLineEdit {
public:
    uo_sle();

    int ii_tip_style = 2;
    int ii_tip_title = 1;
    int ii_tip_icon = 2;
    int ii_tip_width = 1000;
    long il_tip_back_color = 0xE1FFFF;
    long il_tip_text_color = 0;
    n_tooltip inv_tooltip;

    void of_register_tip();
};

}  // namespace widgets
