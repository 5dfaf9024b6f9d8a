// The choice of data classes to clear, one box per class (and a sixteenth box `cbx_1`): ticking the goods
// class (`cbx_hp`) takes the stock class (`cbx_kcs`) out of the choice while it stays ticked. The clearing
// itself is the data-clearing window's (`w_data_clear`); these windows only hold the choice. Two forms: this
// window of its own (OK, cancel) and the same boxes on the maintenance dialog frame (w_data_dele_all_asa).
#pragma once

#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysadmin {

// The fifteen class boxes by name, in the windows' order.
inline constexpr const char* kClearClassBoxes[15] = {"cbx_kcs", "cbx_czk", "cbx_hyk",  "cbx_srlb", "cbx_fylb",
                                                     "cbx_jbr", "cbx_spfl", "cbx_khfl", "cbx_gysfl", "cbx_ck",
                                                     "cbx_bm",  "cbx_zh",   "cbx_gys",  "cbx_kh",   "cbx_hp"};

// Creates the fifteen class boxes and `cbx_1` on `w` with the tie rule; returns them in that order.
std::vector<rt::CheckBox*> addClearClassBoxes(rt::Window& w);

class w_data_dele_all : public rt::Window {
public:
    w_data_dele_all();
    std::vector<rt::CheckBox*> boxes;  // the fifteen, then cbx_1
    rt::CommandButton* cb_cancel;
    rt::CommandButton* cb_ok;
};

}  // namespace sysadmin
