// The ancestor of the period query and report windows: a date-range selector (uo_1), one result grid (dw_1)
// and the query (uo_cb_1, F4), print (uo_cb_3, F5) and close (uo_cb_2, Esc) buttons along the bottom right.
// The grid grows with the window; the buttons keep to the bottom-right corner; Enter moves on like Tab.
//
// A descendant, after the ancestor's constructor:
//   dw_1->SetDataObject("d_report");
//   on("open", ...)                          // the ancestor's open has run: bind dw_1 to the transaction
//   uo_cb_1->on("ue_button_click", ...)      // read the period (uo_1->of_get_range: a preset's as of now),
//                                            // refuse a start after the end with kStartAfterEnd, retrieve
//   uo_cb_3->on("ue_button_click", ...)      // print or preview dw_1
// The buttons are XP-style buttons: "ue_button_click" [flags, x, y] runs when one is pressed (mouse,
// Enter or Space); F4 and F5 raise it with 0, 0, 0.
// The ancestor does no database work and shows no message.
#pragma once

#include <memory>
#include <optional>

#include "widgets/uo_commandbutton.h"
#include "search/uo_date_sec.h"
#include "widgets/uo_xpbutton.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "toolbar/pfc_n_cst_resize.h"

namespace toolbar {

inline constexpr const char* kStartAfterEnd = "开始时间大于结束时间!";

class w_diglog : public rt::Window {
public:
    w_diglog();
    ~w_diglog() override;

    widgets::uo_commandbutton* uo_cb_2;  // close
    widgets::uo_commandbutton* uo_cb_3;  // print
    widgets::uo_commandbutton* uo_cb_1;  // query
    search::uo_date_sec* uo_1;     // the date-range selector
    rt::dw::DataWindow* dw_1;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;

    // Made `extra` units wider than designed (a descendant's control needs the room): the band, the grid
    // and the buttons keep to the right edge. Before the open.
    void widen(int extra);

    // The resize service on (true: created with the workspace as its base size; 0 when one exists) or off
    // (destroyed: 1, none: 0); -1 for a null switch.
    int of_init_dialog(std::optional<bool> on);
    pfc_n_cst_resize* inv_resize_service() const { return resize_ && resize_->isValid() ? resize_.get() : nullptr; }

private:
    std::shared_ptr<pfc_n_cst_resize> resize_;
};

}  // namespace toolbar
