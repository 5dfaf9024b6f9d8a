/*
 * Paints a tree of controls onto a canvas by recursion. For each visible control the painter clips
 * and shifts the canvas, draws the built-in look, paints the children and then triggers
 * "ue_paint", so owner-drawn parts land on top. The canvas travels to that event inside the event
 * arguments, and small helpers turn control fonts and colours into canvas ones.
 */
#include "toolbar/toolbar_canvas.h"

#include "runtime/core/controls.h"
#include "runtime/core/object.h"

namespace toolbar {

namespace draw = rt::draw;

draw::Canvas* canvasOf(const rt::EventArgs& args) {
    // The pointer form of any_cast gives null on another type instead of throwing. The stored type
    // must be exactly draw::Canvas*, which is what paintArgs puts in.
    if (auto* c = std::any_cast<draw::Canvas*>(&args.extra)) return *c;
    return nullptr;
}

rt::EventArgs paintArgs(draw::Canvas& canvas) {
    rt::EventArgs a;
    // Only the address is stored, so the arguments must not be used after the canvas is gone.
    a.extra = &canvas;
    return a;
}

draw::Color colorOf(long value, draw::Color fallback) {
    return draw::resolveColorOr(static_cast<std::int64_t>(value), fallback);
}

draw::Font fontOf(const rt::GraphicObject& g) {
    draw::Font f;
    f.face = g.faceName();
    const int size = g.textSize();
    // Adding 36, half of 72, rounds points to the nearest pixel: size -10 gives (960 + 36) / 72 =
    // 13, so the height is -13. A positive size is only negated, 12 becoming -12.
    f.height = size < 0 ? -((-size * 96 + 36) / 72) : -size;
    f.weight = g.weight();
    f.italic = g.italic();
    f.underline = g.underline();
    f.charSet = 134;
    return f;
}

namespace {

// Draws the built-in look of lines, user objects and static texts; another kind of control gets
// nothing here and relies on its "ue_paint". Pens, fonts, text colour and mode are put back after
// use.
void paintOwn(draw::Canvas& c, rt::Control& ctl, int w, int h) {
    if (auto* line = dynamic_cast<rt::Line*>(&ctl)) {
        draw::Pen old = c.setPen(draw::Pen::solid(colorOf(line->lineColor()), 1));
        const int x1 = rt::unitsToPixelsX(line->beginX()), y1 = rt::unitsToPixelsY(line->beginY());
        const int x2 = rt::unitsToPixelsX(line->endX()), y2 = rt::unitsToPixelsY(line->endY());
        c.moveTo(x1, y1);
        c.lineTo(x2, y2);
        c.setPen(old);
        return;
    }
    if (dynamic_cast<rt::UserObject*>(&ctl)) {
        // A colour that does not resolve, such as transparent, skips the fill and leaves what lies
        // beneath visible.
        if (auto bg = draw::resolveColor(ctl.backColor())) c.fillRect({0, 0, w, h}, draw::Brush::solid(*bg));
        return;
    }
    if (auto* st = dynamic_cast<rt::StaticText*>(&ctl)) {
        if (auto bg = draw::resolveColor(st->backColor())) c.fillRect({0, 0, w, h}, draw::Brush::solid(*bg));
        draw::Font oldFont = c.setFont(fontOf(*st));
        draw::Color oldColor = c.setTextColor(colorOf(st->textColor()));
        draw::BkMode oldMode = c.setBkMode(draw::BkMode::Transparent);
        unsigned fmt = draw::dt::WordBreak | draw::dt::NoPrefix;
        if (st->alignment() == rt::Alignment::Center) fmt |= draw::dt::Center;
        if (st->alignment() == rt::Alignment::Right) fmt |= draw::dt::Right;
        draw::Rect r{0, 0, w, h};
        c.drawText(st->text(), r, fmt);
        c.setBkMode(oldMode);
        c.setTextColor(oldColor);
        c.setFont(oldFont);
    }
}

}  // namespace

void paintControl(draw::Canvas& c, rt::Control& ctl) {
    if (!ctl.isValid() || !ctl.visible()) return;
    const int x = rt::unitsToPixelsX(ctl.x()), y = rt::unitsToPixelsY(ctl.y());
    const int w = rt::unitsToPixelsX(ctl.width()), h = rt::unitsToPixelsY(ctl.height());
    c.save();
    const draw::Point o = c.origin();
    // The clip is set before the origin moves because its rectangle is in the parent's
    // coordinates. Lines are not clipped, since they are placed by their begin and end points and
    // not by width and height.
    if (!dynamic_cast<rt::Line*>(&ctl)) c.intersectClip(draw::Rect::xywh(x, y, w, h));
    c.setOrigin({o.x + x, o.y + y});
    paintOwn(c, ctl, w, h);
    if (ctl.isContainer()) paintControls(c, ctl);
    // Runs before restore, so the handler still has this control's origin and clip; the next
    // sibling then starts from the parent's.
    ctl.triggerEvent("ue_paint", paintArgs(c));
    c.restore();
}

void paintControls(draw::Canvas& c, rt::GraphicObject& g) {
    // A copy: a paint event may not change the list, but a run-time error must not leave us iterating a
    // vector that someone shortened.
    const auto children = g.controls();
    for (const auto& ctl : children) paintControl(c, *ctl);
}

}  // namespace toolbar
