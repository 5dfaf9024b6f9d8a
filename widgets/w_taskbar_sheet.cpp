/*
 * Passes a sheet's activation, deactivation, closing and button text on to the open task bar.
 * Every report goes through reporting(), which yields the bar only if il_taskbar_entry is one of
 * its entry numbers; otherwise the event passes without effect. Splitting a text at its slashes is
 * separate and touches no bar.
 */
#include "widgets/w_taskbar_sheet.h"

#include "widgets/w_taskbar.h"

namespace widgets {

w_taskbar_sheet::w_taskbar_sheet() {
    declareClass("w_taskbar_sheet");
    // Each report goes only to an open task bar, and only once the sheet has an entry there.
    on("activate", [this](rt::EventArgs&) {
        if (w_taskbar* bar = reporting()) bar->of_activate_entry(il_taskbar_entry);
        return 0L;
    });
    on("deactivate", [this](rt::EventArgs&) {
        if (w_taskbar* bar = reporting()) bar->of_deactivate_entry(il_taskbar_entry);
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        if (w_taskbar* bar = reporting()) bar->of_remove_entry(il_taskbar_entry);
        return 0L;
    });
    on("ue_set_taskbar_text", [this](rt::EventArgs& a) {
        ue_set_taskbar_text(a.argString(0));
        return 0L;
    });
}

w_taskbar* w_taskbar_sheet::reporting() const {
    w_taskbar* bar = w_taskbar::open();
    // Checked here because of_activate_entry raises an array-bounds error for a number outside
    // this range.
    if (!bar || il_taskbar_entry < 1 || il_taskbar_entry > static_cast<long>(bar->entry_sheets.size())) return nullptr;
    return bar;
}

void w_taskbar_sheet::ue_set_taskbar_text(const std::string& text) {
    if (w_taskbar* bar = reporting()) bar->of_set_entry_text(il_taskbar_entry, text);
}

// A missing or empty text leaves the four outputs as they were; otherwise an output without a
// piece is cleared. An empty piece between slashes is kept, but a blank last one is dropped:
// "a//b" gives "a", "" and "b", while "a/ " gives only "a". Pieces are not trimmed, and those
// after the fourth are ignored.
void w_taskbar_sheet::of_split_text(const std::optional<std::string>& text, std::optional<std::string>& out1,
                                    std::optional<std::string>& out2, std::optional<std::string>& out3,
                                    std::optional<std::string>& out4) {
    if (!text || text->empty()) return;
    std::vector<std::string> pieces;
    std::string rest = *text;
    for (;;) {
        const std::size_t p = rest.find('/');
        if (p == std::string::npos) {
            if (!rt::trim(rest).empty()) pieces.push_back(rest);
            break;
        }
        pieces.push_back(rest.substr(0, p));
        rest = rest.substr(p + 1);
    }
    auto piece = [&](std::size_t i) -> std::optional<std::string> {
        return i < pieces.size() ? std::optional<std::string>(pieces[i]) : std::nullopt;
    };
    out1 = piece(0);
    out2 = piece(1);
    out4 = piece(2);
    out3 = piece(3);
}

}  // namespace widgets
