/*
 * Keeps a numbered entry for each sheet added and shows a button for it. Entry n sits at index n -
 * 1 in both entry_sheets and entry_buttons, so the two must grow together and never shrink: sheets
 * go on reporting with the number of_add_entry returned. Closing a sheet closes its button, and
 * the arrangement then passes over the dead reference.
 */
#include "widgets/w_taskbar.h"

#include <algorithm>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/text.h"
#include "widgets/cv_taskbar_button.h"
#include "widgets/w_taskbar_sheet.h"

namespace widgets {

w_taskbar::w_taskbar() {
    declareClass("w_taskbar");
    setTitle("任务栏");
    setWindowType(rt::WindowType::Popup);
    setWidth(3000);
    setHeight(120);
    on("open", [this](rt::EventArgs&) {
        setResizable(true);
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        of_arrange_buttons();
        return 0L;
    });
}

w_taskbar* w_taskbar::open() { return dynamic_cast<w_taskbar*>(rt::app().findWindow("w_taskbar")); }

cv_taskbar_button* w_taskbar::button(long n) const {
    // Entry numbers start at 1: below that is the array-index error; past the last there is no button.
    if (n < 1) rt::runtimeError(rt::kErrArrayBounds, "Array boundary exceeded");
    if (n > static_cast<long>(entry_buttons.size())) return nullptr;
    return entry_buttons[n - 1].get();
}

long w_taskbar::of_add_entry(w_taskbar_sheet& sheet) {
    const long n = static_cast<long>(entry_sheets.size()) + 1;
    entry_sheets.emplace_back(&sheet);
    auto* b = static_cast<cv_taskbar_button*>(
        openUserObject("cv_taskbar_button", "cv_taskbar_button_" + std::to_string(n), std::min(425L * (n - 1), 32767L), 0));
    entry_buttons.emplace_back(b);
    b->of_set_taskbar(this);
    b->of_set_index(n);
    return n;
}

void w_taskbar::of_activate_entry(long n) {
    if (n < 1 || n > static_cast<long>(entry_sheets.size())) rt::runtimeError(rt::kErrArrayBounds, "Array boundary exceeded");
    rt::Ref<w_taskbar_sheet> sheet = entry_sheets[n - 1];
    if (sheet.get() != current_sheet.get()) {
        // Set before activate(), because the sheet's activate event reports back into this method:
        // the nested call then finds the sheet current and only marks the button, instead of
        // activating it again.
        current_sheet = sheet;
        if (sheet) sheet->activate();
    }
    if (cv_taskbar_button* b = button(n)) b->of_set_active();
}

void w_taskbar::of_arrange_buttons() {
    // The bar repaints once per arrangement, not once per button moved.
    setRedraw(false);
    long count = 0;
    for (const auto& b : entry_buttons)
        if (b) ++count;
    if (count == 0) {
        setRedraw(true);
        return;
    }
    int bw = 0, stepX = 0, stepY = 0;
    if (arrangement == 1 || arrangement == 3) {
        // With width 3000 and 5 live buttons a slot is 2988 / 5 = 597 and a button 585 wide; the
        // last starts at 12 + 4 * 597 = 2400 and ends at 2985. With 2 buttons the cap of 731
        // applies. The early return above keeps count from being 0 here.
        const int slot = static_cast<int>((width() - 12) / count);
        bw = std::min(slot - 12, 731);
        stepX = bw + 12;
    } else if (arrangement == 0 || arrangement == 2) {
        bw = 215;
        stepY = 102;
    }
    // Counts live buttons only, so a closed entry leaves no gap although its number stays taken.
    long k = 0;
    for (const auto& ref : entry_buttons) {
        cv_taskbar_button* b = ref.get();
        if (!b) continue;
        b->move(static_cast<int>(12 + k * stepX), static_cast<int>(14 + k * stepY));
        b->resize(bw, 88);
        ++k;
    }
    setRedraw(true);
}

void w_taskbar::of_close_all_but_first() {
    // Closing a sheet removes its button but not its entry, so the indexes hold during the loop.
    for (std::size_t i = 1; i < entry_sheets.size(); ++i)
        if (w_taskbar_sheet* s = entry_sheets[i].get()) rt::close(*s);
}

void w_taskbar::of_close_entry(long n) {
    if (n < 1 || n > static_cast<long>(entry_sheets.size())) rt::runtimeError(rt::kErrArrayBounds, "Array boundary exceeded");
    w_taskbar_sheet* sheet = entry_sheets[n - 1].get();
    if (sheet && sheet->title() != "系统导航") rt::close(*sheet);
}

void w_taskbar::of_set_entry_text(long n, const std::string& text) {
    if (cv_taskbar_button* b = button(n)) b->of_set_text(text);
}

void w_taskbar::of_deactivate_entry(long n) {
    if (cv_taskbar_button* b = button(n)) b->of_set_inactive();
    of_arrange_buttons();
}

void w_taskbar::of_remove_entry(long n) {
    if (cv_taskbar_button* b = button(n)) closeUserObject(b);
    of_arrange_buttons();
}

// ---- sheets ----

RT_REGISTER_CLASS(cv_taskbar_button, "cv_taskbar_button", "statictext");
RT_REGISTER_CLASS(w_taskbar, "w_taskbar", "window");
RT_REGISTER_CLASS(w_sheet_ancestor, "w_sheet_ancestor", "window");
RT_REGISTER_CLASS(w_taskbar_sheet, "w_taskbar_sheet", "w_sheet_ancestor");

}  // namespace widgets
