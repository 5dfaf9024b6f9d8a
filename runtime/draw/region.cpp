/*
 * Builds regions as trees of shared nodes and answers pixel questions about them. Each factory
 * function fills one leaf node, combined() joins two regions under a new node, and offset()
 * rebuilds the tree it moves; a node therefore stays unchanged once a Region holds it, and copies
 * can share it. contains(), bounds() and describe() recurse from the root down to the leaves. A
 * null n_ stands for the empty region, so a method must test it before reading the node.
 */
#include "runtime/draw/region.h"

#include <cmath>
#include <string>

namespace rt::draw {

// shape decides which other fields count; a polygon also keeps the bounds of its points in rect.
// In leaf nodes a and b stay empty regions.
struct Region::Node {
    Shape shape = Shape::Empty;
    Rect rect;
    Size corner;
    std::vector<Point> points;
    PolyFillMode mode = PolyFillMode::Alternate;
    RegionOp op = RegionOp::Or;
    Region a, b;
};

namespace {
// Right and bottom are the largest coordinates themselves: (0,0), (10,0), (10,5) give 0,0,10,5.
// That covers every candidate pixel, because column 10 would be sampled at 10.5, beyond the last
// vertex.
Rect polygonBounds(const std::vector<Point>& pts) {
    if (pts.empty()) return {};
    Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const auto& p : pts) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}
// Accepts corners in either order: 10,0,0,5 becomes 0,0,10,5. The containment tests and the scan
// in isEmpty() need left <= right and top <= bottom.
Rect normalized(Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}
std::string rectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
}  // namespace

bool ellipseContains(const Rect& r, double x, double y) {
    const double rx = r.width() / 2.0, ry = r.height() / 2.0;
    // Also keeps the divisions below away from a zero radius.
    if (rx <= 0 || ry <= 0) return false;
    const double cx = r.left + rx, cy = r.top + ry;
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    // In a 4 x 4 box the pixel centre (0.5,0.5) gives 0.5625 + 0.5625 = 1.125 and is outside;
    // (1.5,0.5) gives 0.625 and is inside.
    return dx * dx + dy * dy <= 1.0;
}

bool roundRectContains(const Rect& r, int ew, int eh, double x, double y) {
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
    // The corner ellipse is capped at the rectangle's size, so opposite arcs meet at most in the
    // middle and never overlap.
    const double rx = std::min(ew, r.width()) / 2.0, ry = std::min(eh, r.height()) / 2.0;
    if (rx <= 0 || ry <= 0) return true;
    double cx = x, cy = y;
    // Moves the point to the nearest corner ellipse centre. With 0,0,20,20 and a 10 x 10 corner
    // ellipse, (0.5,0.5) is measured from (5,5): 0.81 + 0.81 exceeds 1, so that pixel is cut off.
    if (x < r.left + rx) cx = r.left + rx;
    else if (x > r.right - rx) cx = r.right - rx;
    if (y < r.top + ry) cy = r.top + ry;
    else if (y > r.bottom - ry) cy = r.bottom - ry;
    if (cx == x || cy == y) return true;  // not in a corner square
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool polygonContains(const std::vector<Point>& pts, PolyFillMode mode, double x, double y) {
    const size_t n = pts.size();
    if (n < 3) return false;
    int crossings = 0, winding = 0;
    // j trails i by one and starts at the last point, which closes the outline without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
        // The half-open test counts a vertex lying exactly at y for one of two edges passing
        // through it, and skips horizontal edges, which would divide by zero below.
        if ((yi > y) != (yj > y)) {
            const double xc = xj + (y - yj) * (xi - xj) / (yi - yj);
            if (x < xc) {
                ++crossings;
                winding += (yi > yj) ? 1 : -1;
            }
        }
    }
    // A point circled twice in the same direction has 2 crossings and winding 2: outside for
    // Alternate, inside for Winding.
    return mode == PolyFillMode::Alternate ? (crossings % 2) == 1 : winding != 0;
}

Region Region::rect(const Rect& r) {
    Region g;
    auto n = std::make_shared<Node>();
    n->shape = Shape::Rect;
    n->rect = normalized(r);
    g.n_ = std::move(n);
    return g;
}

Region Region::roundRect(const Rect& r, int ew, int eh) {
    Region g;
    auto n = std::make_shared<Node>();
    n->shape = Shape::RoundRect;
    n->rect = normalized(r);
    n->corner = {std::abs(ew), std::abs(eh)};
    g.n_ = std::move(n);
    return g;
}

Region Region::ellipse(const Rect& r) {
    Region g;
    auto n = std::make_shared<Node>();
    n->shape = Shape::Ellipse;
    n->rect = normalized(r);
    g.n_ = std::move(n);
    return g;
}

Region Region::polygon(std::vector<Point> points, PolyFillMode mode) {
    Region g;
    auto n = std::make_shared<Node>();
    n->shape = Shape::Polygon;
    n->rect = polygonBounds(points);
    n->points = std::move(points);
    n->mode = mode;
    g.n_ = std::move(n);
    return g;
}

// Takes constant time, since only the two root pointers are copied. The operand order matters for
// Diff, which keeps this region minus other.
Region Region::combined(const Region& other, RegionOp op) const {
    if (op == RegionOp::Copy) return *this;
    Region g;
    auto n = std::make_shared<Node>();
    n->shape = Shape::Combined;
    n->op = op;
    n->a = *this;
    n->b = other;
    g.n_ = std::move(n);
    return g;
}

Region Region::offset(int dx, int dy) const {
    if (!n_) return *this;
    Region g;
    // Copies the node first because other regions may share the original; the children of a
    // combined node are then replaced by moved ones.
    auto n = std::make_shared<Node>(*n_);
    n->rect = n->rect.offset(dx, dy);
    for (auto& p : n->points) {
        p.x += dx;
        p.y += dy;
    }
    if (n->shape == Shape::Combined) {
        n->a = n_->a.offset(dx, dy);
        n->b = n_->b.offset(dx, dy);
    }
    g.n_ = std::move(n);
    return g;
}

bool Region::contains(int x, int y) const {
    if (!n_) return false;
    // Curved and polygonal shapes are sampled at the pixel centre, while a rectangle is tested
    // with the integer pixel.
    const double px = x + 0.5, py = y + 0.5;
    switch (n_->shape) {
        case Shape::Empty: return false;
        case Shape::Rect: return n_->rect.contains(x, y);
        case Shape::RoundRect: return roundRectContains(n_->rect, n_->corner.cx, n_->corner.cy, px, py);
        case Shape::Ellipse: return ellipseContains(n_->rect, px, py);
        case Shape::Polygon: return polygonContains(n_->points, n_->mode, px, py);
        case Shape::Combined: {
            const bool a = n_->a.contains(x, y), b = n_->b.contains(x, y);
            switch (n_->op) {
                case RegionOp::And: return a && b;
                case RegionOp::Or: return a || b;
                case RegionOp::Xor: return a != b;
                case RegionOp::Diff: return a && !b;
                case RegionOp::Copy: return a;
            }
        }
    }
    return false;
}

Rect Region::bounds() const {
    if (!n_) return {};
    switch (n_->shape) {
        case Shape::Empty: return {};
        case Shape::Rect:
        case Shape::RoundRect:
        case Shape::Ellipse: return n_->rect.isEmpty() ? Rect{} : n_->rect;
        case Shape::Polygon: return n_->rect.isEmpty() ? Rect{} : n_->rect;
        case Shape::Combined: {
            const Rect a = n_->a.bounds(), b = n_->b.bounds();
            switch (n_->op) {
                // And cannot reach beyond either operand and Diff not beyond the first; Or and Xor
                // may touch both. Xor of two equal regions still reports their full bounds.
                case RegionOp::And: return a.intersected(b);
                case RegionOp::Diff:
                case RegionOp::Copy: return a;
                default: return a.united(b);
            }
        }
    }
    return {};
}

// Stops at the first covered pixel, so a region that is really empty costs a contains() call for
// each pixel of its bounds. A thin polygon can have bounds and yet cover no pixel centre.
bool Region::isEmpty() const {
    const Rect b = bounds();
    if (b.isEmpty()) return true;
    // Reading n_ relies on the default Rect that bounds() gives for a null n_ counting as empty.
    if (n_->shape == Shape::Rect) return false;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            if (contains(x, y)) return false;
    return true;
}

Region::Shape Region::shape() const { return n_ ? n_->shape : Shape::Empty; }
// Returns a reference into the node, valid while some region holds that node; the static serves
// the null case.
const Rect& Region::shapeRect() const {
    static const Rect none;
    return n_ ? n_->rect : none;
}
Size Region::cornerSize() const { return n_ ? n_->corner : Size{}; }
const std::vector<Point>& Region::points() const {
    static const std::vector<Point> none;
    return n_ ? n_->points : none;
}
PolyFillMode Region::fillMode() const { return n_ ? n_->mode : PolyFillMode::Alternate; }
RegionOp Region::op() const { return n_ ? n_->op : RegionOp::Or; }
Region Region::left() const { return n_ ? n_->a : Region{}; }
Region Region::right() const { return n_ ? n_->b : Region{}; }

// operator== compares this text, so whatever distinguishes two regions must appear in it. Regions
// covering the same pixels but built differently compare unequal.
std::string Region::describe() const {
    if (!n_) return "empty";
    switch (n_->shape) {
        case Shape::Empty: return "empty";
        case Shape::Rect: return "rect(" + rectText(n_->rect) + ")";
        case Shape::RoundRect:
            return "roundrect(" + rectText(n_->rect) + "," + std::to_string(n_->corner.cx) + "," +
                   std::to_string(n_->corner.cy) + ")";
        case Shape::Ellipse: return "ellipse(" + rectText(n_->rect) + ")";
        case Shape::Polygon: {
            std::string s = n_->mode == PolyFillMode::Alternate ? "polygon(" : "polygon-winding(";
            for (size_t i = 0; i < n_->points.size(); ++i)
                s += (i ? " " : "") + std::to_string(n_->points[i].x) + "," + std::to_string(n_->points[i].y);
            return s + ")";
        }
        case Shape::Combined: {
            // Indexed by the RegionOp value, which starts at 1; the order must follow the enum.
            static const char* names[] = {"", "and", "or", "xor", "diff", "copy"};
            return std::string(names[static_cast<int>(n_->op)]) + "(" + n_->a.describe() + "," + n_->b.describe() + ")";
        }
    }
    return "empty";
}

}  // namespace rt::draw
