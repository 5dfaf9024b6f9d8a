// The drawing service of skinned windows: the grey formula, the key-colour copy, the window shape, the
// caption and frame geometry, and the caption bar composed from a skin picture.
#include <gtest/gtest.h>

#include "runtime/draw/raster_canvas.h"
#include "toolbar/n_cst_gdi32.h"

namespace {

using toolbar::n_cst_gdi32;
using toolbar::tagrect;
namespace draw = rt::draw;

TEST(Gdi32Test, GreyKeepsTheKeyColourAndWeighsTheChannels) {
    struct Case {
        draw::Color c;
        int g;
    } cases[] = {{draw::rgb(255, 255, 255), 255}, {draw::rgb(128, 128, 128), 128}, {draw::rgb(255, 0, 0), 77},
                 {draw::rgb(0, 255, 0), 150},     {draw::rgb(0, 0, 255), 28},       {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(n_cst_gdi32::grey(c.c), c.g) << c.c;
    draw::Image img(2, 1);
    img.at(0, 0) = draw::Image::pixel(draw::rgb(255, 0, 0));
    img.at(1, 0) = draw::Image::pixel(draw::rgb(255, 0, 255));
    const draw::Image grey = n_cst_gdi32().of_make_grey_bitmap(img, draw::rgb(255, 0, 255));
    EXPECT_EQ(draw::Image::colorOf(grey.at(0, 0)), draw::rgb(77, 77, 77));
    EXPECT_EQ(draw::Image::colorOf(grey.at(1, 0)), draw::rgb(255, 0, 255));
    EXPECT_EQ(draw::Image::colorOf(img.at(0, 0)), draw::rgb(255, 0, 0));  // the picture given is unchanged
}

TEST(Gdi32Test, TransparentCopyLeavesOutTheKey) {
    draw::RasterCanvas src(2, 1), dest(2, 1);
    draw::Canvas& s = src;
    s.setPixel(0, 0, draw::rgb(255, 0, 255));
    s.setPixel(1, 0, draw::rgb(0, 0, 255));
    draw::Canvas& d = dest;
    d.fillRect({0, 0, 2, 1}, draw::Brush::solid(draw::rgb(0, 255, 0)));
    n_cst_gdi32().of_blit_transparent(dest, src, 0, 0, 2, 1, 0, 0, draw::rgb(255, 0, 255));
    EXPECT_EQ(d.getPixel(0, 0), draw::rgb(0, 255, 0));
    EXPECT_EQ(d.getPixel(1, 0), draw::rgb(0, 0, 255));
}

TEST(Gdi32Test, CaptionAndFramePartsOfAWindow) {
    n_cst_gdi32 g;
    const toolbar::SystemMetrics m{18, 4, 4};
    tagrect r;
    g.of_get_caption_rect(400, 300, m, r);
    EXPECT_EQ(r, (tagrect{0, 0, 400, 27}));
    struct Case {
        int part;
        tagrect expected;
    } cases[] = {{1, {0, 0, 4, 300}},     {2, {396, 0, 400, 300}}, {4, {0, 296, 400, 300}},
                 {7, {0, 296, 4, 300}},   {8, {396, 296, 400, 300}}, {9, {326, 5, 347, 26}},
                 {10, {349, 5, 370, 26}}, {11, {372, 5, 393, 26}}, {3, {0, 0, 400, 300}},
                 {12, {0, 0, 400, 300}}};
    for (const Case& c : cases) {
        g.of_get_frame_part_rect(400, 300, m, r, c.part);
        EXPECT_EQ(r, c.expected) << c.part;
    }
    tagrect shape;
    draw::Region region = g.of_set_window_region(400, 300, shape);
    EXPECT_EQ(shape, (tagrect{0, 0, 400, 300}));
    EXPECT_FALSE(region.contains(0, 0));     // the rounded top corner
    EXPECT_TRUE(region.contains(0, 299));    // the bottom corner is square
    EXPECT_TRUE(region.contains(200, 0));
}

TEST(Gdi32Test, CaptionBarAndButtonsComeFromTheirColumnsOfTheSkin) {
    // A skin whose every column holds its own colour: the copies show where each piece came from.
    draw::RasterCanvas skin(852, 30);
    draw::Canvas& s = skin;
    for (int x = 0; x < 852; ++x) s.fillRect({x, 0, x + 1, 30}, draw::Brush::solid(static_cast<draw::Color>(x)));
    n_cst_gdi32 g;
    draw::RasterCanvas caption(0, 0);
    g.of_draw_caption_bar(true, skin, caption, tagrect{0, 0, 400, 27});
    draw::Canvas& c = caption;
    EXPECT_EQ(caption.size().cx, 400);
    EXPECT_EQ(c.getPixel(0, 0), 1u);          // left piece from column 1
    EXPECT_EQ(c.getPixel(139, 0), 140u);
    EXPECT_EQ(c.getPixel(140, 0), 80u);       // tiles from column 80
    EXPECT_EQ(c.getPixel(299, 0), 159u);
    EXPECT_EQ(c.getPixel(300, 0), 140u);      // the right end from column 140
    EXPECT_EQ(c.getPixel(399, 0), 239u);
    g.of_draw_caption_bar(false, skin, caption, tagrect{0, 0, 400, 27});
    EXPECT_EQ(c.getPixel(0, 0), 241u);
    EXPECT_EQ(c.getPixel(399, 0), 479u);

    std::array<tagrect, 4> rects{};
    g.of_draw_caption_buttons(true, skin, caption, rects, 400, 300, {18, 4, 4}, false, false);
    EXPECT_EQ(rects[3], (tagrect{372, 5, 393, 26}));
    EXPECT_EQ(c.getPixel(372, 10), 480u);     // close
    EXPECT_EQ(c.getPixel(326, 10), 630u);     // minimise
    EXPECT_EQ(c.getPixel(349, 10), 580u);     // maximise
    g.of_draw_caption_buttons(false, skin, caption, rects, 400, 300, {18, 4, 4}, true, false);
    EXPECT_EQ(c.getPixel(349, 10), 730u);     // restore of an inactive window

    draw::RasterCanvas window(40, 60);
    g.of_draw_frame_border(40, 60, {18, 6, 6}, window, 1, 2, 3, 4);
    draw::Canvas& w = window;
    EXPECT_EQ(w.getPixel(0, 40), 1u);
    EXPECT_EQ(w.getPixel(1, 40), 2u);
    EXPECT_EQ(w.getPixel(2, 40), 3u);
    EXPECT_EQ(w.getPixel(3, 40), 4u);
    EXPECT_EQ(w.getPixel(39, 40), 1u);        // the right edge's outer band is three columns wide
    EXPECT_EQ(w.getPixel(37, 40), 1u);
    EXPECT_EQ(w.getPixel(36, 40), 2u);
    EXPECT_EQ(w.getPixel(20, 59), 1u);
    EXPECT_EQ(w.getPixel(20, 56), 4u);
}

}  // namespace
