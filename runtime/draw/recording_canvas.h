// A canvas that writes down every call with its arguments, so tests can assert what was drawn and in what
// order. Alone it has no pixels (getPixel answers kInvalidColor) and measures text with the fixed metric
// model of text_layout.h; given an inner canvas it also forwards every call to it (record and rasterise).
//
// Each call is one line: name(arguments), colours as #RRGGBB, rectangles as l,t,r,b, texts in double quotes.
//   setTextColor(#808080)   fillRect(0,0,10,10,solid #FF0000)   drawText("保存",0,0,60,20,0x25)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/draw/canvas.h"

namespace rt::draw {

struct RecordedCall {
    std::string canvas;  // "screen" for the canvas made by the test, "buffer1", "image2", ... for the others
    std::string name;    // "fillRect"
    std::string args;    // "0,0,10,10,solid #FF0000"
    std::string line() const { return name + "(" + args + ")"; }
};

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(Size size, std::string name = "screen");
    explicit RecordingCanvas(std::unique_ptr<Canvas> inner, std::string name = "screen");

    // The calls made on this canvas, as lines.
    std::vector<std::string> lines() const;
    // The calls of this canvas and of every buffer made from it, buffer lines prefixed "[name] ".
    std::vector<std::string> allLines() const;
    // Only the lines of calls with that name ("drawText").
    std::vector<std::string> lines(std::string_view name) const;
    const std::vector<RecordedCall>& calls() const { return *log_; }
    void clear() { log_->clear(); }
    const std::string& name() const { return name_; }
    Canvas* inner() { return inner_.get(); }

    static std::string colorText(Color c);  // "#RRGGBB"
    static std::string rectText(const Rect& r);
    static std::string brushText(const Brush& b);
    static std::string penText(const Pen& p);
    static std::string fontText(const Font& f);

    Size size() const override;
    int dpiX() const override { return inner_ ? inner_->dpiX() : dpiX_; }
    int dpiY() const override { return inner_ ? inner_->dpiY() : dpiY_; }
    void setDpi(int x, int y) { dpiX_ = x, dpiY_ = y; }  // without an inner canvas
    bool isMonochrome() const override { return inner_ ? inner_->isMonochrome() : mono_; }

    Pen setPen(const Pen& pen) override;
    Brush setBrush(const Brush& brush) override;
    Font setFont(const Font& font) override;
    Color setTextColor(Color c) override;
    Color setBkColor(Color c) override;
    BkMode setBkMode(BkMode m) override;
    Point setOrigin(Point p) override;
    void save() override;
    void restore() override;
    void setClip(const std::optional<Region>& region) override;
    void intersectClip(const Rect& r) override;
    void excludeClip(const Rect& r) override;

    void moveTo(int x, int y) override;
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

    std::unique_ptr<Canvas> createCompatible(int w, int h, bool monochrome) const override;
    std::unique_ptr<Canvas> loadImage(const std::string& path, int w, int h) const override;
    void bitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, std::uint32_t op) override;
    void stretchBlt(const Rect& dest, const Canvas& src, const Rect& from, std::uint32_t op) override;
    void transparentBlt(const Rect& dest, const Canvas& src, const Rect& from, Color key) override;

private:
    RecordingCanvas(std::shared_ptr<std::vector<RecordedCall>> log, std::shared_ptr<int> counter, std::string name,
                    Size size, bool mono, std::unique_ptr<Canvas> inner);
    void rec(std::string name, std::string args) const;
    static std::string nameOf(const Canvas& c);
    static const Canvas& innerOf(const Canvas& c);

    std::shared_ptr<std::vector<RecordedCall>> log_;
    std::shared_ptr<int> counter_;  // numbers the buffers made from one root canvas
    std::string name_;
    Size size_;
    bool mono_ = false;
    int dpiX_ = 96, dpiY_ = 96;
    std::unique_ptr<Canvas> inner_;
};

}  // namespace rt::draw
