// A push button built of ordinary controls: the caption is a one-row grid generated from source (a grey
// caption with a white copy under it makes the engraved disabled look), the picture a picture list box of
// three pictures (normal, hot, disabled), the 3-D edge four lines whose colours swap between raised and
// pressed. Looks: normal, hot, pressed, raised (held outside). It follows the pointer with the mouse
// capture and posts "clicked" (a completed click, Space, Enter on a default button) and "ue_cancel" (Esc on
// a cancel button) to itself.
//
// Mouse (layout units relative to the button): "mousemove", "lbuttondown", "lbuttonup" raise the button's
// ue_ events; moves over the caption and the picture are handed on as the button's own.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/value.h"
#include "search/uo_picture_listbox.h"
#include "widgets/pfc_tooltip.h"

namespace search {

class pfc_button : public rt::UserObject {
public:
    pfc_button();
    ~pfc_button() override;

    rt::Picture* p_temporary_bit_map;
    rt::Line* ln_right;
    rt::Line* ln_bottom;
    rt::dw::DataWindow* dw_command_button_text;
    search::uo_picture_listbox* uo_bitmap;
    rt::Line* ln_left;
    rt::Line* ln_top;

    // ---- configuration (read at construction)
    rt::Value is_text = rt::Value(std::string());
    rt::Value is_tip_text = rt::Value(std::string());
    rt::Value is_picture = rt::Value(std::string());
    rt::Value is_hot_picture = rt::Value(std::string());
    rt::Value is_disabled_picture = rt::Value(std::string());
    long il_mask_color = 0xC0C0C0;
    bool ib_default = false;
    bool ib_cancel = false;
    int ii_pixel_width = 0, ii_pixel_height = 0;
    long il_text_color = 0;
    long il_back_color = 0xC8D0D4;       // 212, 208, 200
    long il_focus_back_color = 0xE0E8EC;
    long il_hot_back_color = 0xE6F0F5;
    bool ib_keep_border = false;
    int ii_value = 0;

    // ---- state
    bool ib_enabled = true;
    int ii_state = 0;
    bool ib_highlighted = false;
    int ii_normal_item = 0, ii_hot_item = 0, ii_disabled_item = 0;
    long il_picture_x = 0, il_picture_y = 0, il_text_x = 0, il_text_y = 0;
    long il_light_line_color = 0, il_dark_line_color = 0;
    int ii_tool_id = 0;
    long il_data = 0;
    widgets::pfc_tooltip inv_tooltip;
    bool ib_mouse_down = false, ib_captured = false, ib_held_outside = false, ib_has_focus = false;

    // The generated caption grid's source for a caption colour.
    static std::string captionSource(long textColor);

    void of_set_data(long v) { il_data = v; }
    int of_get_value() const { return ii_value; }
    int of_release_capture();
    int of_set_held_outside(bool held) { ib_held_outside = held; return 1; }
    static long of_pos_from_end(const std::string& text, const std::string& sought);
    bool of_is_held_outside() const { return ib_held_outside; }
    bool of_is_captured() const { return ib_captured; }
    int of_capture();
    void of_set_back_color(long color);
    void of_show_picture();
    void of_set_pictures(long maskColor);
    void of_set_tip_text(const std::string& text);
    bool of_is_enabled() const { return ib_enabled; }
    void of_enable(const rt::Value& enable);
    void of_resize(int widthPx, int heightPx);
    void of_draw_border(int style);

    // The caption's colour as the grid holds it now.
    long captionColor() const;
private:
    void mouseMove(long flags, int x, int y);
    void lbuttonDown();
    void lbuttonUp(int x, int y);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x <= width() && y <= height(); }
    void setCaptionColor(long c);
};

}  // namespace search
