// The consumption journal: the purchases of a period on the first page, the lines of the chosen one on the
// second. It only reads. The member consumption window presets it to its card's purchases of the month.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "search/uo_comctl_datetime.h"
#include "widgets/nvo_tab.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_out_ls : public rt::Window {
public:
    w_out_ls();

    rt::CommandButton* cb_1;  // filter again
    rt::CommandButton* cb_2;
    rt::CommandButton* cb_export;
    rt::CommandButton* cb_save;  // query
    rt::GroupBox *gb_op, *gb_op_2;
    rt::Line* ln_1;
    rt::Picture* p_logo;
    rt::StaticText *st_1, *st_2, *st_title;
    rt::Tab* tab_1;
    search::uo_comctl_datetime *uo_1, *uo_2;
    widgets::wfc_u_dw* dw_1;  // the purchases
    widgets::wfc_u_dw* dw_2;  // the lines of the chosen one

    widgets::nvo_tab inv_tab;
    int il_right_margin = 0;
    int il_bottom_margin = 0;
    // The filter the journal itself set (the month preset's card), which the filter button applies again.
    std::string is_filter;

    void query();
    void filterAgain();
    void presetMonth(const std::string& card, const std::string& logo);

private:
    void layout();
    long pageChanged(int oldPage, int newPage);
};

// The purchase last chosen in a journal; kept for the whole run.
std::string& gs_selected_consumption_id();

}  // namespace card
