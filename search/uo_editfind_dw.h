// The find box's result list: the rows whose chosen column begins with the box's text; the row the user
// moves to or double-clicks goes back to the box (uo_editfind).
#pragma once

#include <string>

#include "runtime/dw/controls.h"
#include "search/uo_editfind.h"

namespace search {

class uo_editfind_dw : public rt::dw::DataWindow {
public:
    uo_editfind_dw();

    bool ib_select_on_release = false;
    long il_anchor_row = 0;
    std::string is_find_text;
    std::string is_key_column;
    std::string is_show_column;
    std::string is_find_column;
    rt::Ref<uo_editfind> iuo_edit;
    long il_max_rows = 20;
    std::string is_sort_column;
    std::string is_sort_order;
    bool ib_enter_pressed = false;

    void of_choose_row(long row);
    int of_select_range(long row);
    void of_draw_arrow_asc(int x);
    void of_draw_arrow_desc(int x);
    // One search for is_find_text in is_find_column; the number of rows, -1 when the column is not one of
    // the list's.
    long search();
    bool handleKey(int key, int flags) override;

private:
    void clicked(long row, const std::string& object);
};

}  // namespace search
