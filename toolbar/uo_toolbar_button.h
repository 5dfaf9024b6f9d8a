// One button of the frame's toolbar, standing for one menu item: icon, caption and drop-down mark framed by
// four edge lines whose colours make its flat, raised ("Up") or sunken ("Down") look. It follows the mouse
// itself (capture, hover, press, release inside or outside), can hold a checked state ("Checked",
// "RadioButton" in a group) and on a click makes its item do what it does from the menu, or pops the item's
// sub-menu up below itself.
//
// Mouse events (raised by the front end, positions in layout units relative to the button):
//   "ue_lbuttondown", "ue_lbuttonup" [flags, x, y], "ue_mousemove" [flags, x, y].
// The grey embossed caption of a disabled button is drawn in "ue_paint" (canvas in EventArgs::extra).
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/draw/canvas.h"
#include "toolbar/uo_angle.h"
#include "toolbar/uo_toolbar_icon.h"

namespace toolbar {

class uo_toolbar;
class nvo_tooltips;

class uo_toolbar_button : public rt::UserObject {
public:
    uo_toolbar_button();
    ~uo_toolbar_button() override;

    uo_toolbar_icon* uo_ico;
    uo_angle* uo_triangle;
    rt::Line* ln_bottom;
    rt::Line* ln_top;
    rt::Line* ln_left;
    rt::Line* ln_right;
    rt::StaticText* st_caption;

    std::string is_caption;
    std::string is_style;
    std::string is_tip_text;
    std::string is_picture;
    int ii_icon_size = 0;
    std::string is_caption_position;
    int ii_group = 0;
    bool ib_checked = false;
    rt::Ref<uo_toolbar> iuo_toolbar;
    bool ib_tracking = false;
    bool ib_pressed = false;
    bool ib_dropdown = false;
    bool ib_hot = false;
    rt::Ref<rt::Menu> im_item;

    // Geometry (layout units).
    // Per byte of caption text: a Chinese character (two bytes) of the 9-point caption font is 12 pixels
    // wide, and a letter or figure up to 6; at 27 units a byte each caption was cut by a pixel or three.
    int ii_char_width = 29;
    int ii_min_width = 160;
    int ii_min_height = 0;
    int ii_ico_x = 0, ii_ico_y = 0, ii_cap_x = 0, ii_cap_y = 0, ii_tri_x = 0, ii_tri_y = 0;
    int ii_down_ico_x = 0, ii_down_ico_y = 0, ii_down_cap_x = 0, ii_down_cap_y = 0, ii_down_tri_x = 0,
        ii_down_tri_y = 0;

    // The tooltip object all buttons share.
    static nvo_tooltips& tooltips();

    void of_set_caption(const std::string& text);
    void of_set_style(const std::string& style);
    void of_set_tip_text(const std::string& text);
    void of_set_picture(const std::string& name);
    void of_set_icon_size(int size);
    void of_set_caption_position(const std::string& position);
    void of_size();
    void of_toggle();
    void of_set_look(const std::string& state);
    void of_layout();
    void of_set_enabled(bool enabled);
    // Draws the grey embossed caption on `c` (the caption control's client area); it changes nothing, so
    // the paint that calls it asks for no other.
    void of_draw_disabled_caption(rt::draw::Canvas& c);
    void of_set_group(int group) { ii_group = group; }
    void of_set_item(rt::Menu* item) { im_item = item; }
    void of_set_toolbar(uo_toolbar* toolbar);
    rt::Menu* of_get_item() const { return im_item.get(); }
    void of_set_dropdown(bool dropdown);
    void of_set_item_enabled(bool enabled);
    void of_set_back_color(long color);

    // Inside test of a position relative to the button (x == Width is outside, y == Height inside).
    bool inside(int x, int y) const;
    // The look last set: "Flat", "Up" or "Down".
    const std::string& look() const { return look_; }

    // The control holding the mouse capture (nullptr when none).
    static rt::Control* capture();

    // What the front end (or a test) reports of the mouse; false when the button takes no mouse input
    // (disabled, hidden or gone), as the platform gives a disabled button none.
    bool userMouseMove(int x, int y);
    bool userMouseDown(int x, int y);
    bool userMouseUp(int x, int y);

private:
    void constructorSequence();
    void lbuttonDown();
    void lbuttonUp(int x, int y);
    void mouseMove(int x, int y);
    void clickedItem();
    std::string look_ = "Flat";
};

}  // namespace toolbar
