// The cool button: an owner-drawn push button with a face of one colour or a two-colour gradient (rendered
// once into a face buffer), a normal and a hot picture, a caption whose colour follows the state, a raised
// edge while hovered, a sunken edge while held down, a frame and a focus rectangle, and a tip. While the
// left mouse button holds it down its two face colours are exchanged (a gradient shows reversed). It posts
// "clicked" to itself when released after a press.
// (`uo_gradientfillbutton` is the same button that keeps its face as built.)
//
// Drawing: of_draw asks for a repaint; "ue_paint" (canvas in EventArgs::extra) draws the current state.
// Mouse (layout units): "lbuttondown", "lbuttonup", "mousemove" raise the button's ue_ events; keys:
// Space and Enter show the pressed look and, as a push button does, click.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/draw/canvas.h"
#include "runtime/sys/value.h"
#include "widgets/uo_tooltip.h"

namespace widgets {

class uo_coolbutton : public rt::UserObject {
public:
    uo_coolbutton();
    ~uo_coolbutton() override;

    bool acceptsFocus() const override { return rt::Control::acceptsFocus(); }

    // ---- settings
    rt::Value ii_fixed_picture_size = rt::Value(0L);
    std::string is_picture_name, is_hot_picture_name;
    int ii_picture_position = 0;
    bool ib_show_frame = true;
    long il_frame_color = 0x743C00;
    long il_text_color = 0;
    long il_disabled_text_color = 0x808080;
    long il_hover_text_color = 0xA00000;
    rt::Value ii_face_style = rt::Value(1L);
    long il_face_color_from = 0xFFFFFF;
    long il_face_color_to = 0xE6D2C8;
    int ii_tip_style = 1;
    bool ib_show_focus = true;

    // ---- state
    long il_normal_color_from = 0, il_normal_color_to = 0;
    unsigned long iul_picture = 0, iul_hot_picture = 0;
    bool ib_hover = false, ib_pressed = false;
    int ii_picture_size = 0;
    long iul_face_dc = -1;
    int ii_width_px = 0, ii_height_px = 0;
    rt::draw::Rect istr_client_rect;
    uo_tooltip iuo_tip;

    // ---- drawing (the face and the whole button)
    void of_fill_face(rt::draw::Canvas& dc, rt::draw::Rect rect, long from, long to, const rt::Value& style);
    void of_refresh();
    void of_build_face_buffer();
    void of_draw();
    // ---- pictures, layout, border
    static void of_split_rgb(long colour, int& red, int& green, int& blue);
    void of_release_pictures();
    void of_paint_buffer(rt::draw::Canvas& dc, const rt::draw::Rect& rect);
    void of_draw_border(rt::draw::Canvas& dc, const rt::draw::Rect& rect);
    long of_load_picture(const std::string& name, int size);
    int of_get_picture_size();
    static void of_layout_rects(int position, const rt::draw::Rect& whole, rt::draw::Rect& picture,
                                rt::draw::Rect& text, int size);
    static long of_get_stock_id(const std::string& name, int& kind);

    // The whole button in its state drawn on `c` (what "ue_paint" does).
    void drawOn(rt::draw::Canvas& c);
    // The picture file behind an icon handle ("" when none).
    std::string pictureFile(unsigned long handle) const;
    int draws() const { return draws_; }
    int faceBuilds() const { return faceBuilds_; }

protected:
    // The gradient-fill button keeps its face colours while pressed and answers a Space struck with the
    // left button held itself.
    bool exchangesColours_ = true;

private:
    void exchange();
    void restore();
    void lbuttonDown();
    void lbuttonUp();
    void mouseMove(long flags, int x, int y);
    long keyDown(long key);
    void keyUp(long key);
    void tip(int x, int y);
    static bool held(int key);

    struct Picture {
        std::string file;
        int size = 0;
        std::optional<rt::draw::Color> key;  // a bitmap's transparent colour
    };
    std::map<unsigned long, Picture> pictures_;
    std::unique_ptr<rt::draw::Canvas> face_;  // the face buffer, made on the canvas kind that draws it
    bool faceStale_ = true;
    long faceFrom_ = 0, faceTo_ = 0;
    rt::Value faceStyle_;
    bool leftDown_ = false;  // the left mouse button went down on the button and is not yet up
    bool tipRegistered_ = false;
    std::string tipText_;
    int draws_ = 0, faceBuilds_ = 0;
};

}  // namespace widgets
