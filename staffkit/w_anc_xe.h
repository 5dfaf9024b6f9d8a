// The skinned window ancestor: a caption bar composed off-screen from the skin's caption picture, with the
// window's icon, its title and three caption buttons, rounded top corners and a border of four colours.
// The skin is chosen by the program's skin name (gs_skin) and described in "content.ini": section
// "General" key "skin" names the current skin; the skin's own section holds "captionbar" (the picture),
// "border1".."border4" (colours) and "Title_Align" (1 left, 2 centred, 3 right).
//
// The caption is composed on load, resize, activation and deactivation; "ue_draw" paints the composed
// caption and the border onto the frame's surface, which the front end shows in the caption strip at the
// top of the window (the frame's non-client area here).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/draw/geometry.h"
#include "runtime/draw/image.h"
#include "runtime/draw/raster_canvas.h"
#include "toolbar/n_cst_gdi32.h"

namespace staffkit {

using tagrect = toolbar::tagrect;

class w_anc_xe : public rt::Window {
public:
    w_anc_xe();
    ~w_anc_xe() override;

    int ii_title_align = 0;
    std::string is_captionbar_file;
    long il_hwnd = 0;
    bool ib_first_paint_done = false;
    int ii_caption_height = 0;
    bool il_skin_loaded = false;  // the caption picture is loaded (the skin's bitmap handle is not 0)
    long il_window_width = 0;
    tagrect istr_window_rect;
    std::array<tagrect, 4> istr_rects{};  // [0] title box, [1] minimise, [2] maximise/restore, [3] close
    // X in the caption picture of the normal image of the close, restore, maximise and minimise buttons.
    std::array<long, 4> il_button_offset{480, 530, 580, 630};
    long il_pressed_button = 0;
    long il_border_color1 = 0, il_border_color2 = 0, il_border_color3 = 0, il_border_color4 = 0;
    bool ib_active = true;

    void wf_set_first_paint_done(bool done) { ib_first_paint_done = done; }
    void wf_set_windowstate(rt::WindowState state) { setWindowState(state); }
    bool wf_is_sheet() const;
    void wf_compose_caption(bool active);
    void wf_read_skin(const std::string& file, const std::string& section);
    void wf_release_skin();
    void wf_load_skin();

    // The caption strip at the top of the window, where the front end shows the composed caption, and the
    // left, right and bottom edges, where it shows the border.
    rt::UserObject* uo_caption;
    std::vector<rt::UserObject*> uo_border;
    // The composed caption bar (empty without a skin), and the frame as "ue_draw" last painted it: the
    // caption and the four-colour border on the window's outer size.
    const rt::draw::Image& captionImage() const { return caption_.image(); }
    const rt::draw::Image& frameImage() const { return frame_.image(); }
    const rt::draw::Region& windowRegion() const { return region_; }
    bool skinLoaded() const { return il_skin_loaded; }
    // The caption strip's height in layout units: descendants place their controls below it.
    static int captionUnits();
    static toolbar::SystemMetrics metrics();
    // The caption buttons' rectangles in window pixels: 1 minimise, 2 maximise or restore, 3 close.
    tagrect buttonRect(int button) const { return istr_rects[static_cast<std::size_t>(button)]; }
    // The title over the composed caption, on the canvas that shows it (the title box is istr_rects[0]).
    void paintTitle(rt::draw::Canvas& c) const;
    // The non-client events, with positions in window pixels (origin at the window's top-left corner):
    // the hit test answers 8 minimise, 9 maximise or restore, 20 close, 0 elsewhere (and clears a press
    // the pointer left); a press shows the button's pressed picture and answers 1 on a button; a release
    // over the pressed button acts. The first non-client paint answers 1, later ones post "ue_draw".
    long ue_nchittest(int x, int y);
    long ue_nclbuttondown(unsigned long hit, int x, int y);
    long ue_nclbuttonup(unsigned long hit);
    long ue_ncpaint();
    // The pressed button's picture and where it goes on the caption (x in window pixels); empty when none.
    const rt::draw::Image& pressedImage() const { return pressed_; }
    int pressedX() const { return pressedX_; }

private:
    void ue_draw();
    // The entry of istr_rects (1 caption, 2..4 the buttons) holding the point, edges included; 0 none.
    int rectAt(int x, int y) const;
    // The window's shape follows the region (none: the whole window).
    void setRegion(rt::draw::Region region);
    void placeBorder();
    int windowPixelsW() const;
    int windowPixelsH() const;
    std::unique_ptr<rt::draw::RasterCanvas> skin_;
    rt::draw::RasterCanvas caption_{0, 0};
    rt::draw::RasterCanvas frame_{0, 0};
    rt::draw::Region region_;
    rt::draw::Image pressed_;
    int pressedX_ = 0;
};

}  // namespace staffkit
