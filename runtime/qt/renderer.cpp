// The renderer's peers (which widget stands for which object), the dispatch of the model's notices to the
// parts that act on them, and the screen's pixels. Controls are made in control_factory.cpp and kept in step
// in control_sync.cpp, windows and the window manager are in window_manager.cpp, menu bars in menu_bars.cpp,
// and what the user does comes in through user_input.cpp.
#include "runtime/qt/renderer.h"

#include <QComboBox>
#include <QLineEdit>

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPointer>

#include "runtime/draw/image.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/key_hold.h"
#include "runtime/qt/renderer_support.h"

namespace rt::qt {

QtRenderer::QtRenderer(rt::Application& app)
    : app_(app), pointerTracker_(newPointerTracker(*this)), keyHold_(KeyHold::install()) {
    if (qApp) qApp->installEventFilter(pointerTracker_.get());
}
QtRenderer::~QtRenderer() {
    if (qApp) qApp->removeEventFilter(pointerTracker_.get());
    for (auto& w : leaving_)
        if (w) delete w.data();
    for (auto& w : widgets_)
        if (w && !w->parentWidget()) delete w.data();
}

void QtRenderer::keepLeaving(QWidget* w) {
    std::erase_if(leaving_, [](const QPointer<QWidget>& p) { return p.isNull(); });
    leaving_.emplace_back(w);
}

void QtRenderer::dispose(QWidget* w) {
    keepLeaving(w);
    w->hide();
    w->deleteLater();
}

QWidget* QtRenderer::topWidget(const rt::Window& w) const { return widgets_.value(&w); }
QWidget* QtRenderer::clientWidget(const rt::Window& w) const { return clients_.value(&w); }
QWidget* QtRenderer::widgetOf(const rt::Object& o) const { return widgets_.value(&o); }

rt::Object* QtRenderer::objectOf(const QWidget* w) const {
    auto it = objects_.find(w);
    if (it == objects_.end() || !it->second || !it->second->alive) return nullptr;
    return it->first;
}

void QtRenderer::bindWidget(rt::Object& o, QWidget* w) {
    widgets_.insert(&o, w);
    objects_.insert(w, {&o, o.life()});
    o.setNative(w);
    w->installEventFilter(this);
    // Controls that follow the pointer themselves hear its moves without a button held.
    if (auto* c = dynamic_cast<rt::Control*>(&o); c && c->hasEvent("mousemove")) w->setMouseTracking(true);
    connect(w, &QObject::destroyed, this, [this, w] { objects_.remove(w); });
}

void QtRenderer::dropPeer(rt::Object& o) {
    if (QWidget* w = widgets_.value(&o)) objects_.remove(w);
    widgets_.remove(&o);
    clients_.remove(&o);
    o.setNative(nullptr);
    if (auto* g = dynamic_cast<rt::GraphicObject*>(&o))
        for (const auto& c : g->controls()) dropPeer(*c);
    if (auto* win = dynamic_cast<rt::Window*>(&o); win && win->menu()) win->menu()->setNative(nullptr);
}

void QtRenderer::controlRemoved(rt::Control& c) {
    QPointer<QWidget> w = widgetOf(c);
    dropPeer(c);
    if (w) dispose(w);
}

void QtRenderer::propertyChanged(rt::Object& o, rt::PropertyName property) {
    if (auto* m = dynamic_cast<rt::Menu*>(&o)) {
        if (rt::Window* w = m->rootMenu()->parentWindow()) scheduleMenuRebuild(*w);
        return;
    }
    if (auto* w = dynamic_cast<rt::Window*>(&o)) {
        // What the window system did is already on the screen.
        if (readingBack_ && (property == "X" || property == "Y" || property == "Width" || property == "Height" ||
                             property == "WindowState"))
            return;
        Syncing g(syncing_);
        syncWindow(*w, property);
        return;
    }
    if (auto* c = dynamic_cast<rt::Control*>(&o)) {
        if (QWidget* w = widgetOf(*c)) syncControl(*c, w, property);
    }
}

void QtRenderer::focusChanged(rt::Window& w, rt::Control* c) {
    if (!c) return;
    QWidget* cw = widgetOf(*c);
    if (!cw || cw->hasFocus()) return;
    Syncing g(syncing_);
    // Reached by Tab (or what moves on as Tab does, the first stop of a window opening), a field shows its whole
    // text selected, as the platform's Tab does; also in a window not yet active, which Qt focuses later for
    // another reason.
    const bool byTab = w.focusMovingByTab();
    cw->setFocus(byTab ? Qt::TabFocusReason : Qt::OtherFocusReason);
    if (!byTab) return;
    QLineEdit* le = qobject_cast<QLineEdit*>(cw);
    if (auto* cb = qobject_cast<QComboBox*>(cw); cb && cb->isEditable()) le = cb->lineEdit();
    if (le) le->selectAll();
}

void QtRenderer::pointerChanged(rt::Pointer p) {
    if (overrideCursor_) {
        QApplication::restoreOverrideCursor();
        overrideCursor_ = false;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (p) {
        case rt::Pointer::Arrow: return;
        case rt::Pointer::HourGlass: shape = Qt::WaitCursor; break;
        case rt::Pointer::Beam: shape = Qt::IBeamCursor; break;
        case rt::Pointer::Cross: shape = Qt::CrossCursor; break;
        case rt::Pointer::Hand: shape = Qt::PointingHandCursor; break;
        case rt::Pointer::SizeNS: shape = Qt::SizeVerCursor; break;
        case rt::Pointer::SizeWE: shape = Qt::SizeHorCursor; break;
        case rt::Pointer::SizeAll: shape = Qt::SizeAllCursor; break;
        case rt::Pointer::No: shape = Qt::ForbiddenCursor; break;
    }
    QApplication::setOverrideCursor(shape);
    overrideCursor_ = true;
}

void QtRenderer::quit() { QCoreApplication::exit(0); }

void QtRenderer::delivered() { DataWindowWidget::delivered(); }

namespace {

// A picture painted over a window's client area: it stays in front of the controls, lets the mouse through
// to what lies under it, and is shown again by every repaint of the client until replaced.
class PaintedOver : public QWidget {
public:
    PaintedOver(QWidget* client, QImage img) : QWidget(client), img_(std::move(img)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setImage(QImage img) {
        img_ = std::move(img);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, img_);
    }

private:
    QImage img_;
};

}  // namespace

bool QtRenderer::grabPixels(rt::GraphicObject& o, rt::draw::Image& out) {
    auto* win = dynamic_cast<rt::Window*>(&o);
    QWidget* w = win ? clientWidget(*win) : widgetOf(o);
    if (!w) return false;
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    out = rt::draw::Image(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out.at(x, y) = rt::draw::Image::pixel(rt::draw::rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])),
                                                  qAlpha(line[x]));
    }
    return true;
}

void QtRenderer::paintOver(rt::Window& w, const rt::draw::Image& img, int x, int y) {
    QWidget* client = clientWidget(w);
    if (!client || img.isNull()) return;
    QImage q(img.width(), img.height(), QImage::Format_RGB32);
    for (int row = 0; row < img.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(row));
        for (int col = 0; col < img.width(); ++col) {
            const rt::draw::Color c = rt::draw::Image::colorOf(img.at(col, row));
            line[col] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    const QRect at(x, y, img.width(), img.height());
    for (QObject* child : client->children())
        if (auto* over = dynamic_cast<PaintedOver*>(child); over && over->geometry() == at) {
            over->setImage(std::move(q));
            over->raise();
            return;
        }
    auto* over = new PaintedOver(client, std::move(q));
    over->setGeometry(at);
    over->show();
    over->raise();
}

// The same key event object travels from the widget it was struck in up through its parents. A new event can
// be made at the same address, and a script may move the focus meanwhile, so a key counts as travelling

}  // namespace rt::qt
