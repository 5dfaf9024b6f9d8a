// The canvas over QPainter: widgets (in their paint event), images (off-screen buffers) and printers.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <optional>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "runtime/draw/canvas.h"
#include "runtime/qt/fonts.h"

namespace rt::qt {

QColor toQColor(rt::draw::Color c);
rt::draw::Color fromQColor(const QColor& c);
QRect toQRect(const rt::draw::Rect& r);
// The area of a region as a path (exact for rectangles, ellipses and polygons and their combinations).
QPainterPath regionPath(const rt::draw::Region& rg);
// The QFont a canvas font stands for (face mapped to an installed one, heights as the canvas defines them).
QFont canvasFont(const rt::draw::Font& f);

class QtCanvas : public rt::draw::Canvas {
public:
    // Draws through a painter someone else owns (a widget's paint event, a print page). The painter's
    // transform at this point is the canvas's device space (the print device scales to 96 per inch).
    QtCanvas(QPainter* painter, rt::draw::Size size, int dpi = 96);
    // An off-screen surface of its own (white), as createCompatible gives.
    QtCanvas(int w, int h, bool monochrome = false);
    explicit QtCanvas(QImage image);
    ~QtCanvas() override;

    // The image of an off-screen canvas (null for a painter canvas). Ends pending painting first.
    const QImage& image() const;
    QImage* imagePtr() { return image_ ? image_.get() : nullptr; }
    QPainter* painter() { return painter_; }

    rt::draw::Size size() const override { return size_; }
    bool isMonochrome() const override { return mono_; }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }

    rt::draw::Pen setPen(const rt::draw::Pen& pen) override;
    rt::draw::Brush setBrush(const rt::draw::Brush& brush) override;
    rt::draw::Font setFont(const rt::draw::Font& font) override;
    rt::draw::Point setOrigin(rt::draw::Point p) override;
    void restore() override;
    void setClip(const std::optional<rt::draw::Region>& region) override;
    void intersectClip(const rt::draw::Rect& r) override;
    void excludeClip(const rt::draw::Rect& r) override;

    void lineTo(int x, int y) override;
    void polyline(const std::vector<rt::draw::Point>& pts) override;
    void rectangle(const rt::draw::Rect& r) override;
    void roundRect(const rt::draw::Rect& r, int ellipseW, int ellipseH) override;
    void ellipse(const rt::draw::Rect& r) override;
    void pie(const rt::draw::Rect& r, rt::draw::Point start, rt::draw::Point end) override;
    void polygon(const std::vector<rt::draw::Point>& pts, rt::draw::PolyFillMode mode) override;

    void fillRect(const rt::draw::Rect& r, const rt::draw::Brush& b) override;
    void frameRect(const rt::draw::Rect& r, const rt::draw::Brush& b) override;
    void invertRect(const rt::draw::Rect& r) override;
    void fillRegion(const rt::draw::Region& rg, const rt::draw::Brush& b) override;
    void frameRegion(const rt::draw::Region& rg, const rt::draw::Brush& b, int w, int h) override;
    void gradientFillRect(const rt::draw::Rect& r, rt::draw::Color from, rt::draw::Color to,
                          rt::draw::GradientMode mode) override;
    void gradientFillTriangle(const rt::draw::GradientVertex& a, const rt::draw::GradientVertex& b,
                              const rt::draw::GradientVertex& c) override;
    void drawEdge(rt::draw::Rect& r, unsigned edgeKind, unsigned flags) override;
    void drawFocusRect(const rt::draw::Rect& r) override;
    void setPixel(int x, int y, rt::draw::Color c) override;
    rt::draw::Color getPixel(int x, int y) const override;

    rt::draw::TextMetrics textMetrics() const override;
    rt::draw::Size textExtent(std::string_view text) const override;
    int drawText(std::string_view text, rt::draw::Rect& r, unsigned format) override;
    void textOut(int x, int y, std::string_view text) override;

    bool drawImageFile(const std::string& path, const rt::draw::Rect& dest, rt::draw::ImageState state,
                       std::optional<rt::draw::Color> key) override;
    std::optional<rt::draw::Size> imageFileSize(const std::string& path) const override;

    std::unique_ptr<rt::draw::Canvas> createCompatible(int w, int h, bool monochrome) const override;
    std::unique_ptr<rt::draw::Canvas> loadImage(const std::string& path, int w, int h) const override;
    void bitBlt(int x, int y, int w, int h, const rt::draw::Canvas& src, int sx, int sy, std::uint32_t op) override;
    void stretchBlt(const rt::draw::Rect& dest, const rt::draw::Canvas& src, const rt::draw::Rect& from,
                    std::uint32_t op) override;
    void transparentBlt(const rt::draw::Rect& dest, const rt::draw::Canvas& src, const rt::draw::Rect& from,
                        rt::draw::Color key) override;

private:
    void prepare(bool pen, bool brush);   // applies pending state to the painter
    void applyClip();
    QPen qpen() const;
    QBrush qbrush(const rt::draw::Brush& b) const;
    void fillWith(const QPainterPath& path, const rt::draw::Brush& b);
    QImage sourceFor(const QtCanvas& src, const QRect& from) const;  // with the mono/colour conversions
    void blit(const QRect& dest, const QImage& img, std::uint32_t op);
    void drawMarkers(const QString& text, int x, int y, int h);
    const QFont& currentFont() const;
    const QFontMetrics& metrics() const;
    const LineMetrics& lineMetrics() const;  // the capped ascent and descent text is placed with

    QPainter* painter_ = nullptr;
    std::unique_ptr<QImage> image_;
    std::unique_ptr<QPainter> ownPainter_;
    rt::draw::Size size_;
    bool mono_ = false;
    int dpi_ = 96;
    QTransform base_;
    bool penDirty_ = true, brushDirty_ = true, clipDirty_ = true, originDirty_ = true;
    mutable bool fontDirty_ = true;
    mutable QFont qfont_;
    mutable std::optional<QFontMetrics> fm_;
    mutable std::optional<LineMetrics> lm_;
    mutable bool painterHasFont_ = false;
    rt::draw::Color painterPenIsText_ = rt::draw::kInvalidColor;
};

}  // namespace rt::qt
