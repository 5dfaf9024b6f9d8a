// The QPainter canvas rendered into images: geometry conventions, clipping, text, buffers and blits.
#include <gtest/gtest.h>

#include "runtime/qt/qt_canvas.h"

using namespace rt::draw;
using rt::qt::QtCanvas;

namespace {

constexpr Color kRed = rgb(255, 0, 0), kBlue = rgb(0, 0, 255), kWhite = rgb(255, 255, 255), kBlack = 0;

// The rectangle is half-open, so right and bottom are not sampled. The mid-grey threshold counts
// solid ink and the darker part of antialiased glyph edges. Keep r inside the canvas, because
// getPixel returns kInvalidColor beyond it.
int darkPixels(const QtCanvas& c, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (greyLevel(c.getPixel(x, y)) < 128) ++n;
    return n;
}

}  // namespace

TEST(QtCanvas, RectangleOutlineStaysInsideItsRightAndBottomEdges) {
    QtCanvas c(20, 20);
    c.setPen(Pen::solid(kRed));
    c.setBrush(Brush::solid(kBlue));
    // With half-open edges the last painted column is 9 and the last row is 11, so x = 10 and y =
    // 12 must stay white. QPainter's own drawRect with a one-pixel pen would reach one pixel
    // further.
    c.rectangle({2, 3, 10, 12});
    EXPECT_EQ(c.getPixel(2, 3), kRed);
    EXPECT_EQ(c.getPixel(9, 11), kRed);
    EXPECT_EQ(c.getPixel(5, 6), kBlue);
    EXPECT_EQ(c.getPixel(10, 6), kWhite);
    EXPECT_EQ(c.getPixel(5, 12), kWhite);
    c.fillRect({0, 0, 2, 2}, Brush::solid(kBlack));
    EXPECT_EQ(c.getPixel(1, 1), kBlack);
    EXPECT_EQ(c.getPixel(2, 1), kWhite);
    EXPECT_EQ(c.getPixel(-1, 0), kInvalidColor);
}

TEST(QtCanvas, OriginAndRegionClipsApply) {
    QtCanvas c(40, 40);
    c.setOrigin({10, 10});
    c.fillRect({0, 0, 2, 2}, Brush::solid(kRed));
    // Resetting the origin first lets the checks read plain canvas coordinates: logical (0, 0) was
    // painted at (10, 10).
    c.setOrigin({0, 0});
    EXPECT_EQ(c.getPixel(10, 10), kRed);
    EXPECT_EQ(c.getPixel(9, 9), kWhite);
    // An ellipse clip leaves the corners alone; a region less a hole leaves the hole.
    c.setClip(Region::ellipse({0, 0, 40, 40}).combined(Region::rect({15, 15, 25, 25}), RegionOp::Diff));
    c.fillRect({0, 0, 40, 40}, Brush::solid(kBlue));
    c.setClip(std::nullopt);
    // The ellipse has centre (20, 20) and radius 20. (1, 1) is about 27 away and so clipped, (20,
    // 5) is 15 away and painted, and (20, 20) falls in the hole.
    EXPECT_EQ(c.getPixel(1, 1), kWhite);
    EXPECT_EQ(c.getPixel(20, 5), kBlue);
    EXPECT_EQ(c.getPixel(20, 20), kWhite);
    // Region fill without a clip.
    c.fillRegion(Region::polygon({{30, 30}, {39, 30}, {30, 39}}), Brush::solid(kBlack));
    // The slanted side is x + y = 69: (31, 31) sums to 62 and is inside, (38, 38) sums to 76 and
    // is outside.
    EXPECT_EQ(c.getPixel(31, 31), kBlack);
    EXPECT_EQ(c.getPixel(38, 38), kWhite);
    // save/restore bring back the clip.
    c.save();
    c.intersectClip({0, 0, 5, 5});
    c.fillRect({0, 0, 40, 40}, Brush::solid(kRed));
    c.restore();
    // (6, 6) lies outside the 5 by 5 clip, so it turns black only if restore has lifted that clip.
    c.fillRect({6, 6, 7, 7}, Brush::solid(kBlack));
    EXPECT_EQ(c.getPixel(4, 4), kRed);
    EXPECT_NE(c.getPixel(5, 20), kRed);
    EXPECT_EQ(c.getPixel(6, 6), kBlack);
}

TEST(QtCanvas, ChineseTextIsDrawnAndMeasured) {
    QtCanvas c(200, 40);
    Font f;
    f.face = "宋体";
    f.height = -16;
    c.setFont(f);
    c.setBkMode(BkMode::Transparent);
    Rect calc{0, 0, 0, 0};
    // CalcRect writes the measured size back into calc, which starts empty, so the size checked
    // below comes from this call alone.
    c.drawText("餐台结帐", calc, dt::CalcRect | dt::SingleLine);
    // A full-width character advances by about the 16-pixel em, 64 for four; the bounds 56 and 72
    // tolerate two pixels of difference per character.
    EXPECT_GE(calc.width(), 4 * 14);
    EXPECT_LE(calc.width(), 4 * 18);
    EXPECT_GE(calc.height(), 16);
    Rect r{0, 0, 200, 40};
    const int h = c.drawText("餐台结帐", r, dt::Center | dt::VCenter | dt::SingleLine);
    EXPECT_GT(h, 0);
    EXPECT_GT(darkPixels(c, {0, 0, 200, 40}), 40);
    // Centred: nothing at the far left.
    EXPECT_EQ(darkPixels(c, {0, 0, 40, 40}), 0);
    EXPECT_EQ(c.textExtent("ab").cx * 2, c.textExtent("abab").cx);
    const TextMetrics m = c.textMetrics();
    EXPECT_EQ(m.height, m.ascent + m.descent);
}

TEST(QtCanvas, OpaqueTextFillsItsBackground) {
    QtCanvas c(100, 30);
    c.setBkMode(BkMode::Opaque);
    c.setBkColor(kBlue);
    c.setTextColor(kWhite);
    c.textOut(0, 0, "Tahoma");
    // The background fill covers the text cell, not the whole canvas. White glyph ink must not
    // reach (1, 1), or it would hide the blue.
    EXPECT_EQ(c.getPixel(1, 1), kBlue);
    EXPECT_EQ(c.getPixel(99, 29), kWhite);
}

TEST(QtCanvas, WebdingsTrianglesAreDrawnAsMarkers) {
    QtCanvas c(30, 30);
    Font f;
    f.face = "Webdings";
    f.height = -18;
    c.setFont(f);
    c.setTextColor(kBlack);
    c.setBkMode(BkMode::Transparent);
    c.textOut(2, 2, "5");
    EXPECT_GT(darkPixels(c, {0, 0, 30, 30}), 20);
    // The header sort marker of a grid comes through drawText: a down triangle, wide at the top.
    QtCanvas d(30, 30);
    d.setFont(f);
    d.setTextColor(kBlack);
    d.setBkMode(BkMode::Transparent);
    Rect r{0, 0, 30, 30};
    d.drawText("6", r, dt::Center | dt::VCenter | dt::SingleLine);
    // The middle rows 13 to 16 are left out, so the two bands compare the shape's ends. A
    // symmetric shape, such as a missing-glyph box, would give similar counts.
    const int top = darkPixels(d, {0, 0, 30, 13}), bottom = darkPixels(d, {0, 17, 30, 30});
    EXPECT_GT(top, bottom);
    EXPECT_GT(top, 10);
}

TEST(QtCanvas, GradientsRunFromOneColourToTheOther) {
    QtCanvas c(100, 10);
    c.gradientFillRect({0, 0, 100, 10}, kBlack, kWhite, GradientMode::Horizontal);
    EXPECT_LT(greyLevel(c.getPixel(0, 5)), 10);
    EXPECT_GT(greyLevel(c.getPixel(99, 5)), 245);
    // Halfway along, 50 / 100 * 255 is about 128.
    EXPECT_NEAR(greyLevel(c.getPixel(50, 5)), 128, 10);
    QtCanvas t(20, 20);
    t.gradientFillTriangle({{0, 0}, kRed}, {{20, 0}, kRed}, {{0, 20}, kRed});
    EXPECT_EQ(t.getPixel(2, 2), kRed);
    EXPECT_EQ(t.getPixel(18, 18), kWhite);
}

TEST(QtCanvas, MaskedBlitThroughOffScreenBuffers) {
    QtCanvas screen(20, 20);
    screen.fillRect({0, 0, 20, 20}, Brush::solid(kBlue));
    // A picture: red square with a white surround; its mask: black where the picture shows.
    auto pic = screen.createCompatible(10, 10, false);
    // The surround has to be black, since the final OR leaves the destination unchanged only where
    // the source is 0.
    pic->fillRect({0, 0, 10, 10}, Brush::solid(kBlack));
    pic->fillRect({3, 3, 7, 7}, Brush::solid(kRed));
    auto mask = screen.createCompatible(10, 10, true);
    ASSERT_TRUE(mask->isMonochrome());
    // Colour to monochrome: the picture's background colour (black) becomes white.
    pic->setBkColor(kBlack);
    mask->bitBlt(0, 0, 10, 10, *pic, 0, 0, rop::SrcCopy);
    EXPECT_EQ(mask->getPixel(0, 0), kWhite);
    EXPECT_EQ(mask->getPixel(4, 4), kBlack);
    // Monochrome to colour: white becomes the destination's background colour, black its text colour.
    screen.setBkColor(kWhite);
    screen.setTextColor(kBlack);
    // The AND keeps blue under white and clears the square to black; the OR then adds red to that
    // black. In the reverse order the AND would wipe out the picture.
    screen.bitBlt(5, 5, 10, 10, *mask, 0, 0, rop::SrcAnd);
    screen.bitBlt(5, 5, 10, 10, *pic, 0, 0, rop::SrcPaint);
    EXPECT_EQ(screen.getPixel(5, 5), kBlue);    // outside the mask: unchanged
    EXPECT_EQ(screen.getPixel(9, 9), kRed);     // inside: the picture
    EXPECT_EQ(screen.getPixel(16, 16), kBlue);  // beyond the blit
    // Transparent blit leaves the key colour out.
    QtCanvas dst(10, 10);
    dst.transparentBlt({0, 0, 10, 10}, *pic, {0, 0, 10, 10}, kBlack);
    EXPECT_EQ(dst.getPixel(0, 0), kWhite);
    EXPECT_EQ(dst.getPixel(4, 4), kRed);
}

TEST(QtCanvas, FocusRectTwiceRemovesItAndInvertRectInverts) {
    QtCanvas c(20, 20);
    c.fillRect({0, 0, 20, 20}, Brush::solid(kBlue));
    // A deep copy keeps the snapshot independent of later painting.
    const QImage before = c.image().copy();
    c.drawFocusRect({2, 2, 18, 18});
    EXPECT_NE(c.image(), before);
    // The rectangle must match the first call exactly for the second drawing to cancel it.
    c.drawFocusRect({2, 2, 18, 18});
    EXPECT_EQ(c.image(), before);
    c.invertRect({0, 0, 1, 1});
    EXPECT_EQ(c.getPixel(0, 0), rgb(255, 255, 0));
}

TEST(QtCanvas, EdgesAdjustTheRectangle) {
    QtCanvas c(20, 20);
    Rect r{0, 0, 20, 20};
    c.drawEdge(r, edge::Sunken, bf::Rect | bf::Adjust);
    // The sunken edge is two pixels thick on each side, so Adjust moves 0 to 2 and 20 to 18.
    EXPECT_EQ(r, (Rect{2, 2, 18, 18}));
    EXPECT_EQ(c.getPixel(0, 0), systemColors().get(sys::BtnShadow));
    EXPECT_EQ(c.getPixel(19, 19), systemColors().get(sys::BtnHighlight));
}
