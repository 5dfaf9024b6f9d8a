/*
 * Keeps the drawing state that canvas implementations share: current tools, colours, origin,
 * position and clip. Setters swap in the new value and return the old one, while save() and
 * restore() stack copies of the whole state. Clip areas arrive in drawing coordinates and are
 * stored in device coordinates.
 */
#include "runtime/draw/canvas.h"

#include <utility>

#include "runtime/draw/image.h"

namespace rt::draw {

Pen Canvas::setPen(const Pen& pen) { return std::exchange(st_.pen, pen); }
Brush Canvas::setBrush(const Brush& brush) { return std::exchange(st_.brush, brush); }
Font Canvas::setFont(const Font& font) { return std::exchange(st_.font, font); }
Color Canvas::setTextColor(Color c) { return std::exchange(st_.textColor, c); }
Color Canvas::setBkColor(Color c) { return std::exchange(st_.bkColor, c); }
BkMode Canvas::setBkMode(BkMode m) { return std::exchange(st_.bkMode, m); }
Point Canvas::setOrigin(Point p) { return std::exchange(st_.origin, p); }

void Canvas::save() { saved_.push_back(st_); }

void Canvas::restore() {
    if (saved_.empty()) return;
    st_ = std::move(saved_.back());
    saved_.pop_back();
}

void Canvas::moveTo(int x, int y) { st_.position = {x, y}; }

void Canvas::setClip(const std::optional<Region>& region) {
    if (!region) {
        st_.clip.reset();
        return;
    }
    // Shifted once, here, so a later setOrigin() does not move the clip.
    st_.clip = region->offset(st_.origin.x, st_.origin.y);
}

void Canvas::intersectClip(const Rect& r) {
    const Rect add = r.offset(st_.origin.x, st_.origin.y);
    if (!st_.clip) {
        const Size s = size();
        // No clip means the whole surface, so the first rectangle is cut to the surface.
        st_.clip = Region::rect(add.intersected({0, 0, s.cx, s.cy}));
    } else if (st_.clip->shape() == Region::Shape::Rect) {
        st_.clip = Region::rect(st_.clip->shapeRect().intersected(add));
    } else {
        st_.clip = st_.clip->combined(Region::rect(add), RegionOp::And);
    }
}

void Canvas::excludeClip(const Rect& r) {
    const Region cut = Region::rect(r.offset(st_.origin.x, st_.origin.y));
    const Size s = size();
    // A region to cut from is needed, so an unset clip starts as the whole surface.
    const Region base = st_.clip ? *st_.clip : Region::rect({0, 0, s.cx, s.cy});
    st_.clip = base.combined(cut, RegionOp::Diff);
}

Rect Canvas::clipBox() const {
    const Size s = size();
    Rect box{0, 0, s.cx, s.cy};
    if (st_.clip) box = box.intersected(st_.clip->bounds());
    // Back to drawing coordinates: with origin (10, 5) and no clip, the box starts at (-10, -5).
    return box.offset(-st_.origin.x, -st_.origin.y);
}

std::optional<Size> Canvas::imageFileSize(const std::string& path) const {
    auto img = Image::load(path);
    if (!img) return std::nullopt;
    return Size{img->width(), img->height()};
}

}  // namespace rt::draw
