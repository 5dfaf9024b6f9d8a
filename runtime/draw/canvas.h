// The canvas: what the owner-drawn windows, the grid engine and the print model draw on. A device context in
// spirit: it keeps a current pen, brush, font, text colour, background colour and mode, pen position, origin
// and clip area, and the drawing calls use them. Coordinates are device pixels (after the origin shift);
// rectangles exclude their right and bottom edges. Colours are plain RGB (see color.h to resolve the
// runtime's colour codes first).
//
// Implementations: the Qt front end (QPainter over a widget, image or printer), RecordingCanvas (the calls
// as text, for tests) and RasterCanvas (an RGBA image, for pixel tests).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw/color.h"
#include "runtime/draw/geometry.h"
#include "runtime/draw/region.h"

namespace rt::draw {

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5, InsideFrame = 6 };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;  // 0 and 1 are both one pixel wide
    Color color = 0;
    static Pen solid(Color c, int w = 1) { return {PenStyle::Solid, w, c}; }
    static Pen none() { return {PenStyle::Null, 0, 0}; }
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle { Solid = 0, Null = 1, Hatched = 2, Pattern = 3 };
enum class Hatch { Horizontal = 0, Vertical = 1, FDiagonal = 2, BDiagonal = 3, Cross = 4, DiagCross = 5 };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = 0xFFFFFF;
    Hatch hatch = Hatch::Horizontal;  // Hatched: lines in `color`, gaps in the background colour (opaque mode)
    std::string patternFile;          // Pattern: an image file tiled from the canvas origin
    static Brush solid(Color c) { return {BrushStyle::Solid, c, Hatch::Horizontal, {}}; }
    static Brush none() { return {BrushStyle::Null, 0, Hatch::Horizontal, {}}; }
    static Brush hatched(Hatch h, Color c) { return {BrushStyle::Hatched, c, h, {}}; }
    static Brush pattern(std::string file) { return {BrushStyle::Pattern, 0, Hatch::Horizontal, std::move(file)}; }
    bool operator==(const Brush&) const = default;
};

// A logical font as callers describe it. height < 0: character height in pixels (without internal leading);
// height > 0: cell height in pixels; 0: the default size (12 pixels). escapement: text angle, tenths of a
// degree counter-clockwise (900 up, 2700 down). weight 400 normal, 700 bold. charSet 134 is the simplified
// Chinese set, 1 the default.
struct Font {
    std::string face;
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;
    int pitchAndFamily = 0;
    bool operator==(const Font&) const = default;
};

struct TextMetrics {
    int height = 0;  // cell height (ascent + descent)
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// Text format flags; the values are the ones callers pass as numbers (0x25 = Center | VCenter | SingleLine).
namespace dt {
constexpr unsigned Top = 0x0, Left = 0x0, Center = 0x1, Right = 0x2, VCenter = 0x4, Bottom = 0x8,
                   WordBreak = 0x10, SingleLine = 0x20, ExpandTabs = 0x40, NoClip = 0x100, CalcRect = 0x400,
                   NoPrefix = 0x800, PathEllipsis = 0x4000, EndEllipsis = 0x8000, HidePrefix = 0x100000,
                   WordEllipsis = 0x40000, PrefixOnly = 0x200000;
}  // namespace dt

// 3-D edges (DrawEdge): the edge kinds and the sides/behaviour flags.
namespace edge {
constexpr unsigned RaisedOuter = 0x1, SunkenOuter = 0x2, RaisedInner = 0x4, SunkenInner = 0x8;
constexpr unsigned Raised = RaisedOuter | RaisedInner, Sunken = SunkenOuter | SunkenInner,
                   Etched = SunkenOuter | RaisedInner, Bump = RaisedOuter | SunkenInner;
}  // namespace edge
namespace bf {
constexpr unsigned Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8, Rect = 0xF, Diagonal = 0x10,
                   Middle = 0x800, Soft = 0x1000, Adjust = 0x2000, Flat = 0x4000, Mono = 0x8000;
}  // namespace bf

// Raster operations of block transfers (the numbers callers pass).
namespace rop {
constexpr std::uint32_t SrcCopy = 0x00CC0020, SrcPaint = 0x00EE0086, SrcAnd = 0x008800C6,
                        SrcInvert = 0x00660046, SrcErase = 0x00440328, NotSrcCopy = 0x00330008,
                        DstInvert = 0x00550009, Blackness = 0x00000042, Whiteness = 0x00FF0062,
                        PatCopy = 0x00F00021;
}  // namespace rop

enum class GradientMode { Horizontal = 0, Vertical = 1, Triangle = 2 };  // GRADIENT_FILL_RECT_H, _V, TRIANGLE

struct GradientVertex {
    Point at;
    Color color = 0;
};

enum class ImageState {
    Normal,    // as it is (icons and PNGs with their transparency)
    Disabled,  // embossed in the button highlight/shadow colours, as a disabled icon
    Grey,      // every pixel turned to its luminance grey
};

constexpr Color kInvalidColor = 0xFFFFFFFF;  // getPixel outside the surface or clip

class Canvas {
public:
    virtual ~Canvas() = default;

    // ---- the surface
    virtual Size size() const = 0;
    virtual int dpiX() const { return 96; }
    virtual int dpiY() const { return 96; }
    virtual bool isMonochrome() const { return false; }

    // ---- state. Each setter returns the previous value, so callers can put it back as they would with a
    // selected GDI object. save()/restore() keep and put back the whole state (nested).
    virtual Pen setPen(const Pen& pen);
    virtual Brush setBrush(const Brush& brush);
    virtual Font setFont(const Font& font);
    virtual Color setTextColor(Color c);
    virtual Color setBkColor(Color c);
    virtual BkMode setBkMode(BkMode m);
    virtual Point setOrigin(Point p);   // drawing coordinates are shifted by p (SetViewportOrg)
    virtual void save();
    virtual void restore();             // no effect without a matching save()

    const Pen& pen() const { return st_.pen; }
    const Brush& brush() const { return st_.brush; }
    const Font& font() const { return st_.font; }
    Color textColor() const { return st_.textColor; }
    Color bkColor() const { return st_.bkColor; }
    BkMode bkMode() const { return st_.bkMode; }
    Point origin() const { return st_.origin; }
    Point position() const { return st_.position; }  // pen position after moveTo/lineTo

    // ---- clipping, given in drawing coordinates (the current origin applies when it is set)
    virtual void setClip(const std::optional<Region>& region);  // nullopt: no clipping (whole surface)
    virtual void intersectClip(const Rect& r);
    virtual void excludeClip(const Rect& r);
    const std::optional<Region>& clip() const { return st_.clip; }  // in device coordinates
    Rect clipBox() const;                                         // in drawing coordinates

    // ---- lines and shapes: outlined with the pen, filled with the brush
    virtual void moveTo(int x, int y);
    virtual void lineTo(int x, int y) = 0;  // the end point itself is not drawn; the position moves there
    virtual void polyline(const std::vector<Point>& pts) = 0;
    virtual void rectangle(const Rect& r) = 0;
    virtual void roundRect(const Rect& r, int ellipseW, int ellipseH) = 0;
    virtual void ellipse(const Rect& r) = 0;
    // The pie of the ellipse in r from the radial through `start` counter-clockwise to the one through `end`.
    virtual void pie(const Rect& r, Point start, Point end) = 0;
    virtual void polygon(const std::vector<Point>& pts, PolyFillMode mode = PolyFillMode::Alternate) = 0;

    // ---- fills that take their own brush and ignore the pen
    virtual void fillRect(const Rect& r, const Brush& b) = 0;
    virtual void frameRect(const Rect& r, const Brush& b) = 0;  // one pixel inside r
    virtual void invertRect(const Rect& r) = 0;
    virtual void fillRegion(const Region& rg, const Brush& b) = 0;
    virtual void frameRegion(const Region& rg, const Brush& b, int w, int h) = 0;
    // Horizontal or vertical: from `from` at the left/top edge to `to` at the right/bottom edge.
    virtual void gradientFillRect(const Rect& r, Color from, Color to, GradientMode mode) = 0;
    virtual void gradientFillTriangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c) = 0;
    // A 3-D edge of the system colours; with bf::Adjust the rectangle shrinks to the area inside the edge.
    virtual void drawEdge(Rect& r, unsigned edgeKind, unsigned flags) = 0;
    virtual void drawFocusRect(const Rect& r) = 0;  // dotted, inverting: drawing it twice removes it
    virtual void setPixel(int x, int y, Color c) = 0;
    virtual Color getPixel(int x, int y) const = 0;  // kInvalidColor outside the surface or the clip

    // ---- text, in the current font, text colour and background mode/colour
    virtual TextMetrics textMetrics() const = 0;
    // Width and height of one line of text, without prefix processing.
    virtual Size textExtent(std::string_view text) const = 0;
    // Draws `text` in `r` with dt:: flags; returns the height of the text drawn. With dt::CalcRect nothing is
    // drawn and r's right and bottom are set to the text's extent ("&x" underlines x unless dt::NoPrefix;
    // "&&" is a plain "&").
    virtual int drawText(std::string_view text, Rect& r, unsigned format) = 0;
    virtual void textOut(int x, int y, std::string_view text) = 0;

    // ---- images (BMP, ICO, PNG, GIF, JPEG files). dest's size 0 means the image's own size. With a key
    // colour the pixels of that colour are left out. False when the file cannot be read.
    virtual bool drawImageFile(const std::string& path, const Rect& dest, ImageState state = ImageState::Normal,
                               std::optional<Color> key = std::nullopt) = 0;
    // The natural size of an image file, nullopt when it cannot be read.
    virtual std::optional<Size> imageFileSize(const std::string& path) const;

    // ---- off-screen buffers and block transfers. A source canvas must come from the same implementation
    // (createCompatible or loadImage of any canvas of it); others are ignored.
    // A new surface of w x h, white (monochrome: 1 bit a pixel, white), with a fresh state.
    virtual std::unique_ptr<Canvas> createCompatible(int w, int h, bool monochrome = false) const = 0;
    // An image file on a new surface of its own size or stretched to w x h; nullptr when unreadable.
    virtual std::unique_ptr<Canvas> loadImage(const std::string& path, int w = 0, int h = 0) const = 0;
    // BitBlt. Colour to monochrome: the source's background colour becomes white (1), others black (0);
    // monochrome to colour: white becomes this canvas's background colour, black its text colour.
    virtual void bitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy,
                        std::uint32_t op = rop::SrcCopy) = 0;
    virtual void stretchBlt(const Rect& dest, const Canvas& src, const Rect& from, std::uint32_t op = rop::SrcCopy) = 0;
    // Copies `from` of src to dest (stretched), leaving out the source pixels of colour `key`.
    virtual void transparentBlt(const Rect& dest, const Canvas& src, const Rect& from, Color key) = 0;

protected:
    struct State {
        Pen pen;
        Brush brush;
        Font font;
        Color textColor = 0;
        Color bkColor = 0xFFFFFF;
        BkMode bkMode = BkMode::Opaque;
        Point origin;
        Point position;
        std::optional<Region> clip;  // device coordinates
    };
    State st_;
    std::vector<State> saved_;
};

}  // namespace rt::draw
