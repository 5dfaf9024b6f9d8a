// The member and customer pick lists (w_member_card_ziliao_list_search, w_consumer_ziliao_list_search):
// every card; Enter takes one column of the current row, a double-click another of the clicked row, and
// the window closes with it as its text result; Esc closes without one.
#pragma once

#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace card {

class w_card_pick_list : public rt::Window {
public:
    rt::dw::DataWindow* dw_1;

protected:
    w_card_pick_list(const char* cls, const char* caption, const char* dataObject, const char* enterColumn,
                     const char* doubleClickColumn, bool centre);
};

}  // namespace card
