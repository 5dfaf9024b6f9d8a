/*
 * Draws a window's skinned frame and prepares the pictures and rectangles for it. The caption bar,
 * its buttons and the border are painted from strips of a skin canvas or from plain colours, and
 * of_get_frame_part_rect supplies the geometry that the buttons and the border share. Results go
 * back through return values and reference parameters. The caption bar has to be drawn before the
 * buttons when both use one composition, because it replaces that canvas.
 */
#include "toolbar/n_cst_gdi32.h"

#include <cmath>

#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace toolbar {

namespace draw = rt::draw;

n_cst_gdi32& gdi32() {
    static n_cst_gdi32 g;
    return g;
}

void n_cst_gdi32::of_blit_transparent(draw::Canvas& dest, const draw::Canvas& src, int sx, int sy, int w, int h,
                                      int dx, int dy, draw::Color key) const {
    dest.transparentBlt(draw::Rect::xywh(dx, dy, w, h), src, draw::Rect::xywh(sx, sy, w, h), key);
}

int n_cst_gdi32::grey(draw::Color c) {
    // The divisions are real ones: the blue term carries green and red as fractions, the green term red.
    const double v = static_cast<double>(c);
    // Pure red (255) gives 76.5 from the last term plus about 0.59 from the green term, so 77;
    // whole-number division would give 76. White comes to about 255.7 and is cut to 255, so the
    // result stays within one byte.
    const double g = v / 65536.0 * 0.11 + std::fmod(v, 65536.0) / 256.0 * 0.59 + std::fmod(v, 256.0) * 0.3;
    return static_cast<int>(g);
}

draw::Image n_cst_gdi32::of_make_grey_bitmap(const draw::Image& picture, draw::Color key) const {
    draw::Image out = picture;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const draw::Color c = draw::Image::colorOf(picture.at(x, y));
            // Key pixels keep their colour, so a later transparent blit with the same key still
            // leaves them out.
            if (c == key) continue;
            const auto g = static_cast<std::uint32_t>(grey(c));
            // 65793 is 0x010101: the multiplication copies the grey byte into all three channels,
            // 77 becoming 0x4D4D4D. The pixel's alpha is carried over unchanged.
            out.at(x, y) = draw::Image::pixel(g * 65793u, draw::Image::alphaOf(picture.at(x, y)));
        }
    return out;
}

std::optional<draw::Image> n_cst_gdi32::of_load_bitmap(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    return draw::Image::load(rt::resolvePath(path));
}

std::optional<draw::Image> n_cst_gdi32::of_load_bitmap_sized(const std::string& path, int w, int h) const {
    auto img = of_load_bitmap(path);
    if (!img) return std::nullopt;
    // A zero or negative width or height means the picture keeps its own size.
    if (w > 0 && h > 0) return img->scaled(w, h);
    return img;
}

draw::Region n_cst_gdi32::of_set_window_region(int windowW, int windowH, tagrect& r) const {
    r = {0, 0, windowW, windowH};
    // The ten extra rows push the lower rounded corners below the window's bottom edge, while `r`
    // reports the window's size without them.
    return draw::Region::roundRect({0, 0, windowW, windowH + 10}, 20, 20);
}

int n_cst_gdi32::of_draw_icon_file(const std::string& path, draw::Canvas& c, int x, int y) const {
    const std::string lower = rt::lower(path);
    // The extension test ignores case, but the path is opened as given. A wrong extension, an
    // empty path and a failed draw all return 0.
    if (path.empty() || lower.size() < 4 || lower.substr(lower.size() - 4) != ".ico") return 0;
    return c.drawImageFile(rt::resolvePath(path), draw::Rect::xywh(x, y, 16, 16)) ? 1 : 0;
}

void n_cst_gdi32::of_draw_text(draw::Canvas& c, const std::string& text, draw::Color color, int align,
                               tagrect box) const {
    if (rt::trim(text).empty()) return;
    unsigned format = draw::dt::Left | draw::dt::VCenter | draw::dt::SingleLine;
    if (align == 1 || align == 3) format = draw::dt::Center | draw::dt::VCenter | draw::dt::SingleLine;
    if (align == 2) {
        format = draw::dt::Right | draw::dt::VCenter | draw::dt::SingleLine;
        // The leftmost caption button starts 74 pixels from the right edge, so in a box as wide as
        // the window right-aligned text ends 20 pixels before it. `box` is a copy; the caller's
        // rectangle does not change.
        box.right -= 94;
    }
    draw::Font f;
    f.face = "宋体";
    f.height = 12;
    f.weight = 700;
    f.charSet = 134;
    // The font, colour and background mode set below are undone by the restore, so the caller's
    // canvas settings survive.
    c.save();
    c.setFont(f);
    c.setTextColor(color);
    c.setBkMode(draw::BkMode::Transparent);
    draw::Rect r = box.rect();
    c.drawText(text, r, format);
    c.restore();
}

void n_cst_gdi32::of_draw_caption_bar(bool active, const draw::Canvas& skin, draw::RasterCanvas& composition,
                                      const tagrect& caption) const {
    // The art for an inactive window lies 240 pixels further right in the skin.
    const int s = active ? 0 : 240;
    const int h = static_cast<int>(caption.bottom - caption.top), w = static_cast<int>(caption.right - caption.left);
    // A new composition of the caption's size replaces the old one (nothing accumulates).
    composition = draw::RasterCanvas(std::max(w, 0), std::max(h, 0));
    draw::Canvas& c = composition;
    c.bitBlt(0, 0, 240, h, skin, s + 1, 0);
    // Middle tiles start at 140, over the end of the left piece, and may run past the right edge:
    // at a width of 500 the last one starts at 460. The right cap must come after them, as it
    // covers their end from 400 on.
    for (int x = 140; x < w; x += 80) c.bitBlt(x, 0, 80, h, skin, s + 80, 0);
    c.bitBlt(w - 100, 0, 100, h, skin, s + 140, 0);
}

void n_cst_gdi32::of_get_caption_rect(int windowW, int, const SystemMetrics& m, tagrect& r) const {
    r = {0, 0, windowW, m.captionHeight + 9};
}

// Parts 1, 2 and 4 are the left, right and bottom edges, 7 and 8 the lower corners, 9 to 11 the
// caption buttons from left to right. Any other number yields the whole window.
void n_cst_gdi32::of_get_frame_part_rect(int W, int H, const SystemMetrics& m, tagrect& r, int part) const {
    r = {0, 0, W, H};
    switch (part) {
        case 1: r.right = r.left + m.frameX; break;
        case 2: r.left = r.right - m.frameX; break;
        case 4: r.top = r.bottom - m.frameY; break;
        case 7:
            r.right = r.left + m.frameX;
            r.top = r.bottom - m.frameY;
            break;
        case 8:
            r.left = r.right - m.frameX;
            r.top = r.bottom - m.frameY;
            break;
        case 9:
        case 10:
        case 11:
            // In a window 800 wide the boxes span 726 to 747, 749 to 770 and 772 to 793, two
            // pixels apart.
            r.left = r.right - (part == 9 ? 74 : part == 10 ? 51 : 28);
            r.top += 5;
            r.right = r.left + 21;
            r.bottom = r.top + 21;
            break;
        default: break;
    }
}

void n_cst_gdi32::of_draw_caption_buttons(bool active, const draw::Canvas& skin, draw::Canvas& composition,
                                          std::array<tagrect, 4>& rects, int W, int H, const SystemMetrics& m,
                                          bool maximized, bool closeOnly) const {
    const int g = active ? 0 : 200;
    of_get_frame_part_rect(W, H, m, rects[3], 11);
    composition.bitBlt(static_cast<int>(rects[3].left), 0, 22, 30, skin, 480 + g, 0);
    // `rects[1]` and `rects[2]` keep whatever they held before when only the one button is drawn;
    // `rects[0]` is not written here at all.
    if (closeOnly) return;
    of_get_frame_part_rect(W, H, m, rects[1], 9);
    composition.bitBlt(static_cast<int>(rects[1].left), 0, 22, 30, skin, 630 + g, 0);
    of_get_frame_part_rect(W, H, m, rects[2], 10);
    composition.bitBlt(static_cast<int>(rects[2].left), 0, 22, 30, skin, (maximized ? 530 : 580) + g, 0);
}

void n_cst_gdi32::of_draw_frame_border(int W, int H, const SystemMetrics& m, draw::Canvas& c, draw::Color c1,
                                       draw::Color c2, draw::Color c3, draw::Color c4) const {
    const draw::Color colors[4] = {c1, c2, c3, c4};
    const int C = m.captionHeight + 9;
    // Each edge is painted as up to four strips, one per colour. With a `frameX` of 4 the left
    // edge becomes four one-pixel columns, `c1` outermost. Both sides start below the caption
    // height `C`, leaving the caption's own area untouched.
    for (int edge : {1, 2, 4}) {
        tagrect base;
        of_get_frame_part_rect(W, H, m, base, edge);
        for (int k = 0; k < 4; ++k) {
            tagrect r = base;
            if (edge == 1) {
                r.top += C;
                if (k == 0) r.right -= 3;
                if (k == 1) r.left += 1, r.right -= 2;
                if (k == 2) r.left += 2, r.right -= 1;
                if (k == 3) r.left += 3;
            } else if (edge == 2) {
                r.top += C;
                if (k == 0) r.left += 2;
                if (k == 1) r.left += 2, r.right -= 3;
                if (k == 2) r.left += 1, r.right -= 4;
                if (k == 3) r.right -= 5;
            } else {
                if (k == 0) r.top += 3;
                if (k == 1) r.top += 2, r.bottom -= 1, r.left += 1, r.right -= 1;
                if (k == 2) r.top += 1, r.bottom -= 2, r.left += 2, r.right -= 2;
                if (k == 3) r.bottom -= 3, r.left += 3, r.right -= 3;
            }
            // Fixed insets can use up a thin frame: with a `frameX` of 3 the first left strip has
            // no width, and such strips are skipped.
            if (r.right > r.left && r.bottom > r.top) c.fillRect(r.rect(), draw::Brush::solid(colors[k]));
        }
    }
}

}  // namespace toolbar
