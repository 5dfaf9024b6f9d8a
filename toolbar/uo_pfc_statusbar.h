// The status bar: a row of panels (picture, text, font, alignment, colours, pointer) along the bottom of
// its window. It paints nothing itself: every panel frame, picture and text and the size grip are objects
// of its grid `dw_panel`, generated as grid syntax, so the grid's presentation draws them on the canvas.
// It docks itself at the bottom of its window, changes panel texts on request and reports clicks on a
// panel ("ue_panel_clicked" / "ue_panel_doubleclicked" [panel]).
//
// Every function is also an event of the same name; "of_add_panels" takes a std::vector<us_statusbar_panel>
// in EventArgs::extra, "of_add_panel" one us_statusbar_panel there.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "widgets/us_statusbar_panel.h"

namespace toolbar {

using widgets::us_font_statusbar;
using widgets::us_statusbar_panel;

class uo_pfc_statusbar : public rt::UserObject {
public:
    uo_pfc_statusbar();

    rt::dw::DataWindow* dw_panel;

    int ii_dock_mode = 1;
    int ii_panel_count = 0;
    long il_back_color = 67108864;  // the button face
    std::vector<us_statusbar_panel> istr_panels;  // panel n is istr_panels[n - 1]
    rt::Ref<rt::Window> iw_parent;
    int ii_pixel_width = 0;
    int ii_pixel_height = 0;
    bool ib_parent_maximized = false;

    int of_draw_size_grip(int show);
    int of_set_text(int panel, const std::string& text);
    int of_dock(int mode);
    int of_add_panels(const std::vector<us_statusbar_panel>& panels);
    // One record of any type: a us_statusbar_panel is added; anything else shows the parameter message.
    int of_add_panel(const std::any& record);
    void of_set_defaults(int first, int last);
    int of_build_panels();
    void of_resize();
    void of_find_parent_window();

    // The texts of the last build (destroy and create statements) and of the last grip call.
    const std::string& lastDestroyText() const { return lastDestroy_; }
    const std::string& lastCreateText() const { return lastCreate_; }

    // "00" format: at least two digits.
    static std::string number00(int n);

private:
    void construct();
    void reportClick(const rt::EventArgs& a, const char* event);
    std::string lastDestroy_, lastCreate_;
};

inline constexpr const char* kPanelParmTitle = "参数错误";
inline constexpr const char* kPanelParmText = "期待一个状态条项目的结构：us_statusbar_panel";

}  // namespace toolbar
