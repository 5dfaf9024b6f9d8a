// The frame's toolbar: a strip whose row of buttons is built at run time from a menu. One
// `uo_toolbar_button` per item with a picture (a top-level item's toolbar picture name when its toolbar
// flag is on, a sub-item's tag), a separator in front of each item with a toolbar space. Buttons and
// separators are opened on the window that holds the toolbar, over its strip, and replaced by each build.
//
// Every function is also an event of the same name, so callers that know only the class name can drive
// it ("of_build_from_menu" takes the menu in EventArgs::object).
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/core/window.h"
#include "runtime/draw/canvas.h"
#include "toolbar/uo_toolbar_button.h"
#include "toolbar/uo_toolbar_edge.h"
#include "toolbar/uo_toolbar_menuseperator.h"

namespace toolbar {

class uo_toolbar : public rt::UserObject {
public:
    uo_toolbar();

    uo_toolbar_edge* uo_topline;
    uo_toolbar_edge* uo_bottomline;
    rt::Line* ln_4;
    rt::Line* ln_1;
    rt::Line* ln_2;
    rt::Line* ln_3;
    rt::Line* ln_5;

    std::string is_caption_position = "Bottom";
    int ii_icon_size = 16;
    std::vector<rt::Ref<uo_toolbar_button>> iuo_buttons;
    std::vector<rt::Ref<uo_toolbar_menuseperator>> iuo_separators;
    rt::Ref<rt::Window> iw_parent;
    long il_max_height = 0;
    long il_row_width = 0;
    long il_gap = 9;

    void ue_paint(rt::draw::Canvas* c);
    void of_build_from_menu(rt::Menu* menu);
    void of_find_parent_window();
    void of_set_caption_position(const rt::Value& position);
    void of_set_caption_position(const std::string& position) { of_set_caption_position(rt::Value(position)); }
    void of_set_caption_position(const char* position) { of_set_caption_position(rt::Value(position)); }
    void of_layout();
    void of_place_bottom_line();
    void of_refresh_layout();
    void of_show_bottom_line();
    void of_fit_width();
    void of_hide_bottom_line();
    void of_set_icon_size(const rt::Value& size);
    void of_enable_button(const rt::Value& index, bool enabled);
    void of_enable_item(rt::Menu* item, bool enabled);
    void of_resize_layout();

    // The buttons of the current row (valid ones, in build order).
    std::vector<uo_toolbar_button*> buttons() const;
    // The button that stands for `item`, nullptr when none.
    uo_toolbar_button* buttonOf(const rt::Menu* item) const;

private:
    void layout(int lineGap, bool separators);
};

}  // namespace toolbar
