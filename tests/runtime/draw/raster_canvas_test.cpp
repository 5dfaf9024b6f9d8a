/*
 * Draws on small in-memory canvases and reads the pixels back. Most tests pair a count of coloured
 * pixels, which catches strays anywhere, with single probes that fix the position. A new canvas is
 * white, and rectangles leave out their right and bottom edges. Pen, brush, clip, origin and
 * current position stay on the canvas between calls, so the order of the calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "runtime/draw/raster_canvas.h"

using namespace rt::draw;

namespace {
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kMagenta = rgb(255, 0, 255);

// Walks the stored pixels directly, so it also counts those outside the clip, which getPixel does
// not report. colorOf drops the alpha before comparing.
int countColour(const RasterCanvas& c, Color col) {
    int n = 0;
    for (auto p : c.image().pixels()) n += Image::colorOf(p) == col;
    return n;
}
}  // namespace

TEST(RasterCanvas, FillRectCoversExactlyItsPixels) {
    RasterCanvas c(20, 20);
    c.fillRect({2, 3, 7, 9}, Brush::solid(kRed));
    EXPECT_EQ(countColour(c, kRed), 5 * 6);
    EXPECT_EQ(c.getPixel(2, 3), kRed);
    EXPECT_EQ(c.getPixel(6, 8), kRed);
    EXPECT_EQ(c.getPixel(7, 8), kWhite);  // right edge excluded
    EXPECT_EQ(c.getPixel(6, 9), kWhite);  // bottom edge excluded
    EXPECT_EQ(c.getPixel(-1, 0), kInvalidColor);
    c.fillRect({0, 0, 20, 20}, Brush::none());
    // The count is still the 5 * 6 = 30 from before, so a null brush painted nothing.
    EXPECT_EQ(countColour(c, kRed), 30);
}

TEST(RasterCanvas, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    RasterCanvas c(20, 20);
    c.setPen(Pen::solid(kBlue));
    c.setBrush(Brush::solid(kRed));
    c.rectangle({0, 0, 10, 6});
    EXPECT_EQ(c.getPixel(0, 0), kBlue);
    EXPECT_EQ(c.getPixel(9, 5), kBlue);
    EXPECT_EQ(c.getPixel(10, 5), kWhite);
    EXPECT_EQ(c.getPixel(1, 1), kRed);
    EXPECT_EQ(countColour(c, kRed), 8 * 4);
    // The box has 60 pixels and the inside 32, which leaves a frame of 28, one pixel thick.
    EXPECT_EQ(countColour(c, kBlue), 10 * 6 - 8 * 4);
    // a null brush leaves the inside alone
    c.setBrush(Brush::none());
    c.setPen(Pen::solid(kGreen));
    c.rectangle({0, 10, 5, 15});
    EXPECT_EQ(c.getPixel(2, 12), kWhite);
    EXPECT_EQ(c.getPixel(0, 12), kGreen);
}

TEST(RasterCanvas, LinesLeaveOutTheirEndPoint) {
    RasterCanvas c(10, 10);
    c.setPen(Pen::solid(kRed));
    c.moveTo(1, 1);
    c.lineTo(6, 1);
    EXPECT_EQ(countColour(c, kRed), 5);
    EXPECT_EQ(c.getPixel(6, 1), kWhite);
    // Starts from (6, 1): lineTo moves the current position to its end point although it leaves
    // that pixel unpainted. This is why joined lines have no gap and (6, 1) is now red.
    c.lineTo(6, 6);
    EXPECT_EQ(c.getPixel(6, 1), kRed);
    EXPECT_EQ(c.getPixel(6, 6), kWhite);
    c.moveTo(0, 9);
    c.lineTo(9, 0);  // a diagonal: one pixel per column
    for (int x = 0; x < 9; ++x) EXPECT_EQ(c.getPixel(x, 9 - x), kRed) << x;
}

TEST(RasterCanvas, PolygonScanlineFill) {
    RasterCanvas c(40, 40);
    // Without a pen only the fill paints, so the pixel counts are those of the scanline rule
    // alone.
    c.setPen(Pen::none());
    c.setBrush(Brush::solid(kRed));
    c.polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, PolyFillMode::Alternate);
    EXPECT_EQ(countColour(c, kRed), 400);
    // a right triangle of legs 20: the pixels whose centres lie inside; the diagonal's own pixels (centres on
    // the right-hand edge) stay out, so row y holds y pixels: 0 + 1 + ... + 19
    RasterCanvas t(40, 40);
    t.setPen(Pen::none());
    t.setBrush(Brush::solid(kBlue));
    t.polygon({{0, 0}, {20, 20}, {0, 20}}, PolyFillMode::Alternate);
    EXPECT_EQ(countColour(t, kBlue), 190);
    EXPECT_EQ(t.getPixel(0, 19), kBlue);
    EXPECT_EQ(t.getPixel(19, 0), kWhite);
    // the pentagram's centre: empty with the alternate rule, filled with winding
    const std::vector<Point> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    RasterCanvas a(100, 100), w(100, 100);
    // Loops over pointers so that the settings reach a and w themselves and not copies.
    for (auto* s : {&a, &w}) {
        s->setPen(Pen::none());
        s->setBrush(Brush::solid(kGreen));
    }
    a.polygon(star, PolyFillMode::Alternate);
    w.polygon(star, PolyFillMode::Winding);
    EXPECT_EQ(a.getPixel(50, 50), kWhite);
    EXPECT_EQ(w.getPixel(50, 50), kGreen);
    // This pixel lies in the top arm, which the outline goes round once, so it is filled even with
    // the alternate rule.
    EXPECT_EQ(a.getPixel(50, 10), kGreen);
}

TEST(RasterCanvas, EllipseAndRoundRectStayInsideTheirBox) {
    RasterCanvas c(30, 30);
    c.setPen(Pen::solid(kBlue));
    c.setBrush(Brush::solid(kRed));
    c.ellipse({0, 0, 20, 20});
    EXPECT_EQ(c.getPixel(0, 0), kWhite);
    EXPECT_EQ(c.getPixel(10, 10), kRed);
    // The outline touches the middle of the box's top edge, while the corner at (0, 0) stays
    // clear.
    EXPECT_EQ(c.getPixel(10, 0), kBlue);
    EXPECT_EQ(c.getPixel(20, 10), kWhite);
    RasterCanvas r(30, 30);
    r.setPen(Pen::none());
    r.setBrush(Brush::solid(kRed));
    r.roundRect({0, 0, 30, 20}, 10, 10);
    EXPECT_EQ(r.getPixel(0, 0), kWhite);
    EXPECT_EQ(r.getPixel(15, 0), kRed);
    EXPECT_EQ(r.getPixel(0, 10), kRed);
}

TEST(RasterCanvas, GradientsHaveTheirEndColoursAtTheEdges) {
    RasterCanvas c(50, 20);
    c.gradientFillRect({0, 0, 50, 10}, kRed, kBlue, GradientMode::Horizontal);
    EXPECT_EQ(c.getPixel(0, 0), kRed);
    EXPECT_EQ(c.getPixel(49, 9), kBlue);
    const Color mid = c.getPixel(25, 5);
    // The blend runs over 49 steps so that both edge columns get the pure colours. At x = 25 red
    // is 255 * 24 / 49, about 125, and blue 255 * 25 / 49, about 130.
    EXPECT_NEAR(redOf(mid), 125, 3);
    EXPECT_NEAR(blueOf(mid), 130, 3);
    EXPECT_EQ(c.getPixel(0, 0), c.getPixel(0, 9));  // constant down a column
    EXPECT_EQ(c.getPixel(50 - 1, 10), kWhite);

    RasterCanvas v(10, 40);
    v.gradientFillRect({0, 0, 10, 40}, kWhite, rgb(0, 0, 0), GradientMode::Vertical);
    EXPECT_EQ(v.getPixel(3, 0), kWhite);
    EXPECT_EQ(v.getPixel(3, 39), rgb(0, 0, 0));
    EXPECT_EQ(v.getPixel(0, 20), v.getPixel(9, 20));  // constant along a row
    // Going down from white to black, no row may be lighter than the one above it.
    for (int y = 1; y < 40; ++y) EXPECT_LE(redOf(v.getPixel(0, y)), redOf(v.getPixel(0, y - 1)));

    // the tab painter's four-colour fill: two triangles meeting on the diagonal
    RasterCanvas t(21, 21);
    const GradientVertex tl{{0, 0}, kRed}, tr{{20, 0}, kGreen}, bl{{0, 20}, kBlue}, br{{20, 20}, kWhite};
    t.gradientFillTriangle(tl, tr, bl);
    // Shares the corners tr and bl with the first triangle, so both give the same colours along
    // the diagonal where they meet.
    t.gradientFillTriangle(br, tr, bl);
    EXPECT_EQ(t.getPixel(0, 0), kRed);
    EXPECT_EQ(t.getPixel(20, 0), kGreen);
    EXPECT_EQ(t.getPixel(0, 20), kBlue);
    EXPECT_EQ(t.getPixel(20, 20), kWhite);
}

TEST(RasterCanvas, ClippingLimitsEveryDrawing) {
    RasterCanvas c(40, 40);
    c.intersectClip({10, 10, 20, 20});
    c.fillRect({0, 0, 40, 40}, Brush::solid(kRed));
    EXPECT_EQ(countColour(c, kRed), 100);
    EXPECT_EQ(c.getPixel(5, 5), kInvalidColor);  // outside the clip
    EXPECT_EQ(c.clipBox(), (Rect{10, 10, 20, 20}));
    c.save();
    // setClip replaces the square instead of intersecting with it; the square comes back only
    // because save() stored it first.
    c.setClip(Region::ellipse({0, 0, 40, 40}));
    c.fillRect({0, 0, 40, 40}, Brush::solid(kBlue));
    EXPECT_EQ(c.getPixel(20, 20), kBlue);
    EXPECT_EQ(c.getPixel(0, 0), kInvalidColor);
    c.restore();  // back to the square
    c.setPen(Pen::solid(kGreen));
    c.moveTo(0, 15);
    c.lineTo(40, 15);
    EXPECT_EQ(c.getPixel(10, 15), kGreen);
    // The clip has to go before the next checks, since getPixel gives kInvalidColor outside it.
    // They then show that the line left no paint to the left of x = 10.
    c.setClip(std::nullopt);
    EXPECT_EQ(c.getPixel(0, 15), kWhite);
    EXPECT_EQ(c.getPixel(0, 0), kWhite);
    // excluding a rectangle, and a clip given under a shifted origin
    RasterCanvas e(20, 20);
    e.excludeClip({5, 5, 10, 10});
    e.fillRect({0, 0, 20, 20}, Brush::solid(kRed));
    EXPECT_EQ(countColour(e, kRed), 400 - 25);
    RasterCanvas o(20, 20);
    o.setOrigin({10, 10});
    o.intersectClip({0, 0, 5, 5});
    // With the origin at (10, 10) this rectangle covers the whole surface, while the clip covers
    // surface pixels 10 to 14 both ways, so 25 pixels are painted.
    o.fillRect({-10, -10, 10, 10}, Brush::solid(kRed));
    EXPECT_EQ(countColour(o, kRed), 25);
    // image() is addressed in surface pixels and ignores the origin, so this proves where the
    // paint really went.
    EXPECT_EQ(Image::colorOf(o.image().at(12, 12)), kRed);
}

TEST(RasterCanvas, MaskedBlitLeavesTheKeyColourOut) {
    // a 4x4 icon: magenta background (the key) with a red 2x2 centre
    RasterCanvas src(4, 4);
    src.fillRect({0, 0, 4, 4}, Brush::solid(kMagenta));
    src.fillRect({1, 1, 3, 3}, Brush::solid(kRed));
    RasterCanvas dst(10, 10);
    dst.fillRect({0, 0, 10, 10}, Brush::solid(kBlue));
    dst.transparentBlt({2, 2, 6, 6}, src, {0, 0, 4, 4}, kMagenta);
    EXPECT_EQ(dst.getPixel(2, 2), kBlue);  // key: the background shows
    EXPECT_EQ(dst.getPixel(3, 3), kRed);
    EXPECT_EQ(dst.getPixel(4, 4), kRed);
    EXPECT_EQ(dst.getPixel(5, 5), kBlue);
    EXPECT_EQ(countColour(dst, kMagenta), 0);
    // stretched to twice the size
    RasterCanvas big(10, 10);
    big.transparentBlt({0, 0, 8, 8}, src, {0, 0, 4, 4}, kMagenta);
    // The 2x2 centre becomes 4x4. An exact 16 also means that stretching mixes no red with the key
    // colour at the border.
    EXPECT_EQ(countColour(big, kRed), 16);
}

TEST(RasterCanvas, MonochromeMaskTrickGivesTheSameAsTransparentBlt) {
    // The classic transparent copy through a monochrome mask and raster operations.
    RasterCanvas src(4, 4);
    src.fillRect({0, 0, 4, 4}, Brush::solid(kMagenta));
    src.fillRect({1, 1, 3, 3}, Brush::solid(kRed));
    RasterCanvas dst(10, 10);
    dst.gradientFillRect({0, 0, 10, 10}, kBlue, kGreen, GradientMode::Horizontal);
    // Copied before dst changes, so both methods start from the same gradient.
    RasterCanvas expected = dst;
    expected.transparentBlt({3, 3, 7, 7}, src, {0, 0, 4, 4}, kMagenta);

    const int w = 4, h = 4, dx = 3, dy = 3;
    auto mask = dst.createCompatible(w, h, true);
    auto inverse = dst.createCompatible(w, h, true);
    auto composite = dst.createCompatible(w, h, false);
    auto image = dst.createCompatible(w, h, false);
    // Copying colour to monochrome turns pixels of the source's background colour white and all
    // others black. Making the key the background colour therefore gives a mask that is white
    // around the icon and black on it.
    const Color kept = src.setBkColor(kMagenta);
    mask->bitBlt(0, 0, w, h, src, 0, 0, rop::SrcCopy);
    src.setBkColor(kept);
    inverse->bitBlt(0, 0, w, h, *mask, 0, 0, rop::NotSrcCopy);
    composite->bitBlt(0, 0, w, h, dst, dx, dy, rop::SrcCopy);
    // Keeps the destination where the mask is white and blacks out the shape of the icon.
    composite->bitBlt(0, 0, w, h, *mask, 0, 0, rop::SrcAnd);
    image->bitBlt(0, 0, w, h, src, 0, 0, rop::SrcCopy);
    // The opposite cut: the icon keeps its colours and the key area becomes black.
    image->bitBlt(0, 0, w, h, *inverse, 0, 0, rop::SrcAnd);
    // At each pixel one of the two pictures is black, which is zero, so the exclusive or returns
    // the other. At the icon's corner that is the gradient xor 0, and at its centre 0 xor red.
    composite->bitBlt(0, 0, w, h, *image, 0, 0, rop::SrcInvert);
    dst.bitBlt(dx, dy, w, h, *composite, 0, 0, rop::SrcCopy);

    // The whole surfaces are compared, so a change outside the 4x4 area would fail as well.
    EXPECT_EQ(dst.image().pixels(), expected.image().pixels());
    EXPECT_EQ(dst.getPixel(4, 4), kRed);
    EXPECT_NE(dst.getPixel(3, 3), kMagenta);
}

TEST(RasterCanvas, EdgesFocusRectAndInversion) {
    const SystemColors& sc = systemColors();
    RasterCanvas c(20, 20);
    Rect r{0, 0, 10, 10};
    c.drawEdge(r, edge::Raised, bf::Rect | bf::Adjust);
    // A raised edge is two rings, each one pixel thick, so Adjust moves every side of r in by 2.
    // drawEdge writes the result into the rectangle passed to it.
    EXPECT_EQ(r, (Rect{2, 2, 8, 8}));
    EXPECT_EQ(c.getPixel(0, 0), sc.get(sys::Light3D));
    EXPECT_EQ(c.getPixel(9, 9), sc.get(sys::DkShadow3D));
    EXPECT_EQ(c.getPixel(1, 1), sc.get(sys::BtnHighlight));
    EXPECT_EQ(c.getPixel(8, 8), sc.get(sys::BtnShadow));
    Rect s{10, 10, 20, 20};
    c.drawEdge(s, edge::SunkenOuter, bf::Rect);
    // A sunken edge swaps the light: the shadow is at the top left and the highlight at the bottom
    // right.
    EXPECT_EQ(c.getPixel(10, 10), sc.get(sys::BtnShadow));
    EXPECT_EQ(c.getPixel(19, 19), sc.get(sys::BtnHighlight));
    EXPECT_EQ(s, (Rect{10, 10, 20, 20}));  // no Adjust: unchanged

    RasterCanvas f(12, 12);
    f.fillRect({0, 0, 12, 12}, Brush::solid(rgb(10, 20, 30)));
    // auto makes a copy here; a reference would follow the drawing and the comparisons would mean
    // nothing.
    const auto before = f.image().pixels();
    f.drawFocusRect({1, 1, 11, 11});
    EXPECT_NE(f.image().pixels(), before);
    // The focus rectangle is drawn by inverting pixels, so drawing it again at the same place
    // removes it.
    f.drawFocusRect({1, 1, 11, 11});
    EXPECT_EQ(f.image().pixels(), before);
    f.invertRect({0, 0, 1, 1});
    // Each channel becomes 255 minus its value: 10, 20, 30 turn into 245, 235, 225.
    EXPECT_EQ(f.getPixel(0, 0), rgb(245, 235, 225));
}

TEST(RasterCanvas, HatchedAndPatternBrushes) {
    RasterCanvas c(16, 16);
    // In transparent mode the gaps between hatch lines keep what was there; in opaque mode, set
    // below, they take the background colour.
    c.setBkMode(BkMode::Transparent);
    c.fillRect({0, 0, 16, 16}, Brush::hatched(Hatch::Horizontal, kRed));
    EXPECT_EQ(countColour(c, kRed), 2 * 16);  // rows 0 and 8
    EXPECT_EQ(c.getPixel(3, 1), kWhite);
    c.setBkMode(BkMode::Opaque);
    c.setBkColor(kBlue);
    c.fillRect({0, 0, 16, 16}, Brush::hatched(Hatch::Cross, kRed));
    EXPECT_EQ(c.getPixel(3, 1), kBlue);
    // The pattern repeats every 8 pixels, so column 8 is a vertical line of the cross, while (3,
    // 1) lies in a gap.
    EXPECT_EQ(c.getPixel(8, 3), kRed);
}

TEST(RasterCanvas, TextIsASolidBoxOfItsMeasuredExtent) {
    RasterCanvas c(100, 40);
    Font f;
    // A negative height gives the character height itself, here 12 pixels. Latin letters then take
    // 6 pixels across and the Chinese characters further down 12.
    f.height = -12;
    c.setFont(f);
    c.setBkMode(BkMode::Transparent);
    c.setTextColor(kRed);
    Rect r{0, 0, 100, 40};
    c.drawText("OK", r, dt::Center | dt::VCenter | dt::SingleLine);
    // "OK" is 12 x 12, centred: x 44..56, y 14..26
    EXPECT_EQ(countColour(c, kRed), 144);
    EXPECT_EQ(c.getPixel(44, 14), kRed);
    EXPECT_EQ(c.getPixel(55, 25), kRed);
    EXPECT_EQ(c.getPixel(43, 14), kWhite);
    // clipped to the box unless told otherwise
    RasterCanvas d(100, 40);
    d.setFont(f);
    d.setTextColor(kRed);
    d.setBkMode(BkMode::Transparent);
    Rect small{0, 0, 10, 10};
    d.drawText("合计金额", small, dt::SingleLine);
    // The text measures 48 by 12, but only the 10 by 10 box lets paint through.
    EXPECT_EQ(countColour(d, kRed), 100);
    Rect noclip{0, 20, 10, 30};
    d.drawText("合计金额", noclip, dt::SingleLine | dt::NoClip);
    // The unclipped text covers all 48 * 12 pixels from y = 20 down, clear of the first box, so
    // the two counts simply add up.
    EXPECT_EQ(countColour(d, kRed), 100 + 48 * 12);
}

TEST(RasterCanvas, PixelsAndPngRoundTrip) {
    RasterCanvas c(5, 3);
    c.setPixel(1, 2, rgb(1, 2, 3));
    EXPECT_EQ(c.getPixel(1, 2), rgb(1, 2, 3));
    const std::string path = ::testing::TempDir() + "raster_roundtrip.png";
    // Asserted, because everything below reads this file back.
    ASSERT_TRUE(c.writePng(path));
    auto back = Image::load(path);
    ASSERT_TRUE(back);
    // PNG is lossless, so every stored pixel must return unchanged.
    EXPECT_EQ(back->pixels(), c.image().pixels());
    ASSERT_TRUE(c.image().writePpm(::testing::TempDir() + "raster_roundtrip.ppm"));
    // a loaded image becomes a surface of its own size
    auto buf = c.loadImage(path, 0, 0);
    ASSERT_TRUE(buf);
    // Width and height 0 ask for the picture's own size.
    EXPECT_EQ(buf->size(), (Size{5, 3}));
    EXPECT_EQ(buf->getPixel(1, 2), rgb(1, 2, 3));
    auto scaled = c.loadImage(path, 10, 6);
    EXPECT_EQ(scaled->size(), (Size{10, 6}));
    // At twice the size, (3, 5) halves to (1, 2), the pixel set at the start.
    EXPECT_EQ(scaled->getPixel(3, 5), rgb(1, 2, 3));
}
