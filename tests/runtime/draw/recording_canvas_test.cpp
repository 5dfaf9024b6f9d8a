/*
 * Checks that a RecordingCanvas writes the draw calls it receives as lines of text, so a paint
 * routine can be tested by comparing strings. paintTab supplies a realistic sequence for the first
 * test; the others cover off-screen buffers, text measuring and passing calls on to an inner
 * canvas. Buffers made with createCompatible report to the canvas that made them: lines() gives
 * that canvas's own calls, allLines() adds theirs in the order they happened.
 */
#include <gtest/gtest.h>

#include "runtime/draw/raster_canvas.h"
#include "runtime/draw/recording_canvas.h"

using namespace rt::draw;

namespace {
// A tab face as an owner-drawn tab control paints it: background, outline, cut corner, caption.
void paintTab(Canvas& c, int w, int h, bool enabled) {
    c.fillRect({0, 0, w, h}, Brush::solid(rgb(236, 233, 216)));
    const Pen old = c.setPen(Pen::solid(rgb(145, 155, 156)));
    c.moveTo(0, 0);
    c.lineTo(w - 1, 0);
    c.lineTo(w - 1, h);
    c.fillRegion(Region::polygon({{w - 5, 0}, {w, 0}, {w, 5}}), Brush::solid(rgb(255, 255, 255)));
    // Puts back the pen the caller had. On a new canvas that is the default one, hence
    // setPen(solid,0,#000000) in the expected list. Font, text colour and background mode stay
    // changed.
    c.setPen(old);
    c.setBkMode(BkMode::Transparent);
    Font f;
    f.face = "宋体";
    f.height = -12;
    f.charSet = 134;
    c.setFont(f);
    Rect t{0, 0, w, h};
    if (enabled) {
        c.setTextColor(rgb(0, 0, 0));
        c.drawText("销售", t, 0x8025);
    } else {
        // The disabled caption is drawn twice in the same rectangle, highlight first and shadow
        // over it, so the order of the two passes matters.
        c.setTextColor(systemColors().get(sys::BtnHighlight));
        c.drawText("销售", t, 0x8025);
        c.setTextColor(systemColors().get(sys::BtnShadow));
        c.drawText("销售", t, 0x8025);
    }
}
}  // namespace

TEST(RecordingCanvas, RecordsTheSequenceOfCalls) {
    RecordingCanvas c({80, 24});
    paintTab(c, 80, 24, false);
    const std::vector<std::string> want{
        "fillRect(0,0,80,24,solid #ECE9D8)",
        "setPen(solid,1,#919B9C)",
        "moveTo(0,0)",
        "lineTo(79,0)",
        "lineTo(79,24)",
        "fillRegion(polygon(75,0 80,0 80,5),solid #FFFFFF)",
        "setPen(solid,0,#000000)",
        "setBkMode(transparent)",
        "setFont(\"宋体\",-12,400,charset 134)",
        "setTextColor(#FFFFFF)",
        "drawText(\"销售\",0,0,80,24,0x8025)",
        "setTextColor(#808080)",
        "drawText(\"销售\",0,0,80,24,0x8025)",
    };
    EXPECT_EQ(c.lines(), want);
    EXPECT_EQ(c.lines("drawText").size(), 2u);
    EXPECT_EQ(c.position(), (Point{79, 24}));
}

TEST(RecordingCanvas, BuffersAndBlitsAreNamed) {
    RecordingCanvas c({100, 50});
    auto buf = c.createCompatible(40, 20, false);
    buf->fillRect({0, 0, 40, 20}, Brush::solid(rgb(255, 0, 0)));
    auto mask = c.createCompatible(40, 20, true);
    mask->bitBlt(0, 0, 40, 20, *buf, 0, 0, rop::SrcCopy);
    c.bitBlt(5, 6, 40, 20, *buf, 0, 0, rop::SrcCopy);
    c.transparentBlt({0, 0, 20, 10}, *buf, {0, 0, 40, 20}, rgb(255, 0, 255));
    EXPECT_EQ(c.allLines(), (std::vector<std::string>{
                                "createCompatible(40,20 -> buffer1)",
                                "[buffer1] fillRect(0,0,40,20,solid #FF0000)",
                                "createCompatible(40,20,mono -> buffer2)",
                                "[buffer2] bitBlt(0,0,40,20,buffer1,0,0,srccopy)",
                                "bitBlt(5,6,40,20,buffer1,0,0,srccopy)",
                                "transparentBlt(0,0,20,10,buffer1,0,0,40,20,key #FF00FF)",
                            }));
    EXPECT_EQ(c.lines().size(), 4u);  // the screen's own calls only
    EXPECT_TRUE(buf->size() == (Size{40, 20}));
    EXPECT_TRUE(mask->isMonochrome());
    EXPECT_EQ(c.loadImage("/nonexistent.bmp", 0, 0), nullptr);
    // The failed load is recorded too, with null as its result.
    EXPECT_EQ(c.lines().back(), "loadImage(\"/nonexistent.bmp\",0,0 -> null)");
}

TEST(RecordingCanvas, MeasuresWithTheFixedMetricsAndAnswersCalcRect) {
    RecordingCanvas c({200, 100});
    Font f;
    f.height = -12;
    c.setFont(f);
    // At height -12 a Latin letter is 6 px wide and a Chinese character 12, so two of them measure
    // 12 and 24.
    EXPECT_EQ(c.textExtent("ab"), (Size{12, 12}));
    EXPECT_EQ(c.textExtent("合计"), (Size{24, 12}));
    Rect r{10, 10, 10, 10};
    const int h = c.drawText("&File", r, 0x424);  // CalcRect | SingleLine | VCenter: the "&" is no character
    // The call wrote the measured size into r: four letters of 6 px give right = 10 + 24 = 34, one
    // line of 12 px gives bottom = 10 + 12 = 22.
    EXPECT_EQ(r, (Rect{10, 10, 34, 22}));
    EXPECT_EQ(h, 12);
}

TEST(RecordingCanvas, ForwardsToAnInnerCanvas) {
    RecordingCanvas c(std::make_unique<RasterCanvas>(20, 20));
    c.fillRect({0, 0, 10, 10}, Brush::solid(rgb(0, 0, 255)));
    auto buf = c.createCompatible(4, 4, false);
    buf->fillRect({0, 0, 4, 4}, Brush::solid(rgb(0, 255, 0)));
    c.bitBlt(12, 12, 4, 4, *buf, 0, 0, rop::SrcCopy);
    EXPECT_EQ(c.getPixel(5, 5), rgb(0, 0, 255));
    EXPECT_EQ(c.getPixel(13, 13), rgb(0, 255, 0));
    EXPECT_EQ(c.getPixel(11, 11), rgb(255, 255, 255));
    // The three are fillRect, createCompatible and bitBlt; the buffer's own fill and the getPixel
    // reads are not counted.
    EXPECT_EQ(c.lines().size(), 3u);
}
