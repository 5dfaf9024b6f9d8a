// Laying out text the way the canvas's drawText promises (prefix "&", line breaks, word wrap, end ellipsis,
// tab expansion, alignment), for any way of measuring. The recording and raster canvases measure with the
// fixed metric model below; the Qt canvas may pass its font metrics.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw/canvas.h"

namespace rt::draw {

// The fixed metric model of the test canvases: a character box as high as the font's character height
// (|height|, 12 when 0); an ASCII character half as wide, any other character (CJK) as wide as high. No
// glyphs are drawn: the raster canvas paints each line of text as a solid box of its measured extent.
namespace fixedmetrics {
int charHeight(const Font& f);
int charWidth(char32_t cp, const Font& f);
int textWidth(std::string_view text, const Font& f);
TextMetrics metrics(const Font& f);
}  // namespace fixedmetrics

struct TextLine {
    std::string text;        // what is shown (prefix marks removed, ellipsis added)
    Rect box;                // where it goes: left/top of the text and its measured width and line height
    std::vector<int> underlined;  // byte offsets in `text` of characters marked by "&"
};

struct TextLayout {
    std::vector<TextLine> lines;
    Rect bounds;     // the union of the line boxes (CalcRect answers from it)
    int height = 0;  // what drawText returns
};

using MeasureFn = std::function<int(std::string_view)>;

// Lays out `text` in `r` by the dt:: flags. `lineHeight` is the font's cell height, `aveCharWidth` sets the
// tab stops (every 8 average characters).
TextLayout layoutText(std::string_view text, const Rect& r, unsigned format, const MeasureFn& width, int lineHeight,
                      int aveCharWidth);

// drawText's answer for dt::CalcRect: r with its right and bottom set from the layout.
Rect calcRect(const TextLayout& layout, const Rect& r, unsigned format);

}  // namespace rt::draw
