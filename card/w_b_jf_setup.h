// Points rules set-up: the six points settings on the first page (saved only from that page), and on the
// second the redemption goods given or relieved of their points per unit, one item at a time.
#pragma once

#include <memory>

#include "card/points_settings_panel.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/window.h"
#include "widgets/nvo_tab.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_b_jf_setup : public rt::Window {
public:
    w_b_jf_setup();

    rt::CommandButton* cb_export;
    rt::CommandButton* cb_save;
    rt::Tab* tab_1;
    rt::TabPage* tabpage_1;
    rt::TabPage* tabpage_2;
    rt::StaticText* st_title;
    rt::GroupBox* gb_op;
    rt::GroupBox* gb_op_2;
    PointsSettingsPanel panel;
    // The second page.
    rt::EditMask* em_4;
    rt::CommandButton* cb_2;  // take the points away from the current item of dw_3
    rt::CommandButton* cb_1;  // give the current item of dw_2 the points in em_4
    widgets::wfc_u_dw* dw_3;      // items with points
    widgets::wfc_u_dw* dw_2;      // items without

    widgets::nvo_tab inv_tab;
    int il_right_margin = 0;
    int columnRight_ = 0, saveRight_ = 0;  // the save column's distance from the right edge, as designed
    int il_bottom_margin = 0;

    // True when the points settings shown were written (from the first page only).
    bool save();
    void givePoints();
    void takePoints();

private:
    void retrieveLists();
    void layout();
    // The first page's settings (the second page's box only gives an item its points at once), saved from
    // whichever page is shown when a close from outside asks for them.
    std::unique_ptr<corefun::ShownEntries> entries_;
};

inline constexpr const char* kPointsMissing = "请录入积分 ...";

}  // namespace card
