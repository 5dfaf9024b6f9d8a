#include "runtime/qt/widgets.h"

#include <QPaintEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "runtime/core/application.h"
#include "runtime/draw/color.h"
#include "runtime/qt/qt_canvas.h"

namespace rt::qt {

namespace {

const rt::Control* g_painting = nullptr;  // the control whose paint script runs now
std::vector<std::string> g_changesInPaint;

std::string named(const rt::Object& o) { return o.className() + (o.name().empty() ? "" : " " + o.name()); }

}  // namespace

void noteChangeInPaint(const rt::Object& changed, rt::PropertyName property) {
    if (!g_painting) return;
    std::string what = named(*g_painting) + "'s paint changed " + named(changed) + "." + std::string(property.text());
    if (std::find(g_changesInPaint.begin(), g_changesInPaint.end(), what) == g_changesInPaint.end())
        g_changesInPaint.push_back(std::move(what));
}

std::vector<std::string> takeChangesInPaint() { return std::exchange(g_changesInPaint, {}); }

OwnerDrawWidget::OwnerDrawWidget(rt::Control& c, QWidget* parent) : QWidget(parent), c_(&c), life_(c.life()) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
}

rt::Control* OwnerDrawWidget::control() const { return life_ && life_->alive ? c_ : nullptr; }

void OwnerDrawWidget::paintEvent(QPaintEvent* e) {
    rt::Control* c = control();
    if (!c) return;
    QPainter p(this);
    const auto bg = rt::draw::resolveColor(c->backColor());
    if (bg) p.fillRect(rect(), toQColor(*bg));
    if (!c->redraw()) return;
    QtCanvas canvas(&p, {width(), height()});
    rt::EventArgs args;
    args.extra = static_cast<rt::draw::Canvas*>(&canvas);
    paintingWhole_ = e->region().contains(rect());
    const rt::Control* outer = std::exchange(g_painting, c);
    rt::app().deliver([&] { c->triggerEvent("ue_paint", std::move(args)); });
    g_painting = outer;
    paintingWhole_ = false;
}

void OwnerDrawWidget::repaintLater() {
    if (!paintingWhole_) update();
}

long mouseFlags(const QMouseEvent* e) {
    long f = 0;
    if (e->buttons() & Qt::LeftButton) f |= 1;
    if (e->buttons() & Qt::RightButton) f |= 2;
    if (e->modifiers() & Qt::ShiftModifier) f |= 4;
    if (e->modifiers() & Qt::ControlModifier) f |= 8;
    return f;
}

bool handsClickToParent(const rt::Control& c) {
    auto* parent = dynamic_cast<const rt::UserObject*>(c.parentObject());
    if (!parent || dynamic_cast<const rt::TabPage*>(parent)) return false;
    for (const char* e : {"clicked", "lbuttondown", "lbuttonup", "ue_lbuttondown", "ue_lbuttonup", "doubleclicked"})
        if (c.hasEvent(e)) return false;
    return true;
}

bool OwnerDrawWidget::raiseMouse(const char* event, QMouseEvent* e) {
    rt::Control* c = control();
    if (!c || !c->enabled()) return false;
    const QPoint pt = e->position().toPoint();
    rt::EventArgs args{rt::Value(mouseFlags(e)), rt::Value(static_cast<long>(rt::pixelsToUnitsX(pt.x()))),
                       rt::Value(static_cast<long>(rt::pixelsToUnitsY(pt.y())))};
    // Objects that map the mouse messages to user events of their own take them as "ue_<name>".
    const std::string user = std::string("ue_") + event;
    const std::string name = !c->hasEvent(event) && c->hasEvent(user) ? user : std::string(event);
    bool handled = false;
    rt::app().deliver([&] {
        const rt::EventResult r = c->triggerEvent(name, std::move(args));
        handled = r.handled && r.value == 1;
    });
    return handled;
}

bool OwnerDrawWidget::hears(const char* event) const {
    rt::Control* c = control();
    return c && (c->hasEvent(event) || c->hasEvent(std::string("ue_") + event));
}

// A part drawn inside another object (a toolbar button's icon) that scripts none of the mouse passes it on
// to the object it sits in, as if it were part of its surface: a press on the icon presses the button.
void OwnerDrawWidget::mousePressEvent(QMouseEvent* e) {
    const char* name = e->button() == Qt::RightButton ? "rbuttondown" : "lbuttondown";
    if (!hears(name) && !hears("lbuttonup") && !hears("clicked")) {
        e->ignore();
        return;
    }
    followsCapture_ = holdsCapture();
    raiseMouse(name, e);
    followsCapture_ = followsCapture_ || holdsCapture();
}
void OwnerDrawWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (!hears("lbuttondown") && !hears("lbuttonup") && !hears("clicked") && !hears("rbuttondown")) {
        e->ignore();
        return;
    }
    // A control whose release answers 1 raises its own "clicked".
    const bool own = e->button() == Qt::LeftButton && raiseMouse("lbuttonup", e);
    if (!own && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        if (rt::Control* c = control()) rt::app().deliver([&] { c->triggerEvent("clicked"); });
    }
}
void OwnerDrawWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!hears("mousemove")) {
        e->ignore();
        return;
    }
    // Qt keeps a held button's moves with the widget it went down on. A control that follows the pointer
    // with the application's capture gets the moves outside it only while it holds that capture, as the
    // platform's capture would give them: once it let go, it would otherwise take the capture back on the
    // next move and hold it again for a release elsewhere.
    if (e->buttons() != Qt::NoButton && !rect().contains(e->position().toPoint()) && followsCapture_ &&
        !holdsCapture())
        return;
    movedInside_ = true;
    raiseMouse("mousemove", e);
    followsCapture_ = followsCapture_ || holdsCapture();
}

bool OwnerDrawWidget::holdsCapture() const {
    rt::Control* c = control();
    if (!c) return false;
    for (const rt::GraphicObject* o = rt::app().mouseCapture(); o; o = o->parentObject())
        if (o == c) return true;
    return false;
}
void OwnerDrawWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!hears("doubleclicked")) {
        e->ignore();
        return;
    }
    if (rt::Control* c = control()) rt::app().deliver([&] { c->triggerEvent("doubleclicked"); });
}
void OwnerDrawWidget::enterEvent(QEnterEvent*) {
    if (rt::Control* c = control()) rt::app().deliver([&] { c->triggerEvent("mouseenter"); });
}
void OwnerDrawWidget::leaveEvent(QEvent*) {
    rt::Control* c = control();
    if (!c) return;
    rt::app().deliver([&] { c->triggerEvent("mouseleave"); });
    // A control that followed the pointer gets one move where it went out, as a control holding the mouse
    // would: hot looks and tips that track the pointer end there. One that still holds the application's
    // capture (itself or one of its parts, as a picture button's middle piece) after it gets the next move
    // outside too, as the platform's capture would give it (a button released inside starts tracking on the
    // first move and lets go on the second).
    if (!movedInside_ || !control()) return;
    movedInside_ = false;
    QPoint out = mapFromGlobal(QCursor::pos());
    if (rect().contains(out)) out = QPoint(-1, -1);
    QMouseEvent move(QEvent::MouseMove, QPointF(out), QPointF(mapToGlobal(out)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    raiseMouse("mousemove", &move);
    if (control() && holdsCapture()) raiseMouse("mousemove", &move);
}

ShapeWidget::ShapeWidget(rt::Shape& s, QWidget* parent) : QWidget(parent), s_(&s), life_(s.life()) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    place();
}

void ShapeWidget::place() {
    if (!life_->alive) return;
    if (auto* l = dynamic_cast<rt::Line*>(s_)) {
        const int x0 = rt::unitsToPixelsX(std::min(l->beginX(), l->endX()));
        const int y0 = rt::unitsToPixelsY(std::min(l->beginY(), l->endY()));
        const int x1 = rt::unitsToPixelsX(std::max(l->beginX(), l->endX()));
        const int y1 = rt::unitsToPixelsY(std::max(l->beginY(), l->endY()));
        const int pen = std::max(1, rt::unitsToPixelsX(l->lineThickness()));
        setGeometry(x0 - pen, y0 - pen, x1 - x0 + 2 * pen + 1, y1 - y0 + 2 * pen + 1);
    } else {
        setGeometry(rt::unitsToPixelsX(s_->x()), rt::unitsToPixelsY(s_->y()), rt::unitsToPixelsX(s_->width()),
                    rt::unitsToPixelsY(s_->height()));
    }
    setVisible(s_->visible());
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    if (!life_->alive) return;
    QPainter p(this);
    QtCanvas canvas(&p, {width(), height()});
    using namespace rt::draw;
    const int pen = std::max(1, rt::unitsToPixelsX(s_->lineThickness()));
    canvas.setPen(Pen::solid(resolveColorOr(s_->lineColor(), 0), pen));
    const auto fill = resolveColor(s_->fillColor());
    canvas.setBrush(s_->fillPattern() == 0 && fill ? Brush::solid(*fill) : Brush::none());
    const Rect all{0, 0, width(), height()};
    if (auto* l = dynamic_cast<rt::Line*>(s_)) {
        const QPoint a = mapFromParent(QPoint(rt::unitsToPixelsX(l->beginX()), rt::unitsToPixelsY(l->beginY())));
        const QPoint b = mapFromParent(QPoint(rt::unitsToPixelsX(l->endX()), rt::unitsToPixelsY(l->endY())));
        canvas.moveTo(a.x(), a.y());
        canvas.lineTo(b.x(), b.y());
    } else if (auto* rr = dynamic_cast<rt::RoundRectangle*>(s_)) {
        canvas.roundRect(all, rt::unitsToPixelsX(rr->cornerWidth()), rt::unitsToPixelsY(rr->cornerHeight()));
    } else if (dynamic_cast<rt::Oval*>(s_)) {
        canvas.ellipse(all);
    } else {
        canvas.rectangle(all);
    }
}

void StaticTextLabel::paintEvent(QPaintEvent* e) {
    const QString t = text();
    const QRect cr = contentsRect();
    const QFontMetrics fm(font());
    const LineMetrics lm = lineMetrics(font());
    // A box one line high shows one line even when the text is wider (a second line would not show).
    const bool oneLineBox = cr.height() < 2 * lm.height();
    if (t.isEmpty() || t.contains('\n') || t.contains('\t') ||
        (wordWrap() && !oneLineBox && fm.horizontalAdvance(t) > cr.width())) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const int w = fm.horizontalAdvance(t);
    const Qt::Alignment a = alignment();
    int x = cr.left();
    if (a & Qt::AlignHCenter) x = cr.left() + (cr.width() - w) / 2;
    else if (a & Qt::AlignRight) x = cr.right() + 1 - w;
    int y = cr.top();
    if (a & Qt::AlignVCenter) y = cr.top() + (cr.height() - lm.height()) / 2;
    else if (a & Qt::AlignBottom) y = cr.bottom() + 1 - lm.height();
    p.setClipRect(cr);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(QPoint(x, y + lm.ascent), t);
}

}  // namespace rt::qt
