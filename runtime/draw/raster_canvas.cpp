/*
 * Draws lines, shapes, gradients, edges, text blocks and images pixel by pixel into an in-memory
 * image. Most drawing methods first turn logical coordinates into surface pixels with dev(), then
 * reach the image through fillSpan(), fillMask(), outlineMask(), put() or blend(). Each pixel
 * write is tested by visible(), which relies on clipRect_ and clipMask_, so these two must be
 * rebuilt by clipChanged() after a change to st_.clip. The pen, brush, colours and origin come
 * from the shared state st_, and penStep_ carries the dash position from one line segment to the
 * next.
 */
#include "runtime/draw/raster_canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/draw/text_layout.h"

namespace rt::draw {

namespace {
constexpr Color kWhite = 0xFFFFFF;

// Interpolates each channel from a (t = 0) to b (t = 1) and rounds to nearest, so 0 to 255 at t =
// 0.5 gives 128. There is no clamping, so t has to lie within 0..1.
Color mix(Color a, Color b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return rgb(ch(redOf(a), redOf(b)), ch(greenOf(a), greenOf(b)), ch(blueOf(a), blueOf(b)));
}

// Lets callers give the corners in any order. fillRect(), frameRect() and invertRect() do not go
// through it, so a reversed rectangle is drawn by rectangle() but not by those.
Rect normalizedRect(Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// Combines one source, destination and brush colour. Complementing sets the bits above the 24
// colour bits too, hence the masks with kWhite. A code not listed here acts as a plain source
// copy.
Color applyRop(std::uint32_t op, Color s, Color d, Color pat) {
    switch (op) {
        case rop::SrcCopy: return s;
        case rop::SrcPaint: return s | d;
        case rop::SrcAnd: return s & d;
        case rop::SrcInvert: return (s ^ d) & kWhite;
        case rop::SrcErase: return s & ~d & kWhite;
        case rop::NotSrcCopy: return ~s & kWhite;
        case rop::DstInvert: return ~d & kWhite;
        case rop::Blackness: return 0;
        case rop::Whiteness: return kWhite;
        case rop::PatCopy: return pat;
        default: return s;
    }
}
}  // namespace

RasterCanvas::RasterCanvas(int w, int h, bool monochrome)
    : img_(w, h, Image::pixel(kWhite)), mono_(monochrome) {}

RasterCanvas::RasterCanvas(Image image) : img_(std::move(image)) {}

// ---- state and clip

void RasterCanvas::restore() {
    // The base class must bring back the saved st_.clip first, because clipChanged() derives its
    // cache from it. The three clip setters below keep the same order.
    Canvas::restore();
    clipChanged();
}
// clipChanged() and visible() use the clip directly in surface pixels, without the origin, so
// moving the origin leaves the cached clip valid and no rebuild is needed.
Point RasterCanvas::setOrigin(Point p) { return Canvas::setOrigin(p); }
void RasterCanvas::setClip(const std::optional<Region>& region) {
    Canvas::setClip(region);
    clipChanged();
}
void RasterCanvas::intersectClip(const Rect& r) {
    Canvas::intersectClip(r);
    clipChanged();
}
void RasterCanvas::excludeClip(const Rect& r) {
    Canvas::excludeClip(r);
    clipChanged();
}

// Rebuilds the two cached forms of the clip. Both left empty means no clip; otherwise clipRect_
// serves rectangular or empty clips, and clipMask_ holds one byte per surface pixel for other
// shapes, so that visible() need not query the region for each pixel.
void RasterCanvas::clipChanged() {
    clipMask_.clear();
    clipRect_.reset();
    if (!st_.clip) return;
    if (st_.clip->shape() == Region::Shape::Rect || st_.clip->shape() == Region::Shape::Empty) {
        clipRect_ = st_.clip->bounds();
        return;
    }
    const int w = img_.width(), h = img_.height();
    clipMask_.assign(static_cast<size_t>(w) * h, 0);
    // Limiting the loop to the surface keeps the mask index in range when the region reaches past
    // the image; pixels outside the region's bounds keep the 0 from assign().
    const Rect b = st_.clip->bounds().intersected({0, 0, w, h});
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) clipMask_[static_cast<size_t>(y) * w + x] = st_.clip->contains(x, y);
    // A surface without pixels produces an empty mask, which visible() would take for "no clip",
    // so a rectangle is set in its place.
    if (clipMask_.empty()) clipRect_ = Rect{};
}

// The surface bounds are checked first because both the mask index and the callers' img_.at()
// depend on them. Callers may therefore pass coordinates that are negative or too large.
bool RasterCanvas::visible(int x, int y) const {
    if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return false;
    if (clipRect_) return clipRect_->contains(x, y);
    if (!clipMask_.empty()) return clipMask_[static_cast<size_t>(y) * img_.width() + x] != 0;
    return true;
}

// On a monochrome surface only exact white stays white and every other colour turns black:
// 0xFFFFFE is stored as 0. On a colour surface just the bits above the 24 colour bits are dropped.
Color RasterCanvas::storeColor(Color c) const { return mono_ ? ((c & kWhite) == kWhite ? kWhite : 0) : (c & kWhite); }

void RasterCanvas::put(int x, int y, Color c) {
    if (visible(x, y)) img_.at(x, y) = Image::pixel(storeColor(c));
}

// Mixes c over the stored colour in proportion alpha / 255. Zero or less leaves the pixel alone,
// and 255 or more takes the direct path without reading the old colour. The result passes through
// storeColor(), so on a monochrome surface a partial mix becomes black unless it comes out exactly
// white.
void RasterCanvas::blend(int x, int y, Color c, int alpha) {
    if (alpha <= 0 || !visible(x, y)) return;
    if (alpha >= 255) {
        img_.at(x, y) = Image::pixel(storeColor(c));
        return;
    }
    const Color d = Image::colorOf(img_.at(x, y));
    img_.at(x, y) = Image::pixel(storeColor(mix(d, c, alpha / 255.0)));
}

// ---- brushes

Color RasterCanvas::brushColorAt(const Brush& b, int x, int y, bool* paint) const {
    *paint = true;
    // The returned colour counts only while *paint is true. Gaps in a transparent hatch, null
    // brushes and patterns that fail to load return 0 with *paint false, and 0 is also a valid
    // black.
    switch (b.style) {
        case BrushStyle::Solid: return b.color;
        case BrushStyle::Null: *paint = false; return 0;
        case BrushStyle::Hatched: {
            // The second remainder brings negative coordinates into 0..7: x = -3 gives -3, then 5.
            // The 8-pixel grid is tied to the surface's corner, not to the shape, so neighbouring
            // fills line up.
            const int mx = ((x % 8) + 8) % 8, my = ((y % 8) + 8) % 8;
            bool line = false;
            switch (b.hatch) {
                case Hatch::Horizontal: line = my == 0; break;
                case Hatch::Vertical: line = mx == 0; break;
                case Hatch::FDiagonal: line = mx == my; break;
                case Hatch::BDiagonal: line = mx == 7 - my; break;
                case Hatch::Cross: line = mx == 0 || my == 0; break;
                case Hatch::DiagCross: line = mx == my || mx == 7 - my; break;
            }
            if (line) return b.color;
            if (st_.bkMode == BkMode::Opaque) return st_.bkColor;
            *paint = false;
            return 0;
        }
        case BrushStyle::Pattern: {
            const Image* img = cachedImage(b.patternFile);
            if (!img || img->isNull()) {
                *paint = false;
                return 0;
            }
            // Same wrap as for hatches, with the image's own size as the period; the isNull() test
            // above keeps that size from being a zero divisor.
            const int px = ((x % img->width()) + img->width()) % img->width();
            const int py = ((y % img->height()) + img->height()) % img->height();
            return Image::colorOf(img->at(px, py));
        }
    }
    *paint = false;
    return 0;
}

// Paints the half-open run from x0 up to but not including x1. Clamping to the surface keeps a
// huge span from looping over pixels that can't be shown, and a reversed span paints nothing.
void RasterCanvas::fillSpan(int y, int x0, int x1, const Brush& b) {
    if (y < 0 || y >= img_.height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, img_.width());
    for (int x = x0; x < x1; ++x) {
        bool paint = false;
        const Color c = brushColorAt(b, x, y, &paint);
        if (paint) put(x, y, c);
    }
}

// Asks `inside` about each surface pixel within bounds and paints the accepted ones. The predicate
// takes surface coordinates, so callers must apply the origin before building it.
void RasterCanvas::fillMask(const Rect& bounds, const std::function<bool(int, int)>& inside, const Brush& b) {
    if (b.style == BrushStyle::Null) return;
    const Rect r = bounds.intersected({0, 0, img_.width(), img_.height()});
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (inside(x, y)) {
                bool paint = false;
                const Color c = brushColorAt(b, x, y, &paint);
                if (paint) put(x, y, c);
            }
}

// The pen's outline of a filled shape: the pixels of the shape within pen-width of its border.
void RasterCanvas::outlineMask(const Rect& bounds, const std::function<bool(int, int)>& inside) {
    if (st_.pen.style == PenStyle::Null) return;
    // A width of 0 or less still draws a one-pixel outline.
    const int w = std::max(1, st_.pen.width);
    const Rect r = bounds.intersected({0, 0, img_.width(), img_.height()});
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // A pixel is on the edge when a step of 1..w left, right, up or down leaves the shape.
            // With w = 2, the columns left and left + 1 of a rectangle qualify and left + 2 does
            // not. The neighbours are tested against the shape, not the surface, so a shape cut
            // off by the surface's border gets no false outline there.
            if (!inside(x, y)) continue;
            bool edge = false;
            for (int d = 1; d <= w && !edge; ++d)
                edge = !inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d);
            if (edge) put(x, y, st_.pen.color);
        }
}

// ---- lines

void RasterCanvas::penDot(int x, int y) {
    const int w = std::max(1, st_.pen.width);
    if (w == 1) {
        put(x, y, st_.pen.color);
        return;
    }
    // The square dot is centred for odd widths and leans right and down for even ones: w = 3
    // covers -1..1, w = 2 covers 0..1, w = 4 covers -1..2.
    const int lo = -(w - 1) / 2, hi = w / 2;
    for (int dy = lo; dy <= hi; ++dy)
        for (int dx = lo; dx <= hi; ++dx) put(x + dx, y + dy, st_.pen.color);
}

// Steps from a to b with an integer error term. With lastPixel false the end point is left to the
// next segment, so joints are not drawn twice, and a segment of zero length draws nothing. Dashes
// continue from penStep_, which the caller resets at the start of a figure.
void RasterCanvas::penLine(Point a, Point b, bool lastPixel) {
    if (st_.pen.style == PenStyle::Null) return;
    // dash patterns in pixels (on, off, ...), for one-pixel pens
    static const std::vector<int> patterns[] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    const int style = static_cast<int>(st_.pen.style);
    // The pen style's numeric value indexes the table, so the enum's order and the rows must stay
    // in step. Styles outside 1..4 and pens wider than one pixel draw without gaps.
    const std::vector<int>* pat = (style >= 1 && style <= 4 && st_.pen.width <= 1) ? &patterns[style] : nullptr;
    int period = 0;
    if (pat)
        for (int v : *pat) period += v;
    // Finds the part of the pattern that a step falls in; even entries are drawn, odd ones are
    // gaps. For {9, 6, 3, 6} the period is 24, and step 16 leaves 7 after the first entry and 1
    // after the second, which lies in the third, so it is drawn.
    auto on = [&](int step) {
        if (!pat) return true;
        int m = step % period;
        for (size_t i = 0; i < pat->size(); ++i) {
            if (m < (*pat)[i]) return i % 2 == 0;
            m -= (*pat)[i];
        }
        return true;
    };
    int x0 = a.x, y0 = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // dy is held negative, so err balances the two axes. From (0,0) to (4,2) it starts at 4 - 2 =
    // 2 and the loop visits (0,0), (1,1), (2,1), (3,2) and then the end (4,2).
    int err = dx + dy;
    while (true) {
        const bool end = x0 == b.x && y0 == b.y;
        if (end && !lastPixel) break;
        if (on(penStep_)) penDot(x0, y0);
        // The step counts in gaps and for clipped pixels too, so the dash pattern does not shift
        // with the clip.
        ++penStep_;
        if (end) break;
        // Both tests below must use this one value; taking err again after the x step would change
        // the decision for y.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void RasterCanvas::lineTo(int x, int y) {
    // Each call starts its dash pattern afresh, unlike polyline(), which resets once and lets the
    // dashes run on around its corners. The position is kept in logical coordinates and converted
    // only when drawing.
    penStep_ = 0;
    penLine(dev(st_.position.x, st_.position.y), dev(x, y), false);
    st_.position = {x, y};
}

void RasterCanvas::polyline(const std::vector<Point>& pts) {
    penStep_ = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        penLine(dev(pts[i - 1].x, pts[i - 1].y), dev(pts[i].x, pts[i].y), false);
}

// ---- shapes

void RasterCanvas::rectangle(const Rect& rr) {
    const Rect r = dev(normalizedRect(rr));
    if (st_.pen.style == PenStyle::Null) {
        // without a pen the filled area is one pixel smaller, as the outline's place stays empty
        fillMask({r.left, r.top, r.right - 1, r.bottom - 1}, [](int, int) { return true; }, st_.brush);
        return;
    }
    const int w = std::max(1, st_.pen.width);
    // The brush stays clear of the band that the pen takes. With a dashed pen the gaps therefore
    // show what was on the surface before, not the brush.
    fillMask(r.inflated(-w, -w), [](int, int) { return true; }, st_.brush);
    const auto inside = [&](int x, int y) { return r.contains(x, y); };
    if (st_.pen.style == PenStyle::Solid || st_.pen.style == PenStyle::InsideFrame || w > 1) {
        outlineMask(r, inside);
    } else {
        // The four sides run on from each other, and each leaves out its end point. Every corner
        // is thus drawn by one side only, and the dashes carry on around the frame.
        penStep_ = 0;
        penLine({r.left, r.top}, {r.right - 1, r.top}, false);
        penLine({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, false);
        penLine({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, false);
        penLine({r.left, r.bottom - 1}, {r.left, r.top}, false);
    }
}

void RasterCanvas::roundRect(const Rect& rr, int ew, int eh) {
    const Rect r = dev(normalizedRect(rr));
    // Testing at the pixel's centre keeps the curve even on opposite sides. The fill goes first so
    // that the outline, which covers pixels inside the same shape, ends up on top.
    const auto inside = [&](int x, int y) { return roundRectContains(r, ew, eh, x + 0.5, y + 0.5); };
    fillMask(r, inside, st_.brush);
    outlineMask(r, inside);
}

void RasterCanvas::ellipse(const Rect& rr) {
    const Rect r = dev(normalizedRect(rr));
    const auto inside = [&](int x, int y) { return ellipseContains(r, x + 0.5, y + 0.5); };
    fillMask(r, inside, st_.brush);
    outlineMask(r, inside);
}

void RasterCanvas::pie(const Rect& rr, Point start, Point end) {
    const Rect r = dev(normalizedRect(rr));
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const Point s = dev(start.x, start.y), e = dev(end.x, end.y);
    // angles counter-clockwise with y pointing up
    const double a0 = std::atan2(cy - s.y, s.x - cx), a1 = std::atan2(cy - e.y, e.x - cx);
    // The loop below brings the sweep into the range above 0 up to a full turn. From the right (0)
    // to the top (a quarter turn) gives the upper right quarter, and the reverse gives the other
    // three. Equal directions give 0, which becomes a full turn and so the whole ellipse.
    double sweep = a1 - a0;
    while (sweep <= 0) sweep += 2 * M_PI;
    // The angle is measured from the start direction and wrapped into 0 up to a full turn before
    // the comparison. Because outlineMask() uses the same predicate, the two straight sides of the
    // slice are outlined as well as the arc.
    const auto inside = [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        if (!ellipseContains(r, px, py)) return false;
        double a = std::atan2(cy - py, px - cx) - a0;
        while (a < 0) a += 2 * M_PI;
        while (a >= 2 * M_PI) a -= 2 * M_PI;
        return a <= sweep;
    };
    fillMask(r, inside, st_.brush);
    outlineMask(r, inside);
}

void RasterCanvas::polygon(const std::vector<Point>& ptsIn, PolyFillMode mode) {
    // Two points have no area to fill but are still outlined, there and back.
    if (ptsIn.size() < 2) return;
    std::vector<Point> pts;
    for (const auto& p : ptsIn) pts.push_back(dev(p.x, p.y));
    // scanline fill: crossings of each row's centre line with the edges, filled by the fill rule
    if (st_.brush.style != BrushStyle::Null && pts.size() >= 3) {
        int ymin = pts[0].y, ymax = pts[0].y;
        for (const auto& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
        ymin = std::max(ymin, 0);
        ymax = std::min(ymax, img_.height());
        std::vector<std::pair<double, int>> xs;
        for (int y = ymin; y < ymax; ++y) {
            const double sy = y + 0.5;
            xs.clear();
            // j trails i and starts at the last point, which closes the polygon without the caller
            // repeating the first point.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Point& p = pts[j];
                const Point& q = pts[i];
                // Row centres lie at .5 and vertices on whole numbers, so a centre line never
                // passes exactly through a vertex. Horizontal edges have both ends on the same
                // side and are skipped here, which also keeps the division below from having a
                // zero divisor.
                if ((p.y <= sy) == (q.y <= sy)) continue;
                const double x = p.x + (sy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
                // The sign records whether the edge runs down (1) or up (-1), for the winding
                // rule.
                xs.emplace_back(x, q.y > p.y ? 1 : -1);
            }
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            for (size_t k = 0; k + 1 < xs.size(); ++k) {
                wind += xs[k].second;
                // Alternate fills every second gap between sorted crossings. The other rule fills
                // wherever the running sum is not zero: two nested outlines in the same direction
                // give 1, 2, 1, so the inner part is filled too, while opposite directions give 1,
                // 0, 1 and leave a hole.
                const bool in = mode == PolyFillMode::Alternate ? (k % 2 == 0) : wind != 0;
                if (!in) continue;
                // pixels whose centres lie between the two crossings
                const int x0 = static_cast<int>(std::ceil(xs[k].first - 0.5));
                // Crossings at 2.5 and 6.5 give 2 and 6, so pixels 2 to 5 are painted. A centre
                // exactly on the left crossing counts and one on the right does not, so polygons
                // sharing an edge don't both paint it.
                const int x1 = static_cast<int>(std::ceil(xs[k + 1].first - 0.5));
                fillSpan(y, x0, x1, st_.brush);
            }
        }
    }
    if (st_.pen.style != PenStyle::Null) {
        penStep_ = 0;
        for (size_t i = 0; i < pts.size(); ++i) penLine(pts[i], pts[(i + 1) % pts.size()], false);
    }
}

// ---- fills

void RasterCanvas::fillRect(const Rect& rr, const Brush& b) {
    const Rect r = dev(rr);
    for (int y = r.top; y < r.bottom; ++y) fillSpan(y, r.left, r.right, b);
}

void RasterCanvas::frameRect(const Rect& rr, const Brush& b) {
    const Rect r = dev(rr);
    if (r.isEmpty()) return;
    fillSpan(r.top, r.left, r.right, b);
    fillSpan(r.bottom - 1, r.left, r.right, b);
    // The corners belong to the two rows above, so the sides leave out the first and last row.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        fillSpan(y, r.left, r.left + 1, b);
        fillSpan(y, r.right - 1, r.right, b);
    }
}

void RasterCanvas::invertRect(const Rect& rr) {
    const Rect r = dev(rr).intersected({0, 0, img_.width(), img_.height()});
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (visible(x, y)) img_.at(x, y) = Image::pixel(~Image::colorOf(img_.at(x, y)) & kWhite);
}

void RasterCanvas::fillRegion(const Region& rgIn, const Brush& b) {
    // The region comes in logical coordinates and has no dev() step, so the origin is added here
    // before it is compared with surface pixels.
    const Region rg = rgIn.offset(st_.origin.x, st_.origin.y);
    fillMask(rg.bounds(), [&](int x, int y) { return rg.contains(x, y); }, b);
}

void RasterCanvas::frameRegion(const Region& rgIn, const Brush& b, int w, int h) {
    const Region rg = rgIn.offset(st_.origin.x, st_.origin.y);
    w = std::max(1, w);
    h = std::max(1, h);
    fillMask(rg.bounds(),
             [&](int x, int y) {
                 // Works like outlineMask() but paints with a brush and takes separate
                 // thicknesses: w for steps to the left and right, h for steps up and down.
                 if (!rg.contains(x, y)) return false;
                 for (int d = 1; d <= w; ++d)
                     if (!rg.contains(x - d, y) || !rg.contains(x + d, y)) return true;
                 for (int d = 1; d <= h; ++d)
                     if (!rg.contains(x, y - d) || !rg.contains(x, y + d)) return true;
                 return false;
             },
             b);
}

void RasterCanvas::gradientFillRect(const Rect& rr, Color from, Color to, GradientMode mode) {
    const Rect r = dev(normalizedRect(rr));
    if (r.isEmpty()) return;
    if (mode == GradientMode::Triangle) mode = GradientMode::Horizontal;
    const bool horizontal = mode == GradientMode::Horizontal;
    const int n = horizontal ? r.width() : r.height();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const int i = horizontal ? x - r.left : y - r.top;
            // Dividing by n - 1 gives the last row or column exactly the `to` colour: with n = 5,
            // index 2 is at 0.5 and index 4 at 1. A single row or column takes `from`, as the
            // divisor would be 0.
            put(x, y, n <= 1 ? from : mix(from, to, static_cast<double>(i) / (n - 1)));
        }
}

void RasterCanvas::gradientFillTriangle(const GradientVertex& aIn, const GradientVertex& bIn,
                                        const GradientVertex& cIn) {
    const Point a = dev(aIn.at.x, aIn.at.y), b = dev(bIn.at.x, bIn.at.y), c = dev(cIn.at.x, cIn.at.y);
    // Twice the triangle's signed area. Its sign cancels in the weights below, so the vertices may
    // come in either direction; zero means they lie on one line.
    const double den = static_cast<double>(b.y - c.y) * (a.x - c.x) + static_cast<double>(c.x - b.x) * (a.y - c.y);
    if (den == 0) return;
    const Rect box = Rect{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}) + 1,
                          std::max({a.y, b.y, c.y}) + 1}
                         .intersected({0, 0, img_.width(), img_.height()});
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // barycentric weights at the pixel's corner, so the vertices themselves get their exact colours
            const double l1 = ((b.y - c.y) * static_cast<double>(x - c.x) + (c.x - b.x) * static_cast<double>(y - c.y)) / den;
            const double l2 = ((c.y - a.y) * static_cast<double>(x - c.x) + (a.x - c.x) * static_cast<double>(y - c.y)) / den;
            const double l3 = 1 - l1 - l2;
            // The slightly negative limit keeps pixels on an edge whose weight should be 0 but
            // comes out just below it through rounding.
            const double eps = -1e-9;
            if (l1 < eps || l2 < eps || l3 < eps) continue;
            auto ch = [&](int (*f)(Color)) {
                return static_cast<int>(std::lround(l1 * f(aIn.color) + l2 * f(bIn.color) + l3 * f(cIn.color)));
            };
            put(x, y, rgb(ch(redOf), ch(greenOf), ch(blueOf)));
        }
}

// Expects surface coordinates. Bottom and right are painted after top and left, so where both
// meet, the top right and bottom left corners take the br colour.
void RasterCanvas::edgeLines(const Rect& r, Color tl, Color br, unsigned flags) {
    const Brush t = Brush::solid(tl), b = Brush::solid(br);
    if (flags & bf::Top) fillSpan(r.top, r.left, r.right, t);
    if (flags & bf::Left)
        for (int y = r.top; y < r.bottom; ++y) fillSpan(y, r.left, r.left + 1, t);
    if (flags & bf::Bottom) fillSpan(r.bottom - 1, r.left, r.right, b);
    if (flags & bf::Right)
        for (int y = r.top; y < r.bottom; ++y) fillSpan(y, r.right - 1, r.right, b);
}

void RasterCanvas::drawEdge(Rect& rr, unsigned kind, unsigned flags) {
    const SystemColors& sc = systemColors();
    Rect r = dev(rr);
    // The low two bits of kind choose the outer ring and the next two the inner one. A ring with
    // both bits set is drawn as raised.
    const unsigned outer = kind & 0x3, inner = kind & 0xC;
    auto colours = [&](unsigned part, Color* tl, Color* br) {
        if (flags & bf::Mono) {
            *tl = *br = sc.get(sys::WindowFrame);
        } else if (flags & bf::Flat) {
            *tl = *br = sc.get(sys::BtnShadow);
        } else if (part == edge::RaisedOuter) {
            *tl = sc.get(sys::Light3D), *br = sc.get(sys::DkShadow3D);
        } else if (part == edge::SunkenOuter) {
            *tl = sc.get(sys::BtnShadow), *br = sc.get(sys::BtnHighlight);
        } else if (part == edge::RaisedInner) {
            *tl = sc.get(sys::BtnHighlight), *br = sc.get(sys::BtnShadow);
        } else {
            *tl = sc.get(sys::DkShadow3D), *br = sc.get(sys::Light3D);
        }
    };
    Color tl, br;
    if (outer) {
        colours(outer == 0x3 ? edge::RaisedOuter : outer, &tl, &br);
        edgeLines(r, tl, br, flags);
        // Only the sides that were drawn move inward, so the next ring and the middle fill take up
        // the rest. With all four sides and both rings, {0, 0, 20, 10} ends as {2, 2, 18, 8}.
        r = {r.left + ((flags & bf::Left) ? 1 : 0), r.top + ((flags & bf::Top) ? 1 : 0),
             r.right - ((flags & bf::Right) ? 1 : 0), r.bottom - ((flags & bf::Bottom) ? 1 : 0)};
    }
    if (inner) {
        colours(inner == 0xC ? edge::RaisedInner : inner, &tl, &br);
        edgeLines(r, tl, br, flags);
        r = {r.left + ((flags & bf::Left) ? 1 : 0), r.top + ((flags & bf::Top) ? 1 : 0),
             r.right - ((flags & bf::Right) ? 1 : 0), r.bottom - ((flags & bf::Bottom) ? 1 : 0)};
    }
    if (flags & bf::Middle)
        for (int y = r.top; y < r.bottom; ++y)
            fillSpan(y, r.left, r.right, Brush::solid((flags & bf::Mono) ? sc.get(sys::Window) : sc.get(sys::BtnFace)));
    // Hands the remaining interior back to the caller, with the origin taken off again because rr
    // is in logical coordinates.
    if (flags & bf::Adjust) rr = r.offset(-st_.origin.x, -st_.origin.y);
}

void RasterCanvas::drawFocusRect(const Rect& rr) {
    const Rect r = dev(rr);
    if (r.isEmpty()) return;
    auto flip = [&](int x, int y) {
        if (visible(x, y)) img_.at(x, y) = Image::pixel(storeColor(~Image::colorOf(img_.at(x, y)) & kWhite));
    };
    // every other pixel of the frame, on a grid fixed to the surface so two draws cancel
    for (int x = r.left; x < r.right; ++x) {
        if ((x + r.top) % 2 == 0) flip(x, r.top);
        // In a frame one pixel high the top and bottom rows coincide, and flipping a pixel twice
        // would restore it; the first test prevents that. The side columns are guarded in the same
        // way.
        if (r.bottom - 1 > r.top && (x + r.bottom - 1) % 2 == 0) flip(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if ((r.left + y) % 2 == 0) flip(r.left, y);
        if (r.right - 1 > r.left && (r.right - 1 + y) % 2 == 0) flip(r.right - 1, y);
    }
}

void RasterCanvas::setPixel(int x, int y, Color c) {
    const Point p = dev(x, y);
    put(p.x, p.y, c);
}

Color RasterCanvas::getPixel(int x, int y) const {
    const Point p = dev(x, y);
    // A pixel that exists but is hidden by the clip also returns kInvalidColor.
    if (!visible(p.x, p.y)) return kInvalidColor;
    return Image::colorOf(img_.at(p.x, p.y));
}

// ---- text

TextMetrics RasterCanvas::textMetrics() const { return fixedmetrics::metrics(st_.font); }

Size RasterCanvas::textExtent(std::string_view text) const {
    return {fixedmetrics::textWidth(text, st_.font), fixedmetrics::charHeight(st_.font)};
}

// Lays the text out with fixed metrics and paints each line as a solid block in the text colour,
// without glyph shapes. With CalcRect nothing is drawn and r receives the measured rectangle. The
// result is the layout's height in both cases.
int RasterCanvas::drawText(std::string_view text, Rect& r, unsigned format) {
    const TextMetrics m = textMetrics();
    const Font font = st_.font;
    const TextLayout lay = layoutText(
        text, r, format, [&](std::string_view s) { return fixedmetrics::textWidth(s, font); }, m.height,
        m.aveCharWidth);
    if (format & dt::CalcRect) {
        r = calcRect(lay, r, format);
        return lay.height;
    }
    const bool clipToRect = !(format & dt::NoClip);
    const Rect limit = dev(r);
    // Adding 3600 before the second remainder handles negative angles: -900 counts as 2700. For
    // these two directions the line's box swaps width and height around its top left corner.
    const bool vertical = (font.escapement % 3600 + 3600) % 3600 == 900 || (font.escapement % 3600 + 3600) % 3600 == 2700;
    for (const auto& line : lay.lines) {
        Rect box = dev(line.box);
        if (vertical) box = {box.left, box.top, box.left + box.height(), box.top + box.width()};
        if (clipToRect) box = box.intersected(limit);
        if (st_.bkMode == BkMode::Opaque) {
            // the cell's leading row shows the background colour, the rest is the "glyph" box
            for (int x = box.left; x < box.right; ++x) put(x, box.top, st_.bkColor);
            box.top += 1;
        }
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) put(x, y, st_.textColor);
    }
    return lay.height;
}

void RasterCanvas::textOut(int x, int y, std::string_view text) {
    const Size s = textExtent(text);
    Rect r{x, y, x + s.cx, y + s.cy};
    // NoClip matters for vertical fonts, where drawText() swaps the box and long text runs below
    // the rectangle measured here.
    drawText(text, r, dt::SingleLine | dt::NoPrefix | dt::NoClip);
}

// ---- images

const Image* RasterCanvas::cachedImage(const std::string& path) const {
    auto it = images_.find(path);
    // A failed load is stored as well, so a missing file is tried once per canvas and a file that
    // appears later is not noticed.
    if (it == images_.end()) it = images_.emplace(path, Image::load(path)).first;
    return it->second ? &*it->second : nullptr;
}

std::optional<Size> RasterCanvas::imageFileSize(const std::string& path) const {
    const Image* img = cachedImage(path);
    if (!img) return std::nullopt;
    return Size{img->width(), img->height()};
}

void RasterCanvas::drawImage(const Image& src, const Rect& destIn, ImageState state, std::optional<Color> key) {
    Rect dest = destIn;
    // A width or height of zero or less stands for the image's own size; each side is decided
    // separately.
    if (dest.width() <= 0) dest.right = dest.left + src.width();
    if (dest.height() <= 0) dest.bottom = dest.top + src.height();
    const Image img = src.scaled(dest.width(), dest.height());
    const Rect d = dev(dest);
    const SystemColors& sc = systemColors();
    auto opaque = [&](int x, int y) {
        const std::uint32_t p = img.at(x, y);
        return Image::alphaOf(p) >= 128 && !(key && Image::colorOf(p) == (*key & kWhite));
    };
    // Only dark, opaque pixels are drawn in this state and the rest of the surface is left alone.
    // The highlight pass must be complete before the shadow pass, so that the shadow wins where
    // the two overlap.
    if (state == ImageState::Disabled) {
        // embossed: the dark pixels' shape in the highlight colour one pixel down-right, then in the shadow
        auto dark = [&](int x, int y) { return opaque(x, y) && greyLevel(Image::colorOf(img.at(x, y))) < 192; };
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (dark(x, y)) put(d.left + x + 1, d.top + y + 1, sc.get(sys::BtnHighlight));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (dark(x, y)) put(d.left + x, d.top + y, sc.get(sys::BtnShadow));
        return;
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const std::uint32_t p = img.at(x, y);
            Color c = Image::colorOf(p);
            // The key is compared before the grey conversion, which would change the colour and
            // make it miss.
            if (key && c == (*key & kWhite)) continue;
            if (state == ImageState::Grey) {
                const int g = greyLevel(c);
                c = rgb(g, g, g);
            }
            blend(d.left + x, d.top + y, c, Image::alphaOf(p));
        }
}

bool RasterCanvas::drawImageFile(const std::string& path, const Rect& dest, ImageState state,
                                 std::optional<Color> key) {
    const Image* img = cachedImage(path);
    if (!img) return false;
    drawImage(*img, dest, state, key);
    return true;
}

// ---- buffers and blits

std::unique_ptr<Canvas> RasterCanvas::createCompatible(int w, int h, bool monochrome) const {
    // The new surface starts white and takes over only the DPI; pen, brush, font and clip are not
    // copied.
    auto c = std::make_unique<RasterCanvas>(w, h, monochrome);
    c->setDpi(dpiX_, dpiY_);
    return c;
}

std::unique_ptr<Canvas> RasterCanvas::loadImage(const std::string& path, int w, int h) const {
    const Image* img = cachedImage(path);
    if (!img) return nullptr;
    // Works on a scaled copy, so drawing on the returned canvas does not alter the cached image.
    Image copy = img->scaled(w > 0 ? w : img->width(), h > 0 ? h : img->height());
    for (auto& p : copy.pixels()) p |= 0xFF000000u;  // a bitmap on a surface is opaque
    auto c = std::make_unique<RasterCanvas>(std::move(copy));
    c->setDpi(dpiX_, dpiY_);
    return c;
}

void RasterCanvas::bitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, std::uint32_t op) {
    stretchBlt({x, y, x + w, y + h}, src, {sx, sy, sx + w, sy + h}, op);
}

void RasterCanvas::stretchBlt(const Rect& destIn, const Canvas& srcC, const Rect& fromIn, std::uint32_t op) {
    const auto* src = dynamic_cast<const RasterCanvas*>(&srcC);
    const Rect dest = dev(destIn);
    if (dest.isEmpty()) return;
    // These four operations ignore the source, so they work with any kind of canvas; the others
    // need a RasterCanvas and otherwise draw nothing.
    const bool needSource = op != rop::DstInvert && op != rop::Blackness && op != rop::Whiteness && op != rop::PatCopy;
    if (needSource && !src) return;
    // The source rectangle goes through the source canvas's own origin, not this one's.
    const Rect from = src ? src->dev(fromIn) : Rect{};
    // snapshot the source first: source and destination may be the same surface
    Image srcImg;
    if (needSource) srcImg = src->img_;
    const bool monoToColour = needSource && src->mono_ && !mono_;
    const bool colourToMono = needSource && !src->mono_ && mono_;
    bool patPaint = false;
    const Color pat = op == rop::PatCopy ? brushColorAt(st_.brush, 0, 0, &patPaint) : 0;
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x) {
            const int dx = dest.left + x, dy = dest.top + y;
            if (!visible(dx, dy)) continue;
            Color s = 0;
            if (needSource) {
                // Picks the nearest lower source pixel: stretching 3 columns to 6, x = 5 gives 5 *
                // 3 / 6 = 2. The product is taken in 64 bits so that large sizes do not overflow.
                const int fx = from.left + static_cast<int>(static_cast<long long>(x) * from.width() / dest.width());
                const int fy = from.top + static_cast<int>(static_cast<long long>(y) * from.height() / dest.height());
                // Where the rectangle reaches past the source image, the destination pixel stays
                // as it was.
                if (fx < 0 || fy < 0 || fx >= srcImg.width() || fy >= srcImg.height()) continue;
                s = Image::colorOf(srcImg.at(fx, fy));
                // Going to monochrome, the source canvas's background colour becomes white and all
                // else black. Going to colour, white becomes this canvas's background colour and
                // black its text colour. The two cases use the state of different canvases.
                if (colourToMono) s = s == (src->st_.bkColor & kWhite) ? kWhite : 0;
                if (monoToColour) s = s == kWhite ? (st_.bkColor & kWhite) : (st_.textColor & kWhite);
            }
            const Color d = Image::colorOf(img_.at(dx, dy));
            img_.at(dx, dy) = Image::pixel(storeColor(applyRop(op, s, d, pat & kWhite)));
        }
}

void RasterCanvas::transparentBlt(const Rect& destIn, const Canvas& srcC, const Rect& fromIn, Color key) {
    const auto* src = dynamic_cast<const RasterCanvas*>(&srcC);
    if (!src) return;
    const Rect dest = dev(destIn);
    const Rect from = src->dev(fromIn);
    if (dest.isEmpty() || from.isEmpty()) return;
    // A copy is needed because source and destination may be the same surface, and pixels already
    // written would otherwise be read again as source.
    const Image srcImg = src->img_;
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x) {
            const int fx = from.left + static_cast<int>(static_cast<long long>(x) * from.width() / dest.width());
            const int fy = from.top + static_cast<int>(static_cast<long long>(y) * from.height() / dest.height());
            if (fx < 0 || fy < 0 || fx >= srcImg.width() || fy >= srcImg.height()) continue;
            const Color s = Image::colorOf(srcImg.at(fx, fy));
            // Matching pixels leave the destination untouched. Unlike stretchBlt(), this copies
            // colours without the monochrome conversion through text and background colours; put()
            // still reduces them on a monochrome destination.
            if (s == (key & kWhite)) continue;
            put(dest.left + x, dest.top + y, s);
        }
}

}  // namespace rt::draw
