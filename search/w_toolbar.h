// The sample frame: the owner-drawn toolbar built from the main menu, the status bar's three panels, the
// main menu drawn by the menu painter, and two grids side by side with a split bar between them. The
// frame's own objects are reached by class name, so this library does not depend on theirs.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "search/uo_pfc_splitbar.h"

namespace search {

class w_toolbar : public rt::Window {
public:
    w_toolbar();

    uo_pfc_splitbar* st_spliter_m;
    rt::dw::DataWindow* dw_2;
    rt::dw::DataWindow* dw_1;
    rt::Control* uo_statusbar_driver = nullptr;
    rt::Control* uo_toolbar_driver = nullptr;
    std::shared_ptr<rt::Object> inv_menu_painter;

    void wf_close();
    void wf_test_message();
    void wf_set_status_text(const std::string& text);

private:
    void openSequence();
    void layout();
    std::shared_ptr<rt::Menu> menu_;
};

}  // namespace search
