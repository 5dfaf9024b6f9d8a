// Regions: shapes (rectangles, round rectangles, ellipses, polygons) combined with and/or/xor/diff, as the
// windows' shapes, clip areas and filled areas of owner-drawn controls use them. A value type: copies share
// their immutable shape tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/draw/geometry.h"

namespace rt::draw {

enum class PolyFillMode { Alternate = 1, Winding = 2 };  // ALTERNATE = 1, WINDING = 2 as passed by callers

enum class RegionOp { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };  // RGN_AND .. RGN_COPY

class Region {
public:
    struct Node;
    enum class Shape { Empty, Rect, RoundRect, Ellipse, Polygon, Combined };

    Region() = default;  // empty
    static Region rect(const Rect& r);
    // Corners are arcs of an ellipse ellipseW x ellipseH wide (CreateRoundRectRgn).
    static Region roundRect(const Rect& r, int ellipseW, int ellipseH);
    static Region ellipse(const Rect& r);
    static Region polygon(std::vector<Point> points, PolyFillMode mode = PolyFillMode::Alternate);

    // The combination of this region and `other` (Copy gives *this).
    Region combined(const Region& other, RegionOp op) const;
    Region offset(int dx, int dy) const;

    // Whether the pixel (x, y), i.e. the unit square at x..x+1, y..y+1 sampled at its centre, is inside.
    bool contains(int x, int y) const;
    // The smallest rectangle holding every pixel of the region (an upper bound for combined regions).
    Rect bounds() const;
    bool isEmpty() const;  // exact: scans the bounds for combined regions

    // The structure, for implementations that build their own path (Qt) and for recording.
    Shape shape() const;
    const Rect& shapeRect() const;                 // Rect, RoundRect, Ellipse
    Size cornerSize() const;                       // RoundRect
    const std::vector<Point>& points() const;      // Polygon
    PolyFillMode fillMode() const;                 // Polygon
    RegionOp op() const;                           // Combined
    Region left() const;                           // Combined
    Region right() const;                          // Combined
    std::string describe() const;                  // "rect(0,0,10,10)", "and(rect(..),ellipse(..))"

    bool operator==(const Region& o) const { return describe() == o.describe(); }

private:
    std::shared_ptr<const Node> n_;
};

// Point-in-shape helpers shared by regions and the raster canvas.
bool ellipseContains(const Rect& r, double x, double y);
bool roundRectContains(const Rect& r, int ew, int eh, double x, double y);
bool polygonContains(const std::vector<Point>& pts, PolyFillMode mode, double x, double y);

}  // namespace rt::draw
