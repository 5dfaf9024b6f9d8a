// A canvas that paints into an RGBA image, for tests that compare pixels and for debugging (writePng).
// Shapes, fills, gradients, clipping and blits are exact; text follows the fixed metric model of
// text_layout.h and is painted as one solid box per line in the text colour (no glyphs).
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "runtime/draw/canvas.h"
#include "runtime/draw/image.h"

namespace rt::draw {

class RasterCanvas : public Canvas {
public:
    RasterCanvas(int w, int h, bool monochrome = false);
    explicit RasterCanvas(Image image);

    const Image& image() const { return img_; }
    Image& image() { return img_; }
    bool writePng(const std::string& path) const { return img_.writePng(path); }

    Size size() const override { return {img_.width(), img_.height()}; }
    bool isMonochrome() const override { return mono_; }
    // The resolution the surface stands for (a printer page: 300 or 600); 96 by default.
    void setDpi(int x, int y) { dpiX_ = x, dpiY_ = y; }
    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }

    void restore() override;
    Point setOrigin(Point p) override;
    void setClip(const std::optional<Region>& region) override;
    void intersectClip(const Rect& r) override;
    void excludeClip(const Rect& r) override;

    void lineTo(int x, int y) override;
    void polyline(const std::vector<Point>& pts) override;
    void rectangle(const Rect& r) override;
    void roundRect(const Rect& r, int ellipseW, int ellipseH) override;
    void ellipse(const Rect& r) override;
    void pie(const Rect& r, Point start, Point end) override;
    void polygon(const std::vector<Point>& pts, PolyFillMode mode) override;

    void fillRect(const Rect& r, const Brush& b) override;
    void frameRect(const Rect& r, const Brush& b) override;
    void invertRect(const Rect& r) override;
    void fillRegion(const Region& rg, const Brush& b) override;
    void frameRegion(const Region& rg, const Brush& b, int w, int h) override;
    void gradientFillRect(const Rect& r, Color from, Color to, GradientMode mode) override;
    void gradientFillTriangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c) override;
    void drawEdge(Rect& r, unsigned edgeKind, unsigned flags) override;
    void drawFocusRect(const Rect& r) override;
    void setPixel(int x, int y, Color c) override;
    Color getPixel(int x, int y) const override;

    TextMetrics textMetrics() const override;
    Size textExtent(std::string_view text) const override;
    int drawText(std::string_view text, Rect& r, unsigned format) override;
    void textOut(int x, int y, std::string_view text) override;

    bool drawImageFile(const std::string& path, const Rect& dest, ImageState state = ImageState::Normal,
                       std::optional<Color> key = std::nullopt) override;
    std::optional<Size> imageFileSize(const std::string& path) const override;

    std::unique_ptr<Canvas> createCompatible(int w, int h, bool monochrome) const override;
    std::unique_ptr<Canvas> loadImage(const std::string& path, int w, int h) const override;
    void bitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, std::uint32_t op) override;
    void stretchBlt(const Rect& dest, const Canvas& src, const Rect& from, std::uint32_t op) override;
    void transparentBlt(const Rect& dest, const Canvas& src, const Rect& from, Color key) override;

    // Draws a decoded image (as drawImageFile does with a file).
    void drawImage(const Image& img, const Rect& dest, ImageState state = ImageState::Normal,
                   std::optional<Color> key = std::nullopt);

private:
    // Device-space helpers.
    bool visible(int x, int y) const;           // on the surface and inside the clip
    void put(int x, int y, Color c);            // clipped plot (monochrome surfaces keep black and white)
    void blend(int x, int y, Color c, int alpha);
    Color brushColorAt(const Brush& b, int x, int y, bool* paint) const;
    void fillSpan(int y, int x0, int x1, const Brush& b);  // device coordinates, x1 exclusive
    void fillMask(const Rect& bounds, const std::function<bool(int, int)>& inside, const Brush& b);
    void outlineMask(const Rect& bounds, const std::function<bool(int, int)>& inside);
    void penLine(Point a, Point b, bool lastPixel);  // device coordinates
    void penDot(int x, int y);
    void edgeLines(const Rect& r, Color tl, Color br, unsigned flags);
    void clipChanged();
    const Image* cachedImage(const std::string& path) const;
    Color storeColor(Color c) const;
    Point dev(int x, int y) const { return {x + st_.origin.x, y + st_.origin.y}; }
    Rect dev(const Rect& r) const { return r.offset(st_.origin.x, st_.origin.y); }

    Image img_;
    bool mono_ = false;
    int dpiX_ = 96, dpiY_ = 96;
    int penStep_ = 0;  // position in the dash pattern, carried along a polyline
    // the clip as a mask over the surface (empty: no clip), or as a rectangle when it is one
    std::vector<unsigned char> clipMask_;
    std::optional<Rect> clipRect_;
    mutable std::map<std::string, std::optional<Image>> images_;
};

}  // namespace rt::draw
