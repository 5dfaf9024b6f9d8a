// The in-application task bar: one button per registered sheet, in one row or one column. A click on a
// button activates its sheet; a double-click closes it, except the navigation sheet ("系统导航"). Sheets
// (w_taskbar_sheet) report their activation, deactivation, closing and button text with the entry number
// the task bar gave them, and only while a task bar is open. Entries are never renumbered or removed: a
// closed sheet's entry keeps its place with its button closed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/cv_taskbar_button.h"

namespace widgets {

class w_taskbar_sheet;

class w_taskbar : public rt::Window {
public:
    w_taskbar();

    void of_activate_entry(long n);
    void of_arrange_buttons();
    void of_close_all_but_first();
    void of_close_entry(long n);
    long of_add_entry(w_taskbar_sheet& sheet);
    void of_set_arrangement(int code) { arrangement = code; }
    void of_set_entry_text(long n, const std::string& text);
    void of_deactivate_entry(long n);
    void of_remove_entry(long n);

    std::vector<rt::Ref<w_taskbar_sheet>> entry_sheets;
    std::vector<rt::Ref<cv_taskbar_button>> entry_buttons;
    rt::Ref<w_taskbar_sheet> current_sheet;
    int arrangement = 1;

    // The open task bar (the global reference of its class), nullptr when none is open.
    static w_taskbar* open();

private:
    // Entry n's button when it is live.
    cv_taskbar_button* button(long n) const;
};

}  // namespace widgets
