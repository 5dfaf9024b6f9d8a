// The drawing service of skinned windows, on the runtime canvas: a copy that leaves out a key colour, a grey
// copy of a picture, loading pictures and icons, the window shape with rounded top corners, a caption title
// in a bold 12-pixel font, and the skinned caption bar, caption buttons and frame edges read from a skin
// picture. It keeps no state; every picture it returns belongs to the caller.
//
// Window geometry is given as the window's outer size in pixels (origin at its top-left corner) together
// with the three system metrics the skin's geometry uses.
//
// The skin picture is laid out in columns from x 0: the caption background of an active window at 0..239
// and of an inactive one at 240..479; the close, restore, maximise and minimise pictures (22 x 30) of an
// active window at 480, 530, 580 and 630, those of an inactive window 200 columns further right.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "runtime/draw/canvas.h"
#include "runtime/draw/image.h"
#include "runtime/draw/region.h"
#include "runtime/draw/raster_canvas.h"

namespace toolbar {

struct tagrect {
    long left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const tagrect&) const = default;
    rt::draw::Rect rect() const {
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    }
};

struct SystemMetrics {
    int captionHeight = 18;  // SM_CYCAPTION
    int frameX = 4;          // SM_CXFRAME
    int frameY = 4;          // SM_CYFRAME
};

class n_cst_gdi32 {
public:
    // Copies the w x h area at (sx, sy) of `src` to (dx, dy) of `dest`, leaving out the key colour.
    void of_blit_transparent(rt::draw::Canvas& dest, const rt::draw::Canvas& src, int sx, int sy, int w, int h,
                             int dx, int dy, rt::draw::Color key) const;
    // A grey copy: every pixel but the key colour becomes RGB(g, g, g).
    rt::draw::Image of_make_grey_bitmap(const rt::draw::Image& picture, rt::draw::Color key) const;
    static int grey(rt::draw::Color c);
    std::optional<rt::draw::Image> of_load_bitmap(const std::string& path) const;
    std::optional<rt::draw::Image> of_load_bitmap_sized(const std::string& path, int w, int h) const;
    // The window's shape: its rectangle moved to the origin (left in `r`), rounded 20 x 20 at the top,
    // the bottom reaching 10 pixels below the window so only the top corners show rounded.
    rt::draw::Region of_set_window_region(int windowW, int windowH, tagrect& r) const;
    // 1 when the file is an icon drawn at (x, y), 16 x 16; 0 otherwise.
    int of_draw_icon_file(const std::string& path, rt::draw::Canvas& c, int x, int y) const;
    // The title in bold 12-pixel "宋体": code 0 left, 1 and 3 centred, 2 right (the box's right edge moved
    // 94 pixels left first). Blank texts draw nothing. The background shows through.
    void of_draw_text(rt::draw::Canvas& c, const std::string& text, rt::draw::Color color, int align,
                      tagrect box) const;

    void of_draw_caption_bar(bool active, const rt::draw::Canvas& skin, rt::draw::RasterCanvas& composition,
                             const tagrect& caption) const;
    void of_get_caption_rect(int windowW, int windowH, const SystemMetrics& m, tagrect& r) const;
    // Elements 1, 2 and 3 of `rects` get the minimise, maximise-or-restore and close buttons (element 0,
    // the caption band, is not touched). `maximized` shows the restore picture; `closeOnly` skips the others.
    void of_draw_caption_buttons(bool active, const rt::draw::Canvas& skin, rt::draw::Canvas& composition,
                                 std::array<tagrect, 4>& rects, int windowW, int windowH, const SystemMetrics& m,
                                 bool maximized, bool closeOnly) const;
    void of_draw_frame_border(int windowW, int windowH, const SystemMetrics& m, rt::draw::Canvas& c,
                              rt::draw::Color c1, rt::draw::Color c2, rt::draw::Color c3, rt::draw::Color c4) const;
    // Part codes: 1 left, 2 right, 4 bottom edge, 7 and 8 the bottom corners, 9 minimise, 10 maximise or
    // restore, 11 close button; any other code the whole window.
    void of_get_frame_part_rect(int windowW, int windowH, const SystemMetrics& m, tagrect& r, int part) const;
};

// The one service of the program.
n_cst_gdi32& gdi32();

}  // namespace toolbar
