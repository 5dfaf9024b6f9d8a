// Widgets the renderer makes for kinds Qt has no stock widget for: owner-drawn controls painting through
// the screen canvas, and the drawing objects (lines, rectangles, ovals).
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"

class QMouseEvent;

namespace rt::qt {

// The flags of a mouse event as the program reads them: 1 left button, 2 right button held, 4 Shift, 8 Ctrl.
long mouseFlags(const QMouseEvent* e);

// A part of a control made of controls (a button's caption, picture or caption grid) that scripts none of the
// pointer input a click is made of: the press and the release are its parent control's, as if they fell on
// the parent's own surface. Parts of a window or of a tab page keep their clicks.
bool handsClickToParent(const rt::Control& c);

// Paints by raising "ue_paint" with a canvas; reports the mouse (see renderer.h).
// A paint only draws: what a control's paint script changes (its own properties or another control's)
// asks for the next paint, and a paint that asks for a paint never lets the program rest. Each such change
// is noted as "CONTROL's paint changed OBJECT.PROPERTY" for the checks to read (and clear).
void noteChangeInPaint(const rt::Object& changed, rt::PropertyName property);
std::vector<std::string> takeChangesInPaint();

class OwnerDrawWidget : public QWidget {
public:
    OwnerDrawWidget(rt::Control& c, QWidget* parent);
    rt::Control* control() const;
    // Asks for a repaint, unless the control's paint script is painting the whole widget now: what the
    // script changes on its way is in that picture, and asking again would paint it over and over.
    void repaintLater();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool raiseMouse(const char* event, QMouseEvent* e);  // true: the control answered 1
    bool hears(const char* event) const;                 // the control scripts `event` or "ue_" + `event`
    bool holdsCapture() const;                           // the application's capture is the control's or a part's
    rt::Control* c_;
    bool paintingWhole_ = false;  // in a paint event covering the whole widget
    bool movedInside_ = false;  // a move was reported since the pointer came in
    bool followsCapture_ = false;  // the control held the application's capture during the present press
    std::shared_ptr<rt::ObjectLife> life_;
};

// Static text: a single line is placed with the capped line metrics (as the canvas places it), so CJK text
// sits in a box one line high; wrapped text is laid out as QLabel does.
class StaticTextLabel : public QLabel {
public:
    explicit StaticTextLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
};

class ShapeWidget : public QWidget {
public:
    ShapeWidget(rt::Shape& s, QWidget* parent);
    void place();  // geometry from the model (a line covers the box of its two ends)

protected:
    void paintEvent(QPaintEvent*) override;

private:
    rt::Shape* s_;
    std::shared_ptr<rt::ObjectLife> life_;
};

}  // namespace rt::qt
