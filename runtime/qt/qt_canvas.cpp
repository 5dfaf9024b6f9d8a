/*
 * Carries out the runtime's canvas calls with a QPainter, either one lent by the caller or one
 * owned together with an in-memory image. Setters record the new state in the base class and raise
 * dirty flags, and prepare() hands the changed clip, origin, pen and brush to the painter just
 * before something is drawn. Text borrows the painter's pen for its colour and then marks the pen
 * dirty, so the next outline sets its own again. Drawing coordinates are shifted by the canvas
 * origin, while the clip is kept in unshifted device coordinates. Copies between canvases read the
 * source's image, so a canvas on a lent painter can be drawn on but not copied from.
 */
#include "runtime/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPolygon>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <mutex>

#include "runtime/qt/fonts.h"

namespace rt::qt {
using namespace rt::draw;

QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
Color fromQColor(const QColor& c) { return draw::rgb(c.red(), c.green(), c.blue()); }
// Built from width and height because QRect::right() is the last column inside, whereas
// Rect::right is one past it: {0, 0, 10, 10} becomes a QRect whose right() is 9.
QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Recurses through combined regions: both operands become paths first, then the operator joins
// them. An empty region gives an empty path, which fills nothing.
QPainterPath regionPath(const Region& rg) {
    QPainterPath p;
    switch (rg.shape()) {
        case Region::Shape::Empty: break;
        case Region::Shape::Rect: p.addRect(toQRect(rg.shapeRect())); break;
        case Region::Shape::RoundRect: {
            const Size c = rg.cornerSize();
            // The corner size is the full width and height of the corner ellipse and Qt wants
            // radii: 10 x 6 gives 5 and 3.
            p.addRoundedRect(toQRect(rg.shapeRect()), c.cx / 2.0, c.cy / 2.0);
            break;
        }
        case Region::Shape::Ellipse: p.addEllipse(toQRect(rg.shapeRect())); break;
        case Region::Shape::Polygon: {
            QPolygon poly;
            for (const Point& pt : rg.points()) poly << QPoint(pt.x, pt.y);
            p.addPolygon(poly);
            // addPolygon() leaves the outline open unless the last point repeats the first, so the
            // closing edge is added here.
            p.closeSubpath();
            p.setFillRule(rg.fillMode() == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
            break;
        }
        case Region::Shape::Combined: {
            const QPainterPath a = regionPath(rg.left()), b = regionPath(rg.right());
            switch (rg.op()) {
                case RegionOp::And: p = a.intersected(b); break;
                case RegionOp::Or: p = a.united(b); break;
                // QPainterPath has no exclusive-or, so it is put together from what each side has
                // alone.
                case RegionOp::Xor: p = a.subtracted(b).united(b.subtracted(a)); break;
                case RegionOp::Diff: p = a.subtracted(b); break;
                // Copy takes the left operand and ignores the right one.
                case RegionOp::Copy: p = a; break;
            }
            break;
        }
    }
    return p;
}

namespace {

// Holds the Font fields that shape the QFont. A field that canvasFont() starts to use must be
// added here too, or two different fonts would share one cache entry. Escapement is absent because
// textOut() turns the painter instead of the font.
struct FontKey {
    std::string face;
    int height, width, weight;
    bool italic, underline, strike;
    auto operator<=>(const FontKey&) const = default;
};

// A positive height is the cell height: find the pixel size whose line height matches it.
int pixelSizeFor(const Font& f) {
    // A negative height is the pixel size itself: -16 gives 16.
    if (f.height < 0) return -f.height;
    if (f.height == 0) return 12;
    // The face is measured once at 100 pixels and the height scaled by the result. If its lines
    // are 125 high there, the ratio is 1.25 and a cell height of 20 gives a pixel size of 16. The
    // result is kept at 1 or more, since Qt rejects a pixel size of 0.
    QFont probe = mapFont(QString::fromStdString(f.face), 100);
    const double ratio = lineMetrics(probe).height() / 100.0;
    return std::max(1, static_cast<int>(std::lround(f.height / (ratio > 0 ? ratio : 1.0))));
}

// The font a painter draws with. A PDF keeps a glyph's character only when the font's character map
// reaches that glyph; shaping picks glyphs it does not reach (the CJK faces' Latin digits in a Latin run),
// which then read back from the file as nothing. Paper pages are drawn from the mapped glyphs.
QFont paintedFont(const QFont& f, const QPainter* painter) {
    const QPaintDevice* d = painter ? painter->device() : nullptr;
    // Screens and images keep full shaping; the plain copy is made for printer devices alone.
    if (!d || d->devType() != QInternal::Printer) return f;
    QFont plain = f;
    plain.setStyleStrategy(static_cast<QFont::StyleStrategy>(f.styleStrategy() | QFont::PreferNoShaping));
    plain.setKerning(false);
    return plain;
}

}  // namespace

// The cache is shared by all canvases, hence the mutex. The font is returned by value, so clearing
// the cache later can't leave a caller with a dangling reference.
QFont canvasFont(const Font& f) {
    static std::map<FontKey, QFont> cache;
    static std::mutex mu;
    FontKey key{f.face, f.height, f.width, f.weight, f.italic, f.underline, f.strikeOut};
    std::lock_guard lock(mu);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont q = mapFont(QString::fromStdString(f.face), pixelSizeFor(f), f.weight, f.italic, f.underline);
    q.setStrikeOut(f.strikeOut);
    if (f.width > 0) {
        // Stretch is a percentage of the face's natural width: a wanted width of 9 where the
        // average character is 6 gives 150. The clamp keeps it in the range QFont accepts, and a
        // width of 0 leaves the natural proportions.
        const double avg = QFontMetricsF(q).averageCharWidth();
        if (avg > 0) q.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * f.width / avg)), 1, 4000));
    }
    // There is no eviction by age: once more than 512 fonts are held, the whole cache is dropped
    // and refills as fonts are asked for.
    if (cache.size() > 512) cache.clear();
    cache.emplace(key, q);
    return q;
}

// The painter stays the caller's: it must be active now, outlive the canvas, and is not ended by
// it. The transform it has at this moment is kept as the base for clip and origin, so a scale set
// up beforehand stays in force. With no image_, getPixel() answers kInvalidColor and copies from
// this canvas fetch nothing.
QtCanvas::QtCanvas(QPainter* painter, Size size, int dpi)
    : painter_(painter), size_(size), dpi_(dpi), base_(painter->transform()) {}

// The image is at least 1 x 1, because a QPainter can't begin on an empty one, while size_ keeps
// the 0 that was asked for. A monochrome canvas has the same 32-bit pixels as a colour one; mono_
// matters when sourceFor() converts between the two kinds.
QtCanvas::QtCanvas(int w, int h, bool monochrome)
    : image_(std::make_unique<QImage>(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32)),
      size_{std::max(w, 0), std::max(h, 0)},
      mono_(monochrome) {
    image_->fill(Qt::white);
    ownPainter_ = std::make_unique<QPainter>(image_.get());
    painter_ = ownPainter_.get();
}

// RGB32 has no transparency, so an image with an alpha channel should be flattened first, as
// loadImage() does.
QtCanvas::QtCanvas(QImage image)
    : image_(std::make_unique<QImage>(image.convertToFormat(QImage::Format_RGB32))),
      size_{image.width(), image.height()} {
    ownPainter_ = std::make_unique<QPainter>(image_.get());
    painter_ = ownPainter_.get();
}

QtCanvas::~QtCanvas() {
    // Ends the painter while its image still exists, whatever order the members are destroyed in.
    // A lent painter is left running.
    if (ownPainter_) ownPainter_->end();
}

const QImage& QtCanvas::image() const {
    // Gives canvases on a lent painter a null image to return by reference.
    static const QImage none;
    return image_ ? *image_ : none;
}

Pen QtCanvas::setPen(const Pen& pen) {
    penDirty_ = true;
    return Canvas::setPen(pen);
}
Brush QtCanvas::setBrush(const Brush& brush) {
    brushDirty_ = true;
    return Canvas::setBrush(brush);
}
Font QtCanvas::setFont(const Font& font) {
    // Setting an equal font again keeps the QFont and its metrics, which are costlier to rebuild
    // than a pen or brush.
    if (!(font == st_.font)) fontDirty_ = true;
    return Canvas::setFont(font);
}
Point QtCanvas::setOrigin(Point p) {
    originDirty_ = true;
    return Canvas::setOrigin(p);
}
void QtCanvas::restore() {
    Canvas::restore();
    // The base class has put the old state back, but the painter still holds whatever was pushed
    // since the save. Flagging everything makes the next drawing call push it all again.
    penDirty_ = brushDirty_ = clipDirty_ = originDirty_ = fontDirty_ = true;
    // No text colour equals this value, so the next text is bound to set its pen.
    painterPenIsText_ = kInvalidColor;
}
void QtCanvas::setClip(const std::optional<Region>& region) {
    Canvas::setClip(region);
    clipDirty_ = true;
}
void QtCanvas::intersectClip(const Rect& r) {
    Canvas::intersectClip(r);
    clipDirty_ = true;
}
void QtCanvas::excludeClip(const Rect& r) {
    Canvas::excludeClip(r);
    clipDirty_ = true;
}

// Turns the recorded pen into a QPen. The width is at least 1, because Qt takes 0 as a cosmetic
// pen that ignores the painter's scale and would come out as a hairline on a scaled page.
QPen QtCanvas::qpen() const {
    const Pen& p = st_.pen;
    if (p.style == PenStyle::Null) return QPen(Qt::NoPen);
    QPen q(toQColor(p.color));
    q.setWidth(std::max(1, p.width));
    // A flat cap adds nothing past the end points, and the mitre join keeps the corners of
    // rectangles square.
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    switch (p.style) {
        case PenStyle::Dash: q.setStyle(Qt::DashLine); break;
        case PenStyle::Dot: q.setStyle(Qt::DotLine); break;
        case PenStyle::DashDot: q.setStyle(Qt::DashDotLine); break;
        case PenStyle::DashDotDot: q.setStyle(Qt::DashDotDotLine); break;
        default: q.setStyle(Qt::SolidLine); break;
    }
    return q;
}

QBrush QtCanvas::qbrush(const Brush& b) const {
    switch (b.style) {
        case BrushStyle::Null: return QBrush(Qt::NoBrush);
        case BrushStyle::Solid: return QBrush(toQColor(b.color));
        case BrushStyle::Hatched: {
            // Indexed by the numeric value of the hatch, so this order must follow the hatch
            // enumeration. The clamp keeps an unexpected value inside the six entries.
            static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
                                                    Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(toQColor(b.color), styles[std::clamp(static_cast<int>(b.hatch), 0, 5)]);
        }
        case BrushStyle::Pattern: {
            QPixmap pm(QString::fromStdString(b.patternFile));
            // A pattern file that can't be loaded fills nothing rather than falling back to a
            // colour.
            return pm.isNull() ? QBrush(Qt::NoBrush) : QBrush(pm);
        }
    }
    return QBrush(Qt::NoBrush);
}

// Pushes the clip under the base transform, since the recorded region doesn't move with the
// origin. That drops the origin from the painter, so originDirty_ is raised for prepare() to put
// it back.
void QtCanvas::applyClip() {
    if (!clipDirty_) return;
    clipDirty_ = false;
    painter_->setTransform(base_);
    if (!st_.clip) {
        painter_->setClipping(false);
    } else if (st_.clip->shape() == Region::Shape::Rect) {
        painter_->setClipRect(toQRect(st_.clip->shapeRect()));
    } else {
        painter_->setClipPath(regionPath(*st_.clip));
    }
    originDirty_ = true;
}

// Must run before the painter is used for drawing. Callers ask for the pen and brush only if the
// shape uses them; fills that bring their own brush pass false twice, and whatever is still dirty
// waits for a later call. The clip goes first because applying it resets the transform.
void QtCanvas::prepare(bool pen, bool brush) {
    applyClip();
    if (originDirty_) {
        originDirty_ = false;
        // Starts from base_ each time, so origins replace one another instead of adding up: 5
        // followed by 10 shifts by 10, not 15.
        QTransform t = base_;
        t.translate(st_.origin.x, st_.origin.y);
        painter_->setTransform(t);
    }
    if (pen && penDirty_) {
        penDirty_ = false;
        painter_->setPen(qpen());
        // The painter no longer carries a text colour, so the next text has to set its own.
        painterPenIsText_ = kInvalidColor;
    }
    if (brush && brushDirty_) {
        brushDirty_ = false;
        painter_->setBrush(qbrush(st_.brush));
        painter_->setBrushOrigin(0, 0);
        // An opaque background fills the gaps between hatch lines with bkColor; otherwise what
        // lies underneath shows through.
        const bool opaqueHatch = st_.brush.style == BrushStyle::Hatched && st_.bkMode == BkMode::Opaque;
        painter_->setBackgroundMode(opaqueHatch ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_->setBackground(toQColor(st_.bkColor));
    }
}

// Rebuilds the font on first use after a change and drops both sets of metrics with it. Clearing
// painterHasFont_ makes the next text call hand the font to the painter; measuring alone never
// touches the painter.
const QFont& QtCanvas::currentFont() const {
    if (fontDirty_) {
        qfont_ = canvasFont(st_.font);
        fm_.reset();
        lm_.reset();
        fontDirty_ = false;
        painterHasFont_ = false;
    }
    return qfont_;
}

const QFontMetrics& QtCanvas::metrics() const {
    // Called for its side effect: a changed font resets fm_, so the check below sees whether it is
    // still valid. lineMetrics() does the same for lm_.
    currentFont();
    if (!fm_) fm_.emplace(qfont_);  // pixel sizes: the same on every device
    return *fm_;
}

const LineMetrics& QtCanvas::lineMetrics() const {
    currentFont();
    // The namespace is spelled out because the member of the same name hides the free function.
    if (!lm_) lm_ = rt::qt::lineMetrics(qfont_);
    return *lm_;
}

// Draws from the current position and moves it to the given point.
void QtCanvas::lineTo(int x, int y) {
    prepare(true, false);
    const Point from = st_.position;
    if (st_.pen.style != PenStyle::Null && !(from.x == x && from.y == y)) {
        // The end point is left out: stop one pixel short along the major axis.
        const int dx = x - from.x, dy = y - from.y;
        // The longer axis sets the step, and it can't be 0 because equal points were ruled out.
        // From (0, 0) to (10, 5) the length is 10 and the line stops at (9, 4.5); the added halves
        // then aim at pixel centres.
        const double len = std::max(std::abs(dx), std::abs(dy));
        const double ex = x - dx / len, ey = y - dy / len;
        painter_->drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(ex + 0.5, ey + 0.5));
    }
    // The position moves even if nothing was drawn, as with a null pen or a line of no length.
    st_.position = {x, y};
}

// Chains the segments through st_.position. Each leaves out its end point, which the next one
// starts on, so only the last point of the whole line stays unpainted. The caller's position is
// put back afterwards.
void QtCanvas::polyline(const std::vector<Point>& pts) {
    if (pts.size() < 2) return;
    const Point keep = st_.position;
    st_.position = pts[0];
    for (size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
    st_.position = keep;
}

void QtCanvas::rectangle(const Rect& r) {
    if (r.isEmpty()) return;
    prepare(true, true);
    const bool hasPen = st_.pen.style != PenStyle::Null;
    if (hasPen) {
        // The outline lies inside r: the last row and column are r.right-1 and r.bottom-1.
        const int w = std::max(1, st_.pen.width);
        // The stroke is centred on the path, so the path is pulled in by half the pen width. For
        // 0..10 and a pen of 3 it runs from 1.5 to 8.5, and the stroke covers 0 to 3 and 7 to 10.
        const double half = w / 2.0;
        painter_->drawRect(QRectF(r.left + half, r.top + half, r.width() - w, r.height() - w));
    } else {
        // With no outline the brush covers the whole of r, including the last row and column.
        painter_->fillRect(toQRect(r), painter_->brush());
    }
}

void QtCanvas::roundRect(const Rect& r, int ew, int eh) {
    if (r.isEmpty()) return;
    prepare(true, true);
    // Smoothing is on for this one shape and off again afterwards, since straight lines and pixel
    // fills need hard edges.
    painter_->setRenderHint(QPainter::Antialiasing, true);
    // The path runs through the centres of the outermost pixels: 0..10 becomes 0.5 to 9.5. The
    // corner ellipse is halved into radii.
    painter_->drawRoundedRect(QRectF(r.left + 0.5, r.top + 0.5, r.width() - 1, r.height() - 1), ew / 2.0, eh / 2.0);
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::ellipse(const Rect& r) {
    if (r.isEmpty()) return;
    prepare(true, true);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->drawEllipse(QRectF(r.left + 0.5, r.top + 0.5, r.width() - 1, r.height() - 1));
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::pie(const Rect& r, Point start, Point end) {
    if (r.isEmpty()) return;
    prepare(true, true);
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    // The y difference is negated because canvas y grows downwards while Qt's angles run
    // counter-clockwise from three o'clock.
    const double a0 = std::atan2(-(start.y - cy), start.x - cx) * 180.0 / M_PI;
    const double a1 = std::atan2(-(end.y - cy), end.x - cx) * 180.0 / M_PI;
    // The sweep goes counter-clockwise from start to end. In a 100 x 100 box, start (100, 50) and
    // end (50, 0) give 0 and 90 degrees, a span of 90. Swapped, the difference is -90 and becomes
    // 270; equal directions give 0 and become the full 360.
    double span = a1 - a0;
    while (span <= 0) span += 360.0;
    painter_->setRenderHint(QPainter::Antialiasing, true);
    // Qt takes angles in sixteenths of a degree, so a span of 90 is passed as 1440.
    painter_->drawPie(QRectF(r.left + 0.5, r.top + 0.5, r.width() - 1, r.height() - 1),
                      static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::polygon(const std::vector<Point>& pts, PolyFillMode mode) {
    if (pts.size() < 2) return;
    prepare(true, true);
    QPolygon poly;
    for (const Point& p : pts) poly << QPoint(p.x, p.y);
    painter_->drawPolygon(poly, mode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

// Fills with a brush of its own, so the painter's current brush and brushDirty_ stay as they were.
void QtCanvas::fillWith(const QPainterPath& path, const Brush& b) {
    prepare(false, false);
    painter_->fillPath(path, qbrush(b));
}

void QtCanvas::fillRect(const Rect& r, const Brush& b) {
    if (r.isEmpty() || b.style == BrushStyle::Null) return;
    prepare(false, false);
    if (b.style == BrushStyle::Solid)
        painter_->fillRect(toQRect(r), toQColor(b.color));
    else
        painter_->fillRect(toQRect(r), qbrush(b));
}

// Draws a frame one pixel thick from four strips. The side strips leave out the top and bottom
// rows, which already cover the corners.
void QtCanvas::frameRect(const Rect& r, const Brush& b) {
    if (r.isEmpty()) return;
    fillRect({r.left, r.top, r.right, r.top + 1}, b);
    fillRect({r.left, r.bottom - 1, r.right, r.bottom}, b);
    fillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, b);
    fillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, b);
}

void QtCanvas::invertRect(const Rect& r) {
    if (r.isEmpty()) return;
    prepare(false, false);
    // Engines without raster operations, such as those for PDF, can't read back what is on the
    // page, so nothing is drawn there.
    if (painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
        // The operation inverts the destination and ignores the source, so the colour given here
        // has no effect.
        painter_->fillRect(toQRect(r), Qt::black);
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void QtCanvas::fillRegion(const Region& rg, const Brush& b) {
    if (b.style == BrushStyle::Null) return;
    fillWith(regionPath(rg), b);
}

// A 10 x 10 rectangle with w = h = 1 has 1..9 on both axes in common with its four shifted copies,
// so what remains to fill is a ring one pixel thick.
void QtCanvas::frameRegion(const Region& rg, const Brush& b, int w, int h) {
    // The frame is the region less the region shrunk by w x h: approximated by the region less its
    // erosion (the intersection of the region shifted in the four directions).
    const Region inner = rg.offset(w, 0).combined(rg.offset(-w, 0), RegionOp::And)
                             .combined(rg.offset(0, h), RegionOp::And)
                             .combined(rg.offset(0, -h), RegionOp::And);
    fillWith(regionPath(rg.combined(inner, RegionOp::Diff)), b);
}

void QtCanvas::gradientFillRect(const Rect& r, Color from, Color to, GradientMode mode) {
    if (r.isEmpty()) return;
    prepare(false, false);
    QLinearGradient g;
    if (mode == GradientMode::Vertical) {
        // The end stop sits on the exclusive edge, so the last row comes out just short of the
        // final colour: over 0..100 its centre is at 99.5 percent.
        g = QLinearGradient(0, r.top, 0, r.bottom);
    } else {
        g = QLinearGradient(r.left, 0, r.right, 0);
    }
    g.setColorAt(0, toQColor(from));
    g.setColorAt(1, toQColor(to));
    painter_->fillRect(toQRect(r), g);
}

// Qt has no gradient over three corner colours, so the triangle is computed pixel by pixel into an
// image of its bounding box and that image is drawn.
void QtCanvas::gradientFillTriangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c) {
    prepare(false, false);
    const int x0 = std::min({a.at.x, b.at.x, c.at.x}), x1 = std::max({a.at.x, b.at.x, c.at.x});
    const int y0 = std::min({a.at.y, b.at.y, c.at.y}), y1 = std::max({a.at.y, b.at.y, c.at.y});
    if (x1 <= x0 || y1 <= y0) return;
    // Twice the signed area of the triangle. It is 0 when the corners lie on one line, which would
    // divide by zero below. Its sign cancels out in the weights, so the corners may come in either
    // direction.
    const double det = double(b.at.y - c.at.y) * (a.at.x - c.at.x) + double(c.at.x - b.at.x) * (a.at.y - c.at.y);
    if (det == 0) return;
    // Barycentric colour per pixel centre inside the triangle.
    QImage img(x1 - x0, y1 - y0, QImage::Format_ARGB32_Premultiplied);
    // Pixels outside the triangle stay transparent and leave the canvas beneath them as it was.
    img.fill(Qt::transparent);
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y - y0));
        for (int x = x0; x < x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Each weight is 1 at its own corner and 0 on the opposite edge, and the three add up
            // to 1. For (0, 0), (10, 0), (0, 10) det is 100, and pixel (2, 3), centred on (2.5,
            // 3.5), gets 0.4, 0.25 and 0.35.
            const double l1 = ((b.at.y - c.at.y) * (px - c.at.x) + (c.at.x - b.at.x) * (py - c.at.y)) / det;
            const double l2 = ((c.at.y - a.at.y) * (px - c.at.x) + (a.at.x - c.at.x) * (py - c.at.y)) / det;
            const double l3 = 1 - l1 - l2;
            // A negative weight means the centre lies beyond an edge; centres exactly on an edge
            // are drawn.
            if (l1 < 0 || l2 < 0 || l3 < 0) continue;
            auto mix = [&](int (*ch)(Color)) {
                return std::clamp(static_cast<int>(l1 * ch(a.color) + l2 * ch(b.color) + l3 * ch(c.color)), 0, 255);
            };
            line[x - x0] = qRgb(mix(redOf), mix(greenOf), mix(blueOf));
        }
    }
    painter_->drawImage(QPoint(x0, y0), img);
}

// Draws up to two nested one-pixel rings, outer then inner, on the sides named in flags. It works
// on a copy, and r takes over the remaining inner rectangle only with bf::Adjust.
void QtCanvas::drawEdge(Rect& r, unsigned kind, unsigned flags) {
    const SystemColors& sc = systemColors();
    // Paints one ring and shrinks rc past it. Right and bottom are painted last, so the top right
    // and bottom left corners take the br colour.
    auto line = [&](Rect& rc, Color tl, Color br) {
        const Brush t = Brush::solid(tl), b = Brush::solid(br);
        if (flags & bf::Left) fillRect({rc.left, rc.top, rc.left + 1, rc.bottom}, t);
        if (flags & bf::Top) fillRect({rc.left, rc.top, rc.right, rc.top + 1}, t);
        if (flags & bf::Right) fillRect({rc.right - 1, rc.top, rc.right, rc.bottom}, b);
        if (flags & bf::Bottom) fillRect({rc.left, rc.bottom - 1, rc.right, rc.bottom}, b);
        // Only the sides drawn move in, so an omitted side loses no space. Two full rings on {0,
        // 0, 20, 20} leave {2, 2, 18, 18}.
        if (flags & bf::Left) ++rc.left;
        if (flags & bf::Top) ++rc.top;
        if (flags & bf::Right) --rc.right;
        if (flags & bf::Bottom) --rc.bottom;
    };
    Rect rc = r;
    const bool flat = flags & (bf::Flat | bf::Mono);
    // If both the raised and the sunken bit are set, raised wins, as it is tested first; the inner
    // ring follows the same rule.
    if (kind & (edge::RaisedOuter | edge::SunkenOuter)) {
        if (flat)
            line(rc, sc.get(sys::BtnShadow), sc.get(sys::BtnShadow));
        else if (kind & edge::RaisedOuter)
            line(rc, sc.get(sys::Light3D), sc.get(sys::DkShadow3D));
        else
            line(rc, sc.get(sys::BtnShadow), sc.get(sys::BtnHighlight));
    }
    if (kind & (edge::RaisedInner | edge::SunkenInner)) {
        if (flat)
            line(rc, sc.get(sys::BtnFace), sc.get(sys::BtnFace));
        else if (kind & edge::RaisedInner)
            line(rc, sc.get(sys::BtnHighlight), sc.get(sys::BtnShadow));
        else
            line(rc, sc.get(sys::DkShadow3D), sc.get(sys::Light3D));
    }
    if (flags & bf::Middle) fillRect(rc, Brush::solid(sc.get(sys::BtnFace)));
    if (flags & bf::Adjust) r = rc;
}

void QtCanvas::drawFocusRect(const Rect& r) {
    if (r.isEmpty()) return;
    prepare(false, false);
    const bool xorable = painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (xorable) painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Exclusive-or with white inverts the pixel, so a second call restores it. Without raster
    // operations the dots are plain black and stay.
    const QColor c = xorable ? QColor(Qt::white) : QColor(Qt::black);
    // Every other pixel along the frame, so drawing it twice removes it.
    for (int x = r.left; x < r.right; x += 2) {
        painter_->fillRect(x, r.top, 1, 1, c);
        // In a frame one pixel high both rows are the same, and painting it twice would cancel the
        // dots.
        if (r.bottom - 1 > r.top) painter_->fillRect(x, r.bottom - 1, 1, 1, c);
    }
    // The sides start two rows down, keeping the spacing from the corner dot, and stop before the
    // bottom row, so no dot of the first loop is inverted a second time.
    for (int y = r.top + 2 - ((r.top) & 0); y < r.bottom - 1; y += 2) {
        painter_->fillRect(r.left, y, 1, 1, c);
        if (r.right - 1 > r.left) painter_->fillRect(r.right - 1, y, 1, 1, c);
    }
    if (xorable) painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::setPixel(int x, int y, Color c) {
    prepare(false, false);
    // A one-pixel fill leaves the painter's pen alone, so no flag has to be raised.
    painter_->fillRect(x, y, 1, 1, toQColor(c));
}

// Reads the image directly, so the origin and clip that the painter would apply are worked out by
// hand. Points outside the canvas or the clip give kInvalidColor. The limits come from size_,
// since the image of an empty canvas still has one pixel.
Color QtCanvas::getPixel(int x, int y) const {
    if (!image_) return kInvalidColor;
    const int dx = x + st_.origin.x, dy = y + st_.origin.y;
    if (dx < 0 || dy < 0 || dx >= size_.cx || dy >= size_.cy) return kInvalidColor;
    if (st_.clip && !st_.clip->contains(dx, dy)) return kInvalidColor;
    const QRgb p = image_->pixel(dx, dy);
    return draw::rgb(qRed(p), qGreen(p), qBlue(p));
}

TextMetrics QtCanvas::textMetrics() const {
    const QFontMetrics& fm = metrics();
    TextMetrics m;
    m.ascent = lineMetrics().ascent;
    m.descent = lineMetrics().descent;
    m.height = m.ascent + m.descent;
    // The part of the line height beyond the pixel size: a height of 19 at size 16 gives 3. It is
    // held at 0 for faces whose lines are lower than their size.
    m.internalLeading = std::max(0, m.height - currentFont().pixelSize());
    m.aveCharWidth = fm.averageCharWidth();
    m.maxCharWidth = fm.maxWidth();
    return m;
}

// The height is that of one line even for empty text, and an '&' is measured as an ordinary
// character.
Size QtCanvas::textExtent(std::string_view text) const {
    const QFontMetrics& fm = metrics();
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {fm.horizontalAdvance(s), lineMetrics().height()};
}

namespace {

}  // namespace

// Gives each character a square cell of side h and draws its triangle at two thirds of that,
// centred vertically: h = 12 gives a triangle of 8, starting 2 below y. Characters with no marker
// leave their cell blank.
void QtCanvas::drawMarkers(const QString& text, int x, int y, int h) {
    int cx = x;
    for (QChar ch : text) {
        QPolygon tri;
        const int s = h * 2 / 3, top = y + (h - s) / 2;
        switch (webdingsMarker(ch)) {
            case Marker::TriangleUp: tri << QPoint(cx, top + s) << QPoint(cx + s, top + s) << QPoint(cx + s / 2, top); break;
            case Marker::TriangleDown: tri << QPoint(cx, top) << QPoint(cx + s, top) << QPoint(cx + s / 2, top + s); break;
            case Marker::TriangleLeft: tri << QPoint(cx + s, top) << QPoint(cx + s, top + s) << QPoint(cx, top + s / 2); break;
            case Marker::TriangleRight: tri << QPoint(cx, top) << QPoint(cx, top + s) << QPoint(cx + s, top + s / 2); break;
            case Marker::None: break;
        }
        if (!tri.isEmpty()) {
            painter_->setPen(Qt::NoPen);
            painter_->setBrush(toQColor(st_.textColor));
            painter_->setRenderHint(QPainter::Antialiasing, true);
            painter_->drawPolygon(tri);
            painter_->setRenderHint(QPainter::Antialiasing, false);
            // The marker has replaced the painter's pen and brush behind the recorded state, so
            // both must be pushed again before the next shape.
            penDirty_ = brushDirty_ = true;
            painterPenIsText_ = kInvalidColor;
        }
        cx += h;
    }
}

// Takes one of three routes: symbol faces go to drawMarkers(), plain single lines are placed here
// by the line metrics, and the rest is laid out by Qt. With dt::CalcRect nothing is drawn; r keeps
// its top left corner and gets the measured right and bottom. The return value is the text height.
int QtCanvas::drawText(std::string_view textIn, Rect& r, unsigned format) {
    prepare(false, false);
    // A symbol face draws its markers itself: the face is not installed.
    if (isSymbolFace(QString::fromStdString(st_.font.face))) {
        const QString text = QString::fromUtf8(textIn.data(), static_cast<qsizetype>(textIn.size()));
        const int h = metrics().height();
        // One square cell per character, matching the advance in drawMarkers().
        const int w = h * static_cast<int>(text.size());
        if (format & dt::CalcRect) {
            r.right = r.left + w;
            r.bottom = r.top + h;
            return h;
        }
        int x = r.left, y = r.top;
        if (format & dt::Center) x = r.left + (r.width() - w) / 2;
        else if (format & dt::Right) x = r.right - w;
        if ((format & dt::SingleLine) && (format & dt::VCenter)) y = r.top + (r.height() - h) / 2;
        else if ((format & dt::SingleLine) && (format & dt::Bottom)) y = r.bottom - h;
        drawMarkers(text, x, y, h);
        return h;
    }
    const QFont& font = currentFont();
    // Checked after currentFont(), which clears the flag when the font has changed.
    if (!painterHasFont_) {
        painter_->setFont(paintedFont(font, painter_));
        painterHasFont_ = true;
    }
    const QFontMetrics& fm = metrics();
    QString text = QString::fromUtf8(textIn.data(), static_cast<qsizetype>(textIn.size()));
    const bool single = format & dt::SingleLine;
    const bool prefix = !(format & dt::NoPrefix);
    int flags = 0;
    if (format & dt::Center) flags |= Qt::AlignHCenter;
    else if (format & dt::Right) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    // Vertical placement applies to single lines only.
    if (single && (format & dt::VCenter)) flags |= Qt::AlignVCenter;
    else if (single && (format & dt::Bottom)) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (single) flags |= Qt::TextSingleLine;
    else if (format & dt::WordBreak) flags |= Qt::TextWordWrap;
    if (format & dt::ExpandTabs) flags |= Qt::TextExpandTabs;
    if (format & dt::NoClip) flags |= Qt::TextDontClip;
    // Mnemonic flags are set only if there is an '&' to treat, so other single lines can still
    // take the direct route below.
    if (prefix && text.contains('&')) flags |= (format & dt::HidePrefix) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    // Text is shortened only when it is wider than r. This comes before measuring, so dt::CalcRect
    // reports the shortened text.
    if (format & (dt::EndEllipsis | dt::PathEllipsis | dt::WordEllipsis)) {
        const Qt::TextElideMode mode = (format & dt::PathEllipsis) ? Qt::ElideMiddle : Qt::ElideRight;
        if (fm.horizontalAdvance(text) > r.width())
            text = fm.elidedText(text, mode, r.width(), (flags & Qt::TextShowMnemonic) ? Qt::TextShowMnemonic : 0);
    }
    const QRect qr = toQRect(r);
    if (single && !(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) && !text.contains('\t')) {
        // One line placed by the capped line metrics (see lineMetrics): the box's top, middle or bottom.
        const LineMetrics& lm = lineMetrics();
        const int w = fm.horizontalAdvance(text);
        if (format & dt::CalcRect) {
            r.right = r.left + w;
            r.bottom = r.top + lm.height();
            return lm.height();
        }
        int x = qr.left();
        if (flags & Qt::AlignHCenter) x = qr.left() + (qr.width() - w) / 2;
        else if (flags & Qt::AlignRight) x = qr.left() + qr.width() - w;
        int top = qr.top();
        if (flags & Qt::AlignVCenter) top = qr.top() + (qr.height() - lm.height()) / 2;
        else if (flags & Qt::AlignBottom) top = qr.top() + qr.height() - lm.height();
        const QRect bound(x, top, w, lm.height());
        // Clipping is set up only when the text sticks out of the box, because the save and
        // restore around it force pen, brush and font to be pushed again.
        const bool clip = !(flags & Qt::TextDontClip) && !qr.contains(bound);
        if (clip) {
            painter_->save();
            painter_->setClipRect(qr, Qt::IntersectClip);
        }
        if (st_.bkMode == BkMode::Opaque) painter_->fillRect(clip ? bound.intersected(qr) : bound, toQColor(st_.bkColor));
        if (penDirty_ || painterPenIsText_ != st_.textColor) {
            painter_->setPen(toQColor(st_.textColor));
            // The painter now holds the text colour, so the recorded pen must be pushed again
            // before the next outline.
            penDirty_ = true;
            painterPenIsText_ = st_.textColor;
        }
        // drawText() with a point places the baseline, hence the ascent added to the top.
        painter_->drawText(QPoint(x, top + lm.ascent), text);
        if (clip) {
            painter_->restore();
            // restore() has thrown away the pen set since save(), so the records of what the
            // painter holds are reset with it.
            penDirty_ = brushDirty_ = true;
            painterPenIsText_ = kInvalidColor;
            painterHasFont_ = false;
        }
        return lm.height();
    }
    if (format & dt::CalcRect) {
        // The large extent stands for no limit. A single line gets it both ways; other text keeps
        // the width of r as its wrapping width, at least 1. Alignment is replaced by left and top,
        // or the text would be measured from the middle or far edge of that huge box.
        const QRect b = fm.boundingRect(single ? QRect(qr.left(), qr.top(), 1 << 20, 1 << 20)
                                               : QRect(qr.left(), qr.top(), std::max(qr.width(), 1), 1 << 20),
                                        (flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter |
                                                   Qt::AlignBottom)) | Qt::AlignLeft | Qt::AlignTop,
                                        text);
        r.right = r.left + b.width();
        r.bottom = r.top + b.height();
        return b.height();
    }
    if (penDirty_ || painterPenIsText_ != st_.textColor) {
        painter_->setPen(toQColor(st_.textColor));
        penDirty_ = true;
        painterPenIsText_ = st_.textColor;
    }
    QRect bound;
    if (st_.bkMode == BkMode::Opaque) {
        bound = fm.boundingRect(qr, flags, text);
        // The background is cut to the rectangle in the same cases as the text, so it can't spill
        // over where the text doesn't.
        painter_->fillRect((flags & Qt::TextDontClip) ? bound : bound.intersected(qr), toQColor(st_.bkColor));
    }
    // Qt clips the text to the rectangle unless told not to, as the runtime's drawing does.
    painter_->drawText(qr, flags, text, &bound);
    return bound.height();
}

// Puts the top left of the text at (x, y), with no box to clip to, and draws '&' as it stands.
void QtCanvas::textOut(int x, int y, std::string_view textIn) {
    prepare(false, false);
    const QFont& font = currentFont();
    if (!painterHasFont_) {
        painter_->setFont(paintedFont(font, painter_));
        painterHasFont_ = true;
    }
    const QFontMetrics& fm = metrics();
    const QString text = QString::fromUtf8(textIn.data(), static_cast<qsizetype>(textIn.size()));
    if (isSymbolFace(QString::fromStdString(st_.font.face))) {
        drawMarkers(text, x, y, fm.height());
        return;
    }
    const int w = fm.horizontalAdvance(text);
    const LineMetrics& lm = lineMetrics();
    if (st_.bkMode == BkMode::Opaque) painter_->fillRect(x, y, w, lm.height(), toQColor(st_.bkColor));
    painter_->setPen(toQColor(st_.textColor));
    // As in drawText(), the recorded pen has to be pushed again before the next outline.
    penDirty_ = true;
    painterPenIsText_ = st_.textColor;
    if (st_.font.escapement != 0) {
        painter_->save();
        // Moving to (x, y) first makes the text turn about its own top left corner.
        painter_->translate(x, y);
        // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise for
        // positive angles: 900 becomes -90 and the text runs upwards.
        painter_->rotate(-st_.font.escapement / 10.0);
        painter_->drawText(QPoint(0, lm.ascent), text);
        // Pen and font were set before save(), so only the transform is undone and no flag needs
        // raising.
        painter_->restore();
    } else {
        painter_->drawText(QPoint(x, y + lm.ascent), text);
    }
}

namespace {

// Keeps decoded images by path, so a file changed on disk goes on showing its old content while
// its entry lasts. Failures aren't stored, and a missing file is looked for again on each call.
// The lock is held while decoding, so other threads wait.
QImage loadCached(const std::string& path) {
    static QHash<QString, QImage> cache;
    static std::mutex mu;
    const QString key = QString::fromStdString(path);
    std::lock_guard lock(mu);
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QImage img(key);
    if (!img.isNull()) {
        if (cache.size() > 256) cache.clear();
        cache.insert(key, img);
    }
    return img;
}

// Recolours the image for a state other than normal and keeps each pixel's alpha. The image comes
// by value and is detached on the first write, so the cached original doesn't change.
QImage stateImage(QImage img, ImageState state) {
    if (state == ImageState::Normal) return img;
    img = img.convertToFormat(QImage::Format_ARGB32);
    const SystemColors& sc = systemColors();
    const QColor hi = toQColor(sc.get(sys::BtnHighlight)), sh = toQColor(sc.get(sys::BtnShadow));
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            const int g = greyLevel(draw::rgb(qRed(p), qGreen(p), qBlue(p)));
            if (state == ImageState::Grey) {
                line[x] = qRgba(g, g, g, qAlpha(p));
            } else {
                // Splits the image into two tones by brightness: 159 takes the shadow colour, 160
                // the highlight.
                const QColor& c = g < 160 ? sh : hi;
                line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(p));
            }
        }
    }
    return img;
}

}  // namespace

bool QtCanvas::drawImageFile(const std::string& path, const Rect& dest, ImageState state, std::optional<Color> key) {
    QImage img = loadCached(path);
    if (img.isNull()) return false;
    // The key is removed before the state is applied, since recolouring would change the pixels it
    // has to match. Removed pixels have alpha 0, which stateImage() preserves.
    if (key) {
        img = img.convertToFormat(QImage::Format_ARGB32);
        // qRgb() sets alpha to 255 and the pixel's alpha is forced to the same value below, so
        // only the colours are compared.
        const QRgb k = qRgb(redOf(*key), greenOf(*key), blueOf(*key));
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] | 0xFF000000u) == k) line[x] = 0;
        }
    }
    img = stateImage(std::move(img), state);
    prepare(false, false);
    // Each axis falls back on its own: a destination with no width takes the image's width and
    // still stretches to the given height.
    const int w = dest.width() > 0 ? dest.width() : img.width();
    const int h = dest.height() > 0 ? dest.height() : img.height();
    painter_->drawImage(QRect(dest.left, dest.top, w, h), img);
    return true;
}

std::optional<Size> QtCanvas::imageFileSize(const std::string& path) const {
    // Goes through the cache, so a draw that follows usually needn't decode the file again.
    const QImage img = loadCached(path);
    if (img.isNull()) return std::nullopt;
    return Size{img.width(), img.height()};
}

std::unique_ptr<Canvas> QtCanvas::createCompatible(int w, int h, bool monochrome) const {
    return std::make_unique<QtCanvas>(w, h, monochrome);
}

std::unique_ptr<Canvas> QtCanvas::loadImage(const std::string& path, int w, int h) const {
    QImage img = loadCached(path);
    if (img.isNull()) return nullptr;
    // Scales only if both sizes are given; otherwise the image keeps its own size.
    if (w > 0 && h > 0) img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Transparent pixels of icons and PNGs sit on white, as on a fresh surface.
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The block ends this painter before the image is passed on.
        QPainter p(&flat);
        p.drawImage(0, 0, img);
    }
    return std::make_unique<QtCanvas>(flat);
}

// Returns the wanted part of src, in its device pixels, converted to this canvas's kind. It is
// always a separate copy, so a canvas can be copied onto itself even where the two areas overlap.
// Parts of from outside the source image come back as zero, which is black.
QImage QtCanvas::sourceFor(const QtCanvas& src, const QRect& from) const {
    QImage img = src.image().copy(from);
    if (src.mono_ == mono_) return img;
    if (mono_) {
        // Colour to monochrome: the source's background colour becomes white, all else black.
        const QRgb bk = qRgb(redOf(src.st_.bkColor), greenOf(src.st_.bkColor), blueOf(src.st_.bkColor));
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) line[x] = ((line[x] | 0xFF000000u) == bk) ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else {
        // Monochrome to colour: white becomes our background colour, black our text colour.
        const QRgb bk = qRgb(redOf(st_.bkColor), greenOf(st_.bkColor), blueOf(st_.bkColor));
        const QRgb fg = qRgb(redOf(st_.textColor), greenOf(st_.textColor), blueOf(st_.textColor));
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            // The source may hold shades from smoothed drawing, so the split is at mid grey
            // instead of testing for exact white.
            for (int x = 0; x < img.width(); ++x) line[x] = (qGray(line[x]) >= 128) ? bk : fg;
        }
    }
    return img;
}

// Common end of bitBlt() and stretchBlt(). Operations that don't use the source return from inside
// the switch, so img may be null for them; an unknown code acts as a plain copy.
void QtCanvas::blit(const QRect& dest, const QImage& img, std::uint32_t op) {
    prepare(false, false);
    const bool rasterOps = painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (op) {
        case rop::SrcCopy: mode = QPainter::CompositionMode_Source; break;
        case rop::SrcPaint: mode = QPainter::RasterOp_SourceOrDestination; break;
        case rop::SrcAnd: mode = QPainter::RasterOp_SourceAndDestination; break;
        case rop::SrcInvert: mode = QPainter::RasterOp_SourceXorDestination; break;
        case rop::SrcErase: mode = QPainter::RasterOp_SourceAndNotDestination; break;
        case rop::NotSrcCopy: mode = QPainter::RasterOp_NotSource; break;
        // QRect's right() and bottom() are inclusive, so 1 is added to get back to the exclusive
        // edges of Rect.
        case rop::DstInvert: invertRect({dest.left(), dest.top(), dest.right() + 1, dest.bottom() + 1}); return;
        case rop::Blackness: painter_->fillRect(dest, Qt::black); return;
        case rop::Whiteness: painter_->fillRect(dest, Qt::white); return;
        case rop::PatCopy: painter_->fillRect(dest, qbrush(st_.brush)); return;
        default: break;
    }
    if (!rasterOps && mode != QPainter::CompositionMode_Source) {
        // Printers and PDFs have no raster operations: put the image down as it is.
        mode = QPainter::CompositionMode_SourceOver;
    }
    painter_->setCompositionMode(mode);
    painter_->drawImage(dest, img);
    // Later drawing counts on the normal mode being in force.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The destination is shifted by the painter's transform, but the source is read straight from its
// image.
void QtCanvas::bitBlt(int x, int y, int w, int h, const Canvas& srcIn, int sx, int sy, std::uint32_t op) {
    const auto* src = dynamic_cast<const QtCanvas*>(&srcIn);
    if (!src || !src->image_ || w <= 0 || h <= 0) {
        // These operations need no source pixels, so they still run when the source can't be read;
        // the others do nothing.
        if (op == rop::Blackness || op == rop::Whiteness || op == rop::DstInvert || op == rop::PatCopy)
            blit(QRect(x, y, w, h), QImage(), op);
        return;
    }
    // Adds the source's own origin by hand: sx = 5 with an origin of 10 reads from column 15.
    const QPoint so(sx + src->st_.origin.x, sy + src->st_.origin.y);
    blit(QRect(x, y, w, h), sourceFor(*src, QRect(so, QSize(w, h))), op);
}

void QtCanvas::stretchBlt(const Rect& dest, const Canvas& srcIn, const Rect& from, std::uint32_t op) {
    const auto* src = dynamic_cast<const QtCanvas*>(&srcIn);
    if (!src || !src->image_ || dest.isEmpty() || from.isEmpty()) return;
    QImage img = sourceFor(*src, toQRect(from.offset(src->st_.origin.x, src->st_.origin.y)));
    // Colours were converted before scaling, and the default scaling repeats or drops pixels
    // without blending, so no in-between shades arise.
    blit(toQRect(dest), img.scaled(dest.width(), dest.height()), op);
}

// Copies the source except for pixels of the key colour, which is compared after any conversion
// between monochrome and colour.
void QtCanvas::transparentBlt(const Rect& dest, const Canvas& srcIn, const Rect& from, Color key) {
    const auto* src = dynamic_cast<const QtCanvas*>(&srcIn);
    if (!src || !src->image_ || dest.isEmpty() || from.isEmpty()) return;
    QImage img = sourceFor(*src, toQRect(from.offset(src->st_.origin.x, src->st_.origin.y)))
                     .convertToFormat(QImage::Format_ARGB32);
    const QRgb k = qRgb(redOf(key), greenOf(key), blueOf(key));
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == k) line[x] = 0;
    }
    // Scaling comes after the key is removed, so the key is matched against unscaled pixels.
    if (img.size() != QSize(dest.width(), dest.height())) img = img.scaled(dest.width(), dest.height());
    prepare(false, false);
    // Source-over respects alpha, so the cleared pixels leave the destination showing.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->drawImage(toQRect(dest), img);
}

}  // namespace rt::qt
