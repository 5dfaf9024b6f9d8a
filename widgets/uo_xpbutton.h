// The XP-style owner-drawn push button: three looks (0 normal, 1 hot, 2 pressed) with their own caption,
// picture-area and border colours, an icon (another for the hot look), a bitmap stretched over the face,
// a caption with shadow layers, a focus rectangle and a tip. It follows the pointer with the mouse capture,
// shows the pressed look on the left button (`ue_button_click`, which windows extend to run the button's
// action) and posts "clicked" to itself after the release. (`uo_commandbutton` is the same button under
// another class name.)
//
// Painting: `of_paint(look)` asks for the look; the next "ue_paint" (canvas in EventArgs::extra) draws it.
// A paint request nobody asked a look for (the platform repainting) draws the normal look.
// Mouse (layout units relative to the button): "lbuttondown" raises `ue_button_click`, "lbuttonup"
// `ue_lbuttonup`, "mousemove" `ue_mousemove`. Keys: Enter shows the hot look while it goes down and up;
// no key clicks the button, and every key goes on to the window.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/draw/canvas.h"
#include "widgets/n_tooltip.h"

namespace widgets {

class uo_xpbutton : public rt::UserObject {
public:
    uo_xpbutton();
    ~uo_xpbutton() override;

    bool acceptsFocus() const override { return rt::Control::acceptsFocus(); }

    // ---- appearance settings (set where the button is placed; of_refresh applies changes)
    int ii_text_align = 1;  // 0 left, 1 centre, 2 right
    bool ib_multiline = false;
    long il_text_color_normal = 0, il_text_color_hot = 0x800000, il_text_color_pressed = 0;
    int ii_text_shadow = 0;
    long il_shadow_color = 0xC0C0C0;
    int ii_shadow_depth = 1;
    int ii_show_picture = 1;
    int ii_picture_position = 0;  // 0 left, 1 top, 2 right, 3 bottom, 4 the whole face
    std::string is_icon_file, is_hot_icon_file;
    int ii_icon_width = 16, ii_icon_height = 16;
    std::string is_back_bitmap_file;
    int ii_draw_border = 1;
    int ii_draw_edge = 0;
    bool ib_show_focus = true;
    long il_back_color_normal = 0xEAF0F0, il_back_color_hot = 0xC8F5FF, il_back_color_pressed = 0xCDDEE1;
    long il_picture_color_normal = 0xD7E1E1, il_picture_color_hot = 0x96E1FF, il_picture_color_pressed = 0xAFC3C8;
    long il_border_color_normal = 0x743C00, il_border_color_hot = 0x008CE6, il_border_color_pressed = 0x743C00;
    int ii_tip_style = 1;  // 0 none, 2 balloon, other plain
    int ii_tip_title = 0;
    int ii_tip_icon = 0;
    int ii_tip_width = 1000;
    long il_tip_back_color = 0xE1FFFF, il_tip_text_color = 0;

    // ---- constants of the drawing calls
    static constexpr long il_icon_flags = 3;        // draw the icon as it is (normal image)
    static constexpr long il_state_flags = 0x20;    // the disabled (embossed) look
    static constexpr long il_format_align0 = 0x0;   // left
    static constexpr long il_format_align1 = 0x1;   // centre
    static constexpr long il_format_align2 = 0x2;   // right
    static constexpr long il_format_singleline = 0x24;  // one line, centred vertically
    static constexpr long il_format_base = 0x810;   // word break, no prefix

    // ---- resources (0 = none): what of_load_picture loaded
    long il_icon = 0, il_hot_icon = 0, il_back_brush = 0;
    const std::string& iconFile() const { return iconPath_; }
    const std::string& hotIconFile() const { return hotIconPath_; }
    const std::string& backBitmapFile() const { return backPath_; }

    // ---- geometry (pixels of the button's client area)
    rt::draw::Rect istr_client_rect, istr_picture_rect, istr_caption_rect;
    bool ib_has_focus = false;
    n_tooltip inv_tooltip;

    void of_paint(int look);
    void of_refresh();
    void of_apply_settings();
    void of_layout();
    void of_load_picture();
    long of_caption_format();
    void of_draw_caption(rt::draw::Canvas& c, int look);
    void of_release_images();

    // The look asked for last (what the next paint shows), and whether a paint is due.
    int requestedLook() const { return look_; }
    int paintsAsked() const { return paintsAsked_; }
    // The face of `look` drawn on `c` (origin at the button's top-left).
    void paintFace(rt::draw::Canvas& c, int look);

    // The control holding the mouse capture among these buttons (nullptr when none).
    static rt::Control* capture();

    // Floor of v to a 16-bit integer; 0 outside -32768..32767.
    static int floor16(double v);

private:
    void takeClientRect();
    void press();
    void release();
    void mouseMove(int x, int y);
    rt::draw::Font captionFont() const;

    int look_ = 0;
    int paintsAsked_ = 0;
    bool pending_ = false;
    std::string iconPath_, hotIconPath_, backPath_;
};

}  // namespace widgets
