// The ancestor of sheets that keep the task bar (w_taskbar) up to date. The code that registers a sheet
// hands it the entry number of_add_entry answered; until then (and while no task bar is open) the sheet
// reports nothing.
#pragma once

#include <optional>
#include <string>

#include "widgets/w_sheet_ancestor.h"

namespace widgets {

class w_taskbar;

class w_taskbar_sheet : public w_sheet_ancestor {
public:
    w_taskbar_sheet();

    long il_taskbar_entry = 0;

    // "ue_set_taskbar_text": the caption of this sheet's button.
    void ue_set_taskbar_text(const std::string& text);
    // Splits at "/": out1, out2 get pieces 1 and 2, out4 piece 3 and out3 piece 4; a missing piece is null.
    static void of_split_text(const std::optional<std::string>& text, std::optional<std::string>& out1,
                              std::optional<std::string>& out2, std::optional<std::string>& out3,
                              std::optional<std::string>& out4);

private:
    w_taskbar* reporting() const;
};

}  // namespace widgets
