// Pixel geometry of the canvas, in the Win32 conventions: a rectangle includes its left and top edges and
// excludes its right and bottom edges.
#pragma once

#include <algorithm>
#include <vector>

namespace rt::draw {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

// The edges are not kept in order: a rectangle with crossed edges may exist, has a negative width
// or height and counts as empty.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect xywh(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect intersected(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        // Rectangles that merely touch, such as x 0..10 and 10..20, share no pixel; each empty
        // result becomes the all-zero one, so they compare equal.
        return r.isEmpty() ? Rect{} : r;
    }
    Rect united(const Rect& o) const {
        // An empty operand must not stretch the result towards its corners, so a default Rect can
        // start a running union.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Both sides move, so the width grows by 2 * dx.
    Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace rt::draw
