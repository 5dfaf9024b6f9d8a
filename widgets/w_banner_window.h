// The banner look the password, set-up and code-table windows share: a picture at the top right beside a
// band that carries the window's hint or title, and a rule under both; the band and the rule follow the
// window's width.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace widgets {

// The picture at the right end of the set-up windows' banners (drawn into the program's pics/).
inline constexpr const char* kBannerPicture = "pics\\banner.bmp";

class w_banner_window : public rt::Window {
public:
    rt::Picture* p_1;
    rt::Rectangle* r_1;
    rt::GroupBox* gb_2;

protected:
    w_banner_window();
    // The hint in the band, created under `name` right after the banner's own controls.
    rt::StaticText* addHint(const char* name, const char* text);

private:
    void layout();
};

}  // namespace widgets
