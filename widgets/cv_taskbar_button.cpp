#include "widgets/cv_taskbar_button.h"

#include "widgets/w_taskbar.h"

namespace widgets {

cv_taskbar_button::cv_taskbar_button() {
    declareClass("cv_taskbar_button");
    setText("窗口");
    setBorder(6);
    setAlignment(rt::Alignment::Center);
    resize(425, 88);
    setTabOrder(1);
    // A click activates the entry; the platform reports it as the focus arriving or, for a text control
    // a click does not focus, as the click itself.
    for (const char* event : {"getfocus", "clicked"})
        on(event, [this](rt::EventArgs&) {
            (*taskbar).of_activate_entry(entry_index);
            return 0L;
        });
    on("doubleclicked", [this](rt::EventArgs&) {
        (*taskbar).of_close_entry(entry_index);
        return 0L;
    });
}

void cv_taskbar_button::of_set_taskbar(w_taskbar* bar) { taskbar = bar; }

void cv_taskbar_button::of_set_active() {
    setBorder(5);
    setWeight(700);
    setBackColor(134217748);
}

void cv_taskbar_button::of_set_inactive() {
    setBorder(6);
    setWeight(400);
    setBackColor(67108864);
}

}  // namespace widgets
