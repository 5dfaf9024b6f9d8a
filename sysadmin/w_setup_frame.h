// The frame the restaurant's set-up windows share: the banner (title `st_3` in the band, picture `p_1`
// at the right edge, band `r_1`, rule `gb_2`, all following the window's width) and the group boxes
// `gb_1`, `gb_4`. Option windows and code item dialogs also take the keys: Esc closes the window without
// a question, F5 clicks the action button.
#pragma once

#include "runtime/core/controls.h"
#include "widgets/w_banner_window.h"

namespace sysadmin {

class w_setup_frame : public widgets::w_banner_window {
public:
    rt::StaticText* st_3;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_4;

protected:
    w_setup_frame();
    // Esc and F5 from now on; F5 clicks `action` (nullptr: only Esc).
    void handleFrameKeys(rt::CommandButton* action);
    // The banner title.
    void setBannerTitle(const std::string& text) { st_3->setText(text); }

private:
    rt::CommandButton* action_ = nullptr;
    bool keys_ = false;
};

}  // namespace sysadmin
