#include "tests/scenarios/runner/qt_screen.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <QPixmap>
#include <QScreen>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include "app/program_hooks.h"
#include "printing/printer_system.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/menus.h"
#include "runtime/qt/renderer.h"

namespace scn {

QtScreen::QtScreen(rt::Application& app)
    : front_(std::make_unique<rt::qt::QtFrontEnd>(app)), hooks_(std::make_unique<ProgramHooks>(*front_)) {
    // The scenario's clock is the runner's fake one (tick), not the front end's real one.
    app.setClock({});
    // A scenario sees a print service with one printer, whatever the machine running it has: what it
    // prints goes to files it can check.
    printing::PrinterSystem none;
    none.printers = [] {
        return std::optional<std::vector<printing::PrinterDevice>>(
            std::vector<printing::PrinterDevice>{{"scenario-printer", "PDF", "scenario"}});
    };
    none.systemDefault = [] { return std::string("scenario-printer"); };
    printing::setPrinterSystem(std::move(none));
}

QtScreen::~QtScreen() {
    hooks_.reset();
    front_.reset();
    settle();
    // Widgets of windows closed by the last lines wait for a return to an event loop that never comes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

rt::qt::QtRenderer& QtScreen::renderer() { return front_->renderer(); }

void QtScreen::settle() {
    // Deferred deletes are left to Qt: a line may run inside the event that closed a window (a response
    // window opened from its handler), and that window must outlive the event.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QWidget* QtScreen::widgetOf(const rt::Object& o) { return front_->renderer().widgetOf(o); }

QWidget* QtScreen::topWidgetOf(const rt::Window& w) { return front_->renderer().topWidget(w); }

std::string QtScreen::reach(QWidget* w, QPoint at) {
    if (!w) return "has no widget on the screen";
    if (!w->isVisible()) return "is hidden";
    if (!w->isEnabled()) return "is disabled";
    if (!w->rect().contains(at)) return "has no point " + std::to_string(at.x()) + "," + std::to_string(at.y());
    QWidget* top = w->window();
    if (std::string why = blocked(top); !why.empty()) return why;
    const QPoint p = w->mapTo(top, at);
    QWidget* under = top->childAt(p);
    if (!under) under = top;
    if (under != w && !w->isAncestorOf(under))
        return std::string("is covered by a ") + under->metaObject()->className() +
               (under->objectName().isEmpty() ? "" : " " + under->objectName().toStdString());
    return {};
}

std::string QtScreen::blocked(QWidget* top) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !top) return {};
    // Windows the response window opened (its drop-down lists among them) are above it.
    for (QWidget* p = top->window(); p; p = p->parentWidget())
        if (p == modal) return {};
    const std::string title = modal->windowTitle().toStdString();
    return "is behind the response window" + (title.empty() ? std::string() : " " + title);
}

std::string QtScreen::send(QWidget* w, QPoint at, Qt::MouseButton b, int type, Qt::KeyboardModifiers m) {
    QWidget* top = w->window();
    QWindow* win = top->windowHandle();
    if (!win) return "has no window on the screen";
    const QPointF local = w->mapTo(top, at);
    Qt::MouseButtons state = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
    qt_handleMouseEvent(win, local, win->mapToGlobal(local.toPoint()), state, b, static_cast<QEvent::Type>(type),
                        m, static_cast<int>(++stamp_));
    return {};
}

std::string QtScreen::press(QWidget* w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    if (std::string why = reach(w, at); !why.empty()) return why;
    // A click on a window that is not the active one brings it to the front first, as the desktop does.
    QWidget* top = w->window();
    if (!top->isActiveWindow()) {
        top->activateWindow();
        settle();
    }
    pressed_ = w;
    pressedAt_ = at;
    held_ = b;
    heldMods_ = m;
    return send(w, at, b, QEvent::MouseButtonPress, m);
}

std::string QtScreen::release(QWidget* w, QPoint at) {
    if (held_ == Qt::NoButton) return "no button is held";
    const Qt::MouseButton b = held_;
    held_ = Qt::NoButton;
    // The widget the button went down on keeps the pointer: the release goes to its window, where Qt
    // hands it to that widget wherever the point is.
    QWidget* target = pressed_ ? pressed_.data() : w;
    if (!target || !w) return {};
    const QPoint p = target == w ? at : target->mapFromGlobal(w->mapToGlobal(at));
    return send(target, p, b, QEvent::MouseButtonRelease, heldMods_);
}

std::string QtScreen::move(QWidget* w, QPoint at) {
    if (held_ == Qt::NoButton) {
        if (std::string why = reach(w, at); !why.empty()) return why;
    }
    QWidget* target = held_ != Qt::NoButton && pressed_ ? pressed_.data() : w;
    const QPoint p = target == w ? at : target->mapFromGlobal(w->mapToGlobal(at));
    QWidget* top = target->window();
    QWindow* win = top->windowHandle();
    if (!win) return "has no window on the screen";
    const QPointF local = target->mapTo(top, p);
    qt_handleMouseEvent(win, local, win->mapToGlobal(local.toPoint()), Qt::MouseButtons(held_), Qt::NoButton,
                        QEvent::MouseMove, held_ != Qt::NoButton ? heldMods_ : Qt::KeyboardModifiers(),
                        static_cast<int>(++stamp_));
    settle();
    return {};
}

void QtScreen::releaseHeld() {
    if (held_ == Qt::NoButton) return;
    if (pressed_) release(pressed_, pressedAt_);
    held_ = Qt::NoButton;
    settle();
}

std::string QtScreen::click(QWidget* w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    QPointer<QWidget> guard(w);
    if (std::string why = press(w, at, b, m); !why.empty()) return why;
    if (held_ != Qt::NoButton) release(guard ? guard.data() : nullptr, at);
    stamp_ += 1000;  // the next click is not a double-click
    settle();
    return {};
}

std::string QtScreen::doubleClick(QWidget* w, QPoint at, Qt::KeyboardModifiers m) {
    QPointer<QWidget> guard(w);
    if (std::string why = press(w, at, Qt::LeftButton, m); !why.empty()) return why;
    if (held_ != Qt::NoButton) release(guard, at);
    if (!guard) return {};
    // The second press within the double-click time at the same point: Qt makes it a double-click.
    pressed_ = guard;
    held_ = Qt::LeftButton;
    send(guard, at, Qt::LeftButton, QEvent::MouseButtonPress, m);
    if (held_ != Qt::NoButton) release(guard, at);
    stamp_ += 1000;
    settle();
    return {};
}

bool QtScreen::showsAsPainted(QWidget* w, QRect r, int withinMs) {
    QPointer<QWidget> guard(w);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!guard) return true;
        QWidget* top = w->window();
        QScreen* screen = top->screen();
        if (!screen || r.isEmpty()) return true;
        const QPoint at = w->mapTo(top, r.topLeft());
        // The screen's picture of the window (the offscreen platform keeps what was last painted) against
        // the widget painted afresh.
        const QImage shown = screen->grabWindow(top->winId(), at.x(), at.y(), r.width(), r.height()).toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = w->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size() || shown == fresh) return true;
        if (clock.elapsed() >= withinMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

std::string QtScreen::looksDisabled(QWidget* w) {
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
    if (!field && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QLabel*>(w))
        return {};
    const QImage face = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette& pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        const QRgb on = pal.color(QPalette::Active, role).rgb() & 0xFFFFFF;
        if (on == (pal.color(QPalette::Disabled, role).rgb() & 0xFFFFFF)) continue;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if ((face.pixel(x, y) & 0xFFFFFF) == on)
                    return "paints in its enabled text colour " + QColor(on).name().toStdString() + " at " +
                           std::to_string(x) + "," + std::to_string(y);
    }
    if (field) {
        const QRgb ground = face.pixel(face.width() - 4, face.height() / 2) & 0xFFFFFF;
        if (ground == (QApplication::palette(w).color(QPalette::Active, QPalette::Base).rgb() & 0xFFFFFF))
            return "shows the ground of a field that takes typing";
    }
    return {};
}

std::string QtScreen::inFrontOf(QWidget* top, QWidget* owner) {
    if (!top || !top->isVisible()) return "is not shown";
    if (!owner || !owner->isVisible()) return "has no owner on the screen";
    top = top->window();
    owner = owner->window();
    switch (top->windowType()) {
        case Qt::Dialog: case Qt::Sheet: case Qt::Tool: case Qt::SplashScreen: case Qt::ToolTip: case Qt::Drawer:
        case Qt::Popup: break;
        default: return "is a normal window, which the window manager lets any click put behind";
    }
    // Transient for the owner, or for a window itself kept in front of it.
    for (QWindow* t = top->windowHandle() ? top->windowHandle()->transientParent() : nullptr; t; t = t->transientParent())
        if (t == owner->windowHandle()) return {};
    return "is not transient for it";
}

std::string QtScreen::key(int qtKey, Qt::KeyboardModifiers m, const QString& text) {
    QWindow* win = QGuiApplication::focusWindow();
    if (!win) return "no window has the keyboard";
    QPointer<QWindow> guard(win);
    qt_handleKeyEvent(win, QEvent::KeyPress, qtKey, m, text);
    if (guard) qt_handleKeyEvent(guard, QEvent::KeyRelease, qtKey, m, text);
    settle();
    return {};
}

std::string QtScreen::type(const QString& text) {
    for (const uint cp : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        std::string r;
        if (cp == '\n' || cp == '\r') {
            r = key(Qt::Key_Return);
        } else if (cp == '\t') {
            r = key(Qt::Key_Tab);
        } else if (cp < 0x80) {
            // A key of the keyboard: its code is the upper-case character's (Shift for capitals).
            const QChar c(static_cast<char16_t>(cp));
            const bool upper = c.isUpper();
            r = key(c.toUpper().unicode(), upper ? Qt::ShiftModifier : Qt::NoModifier, one);
        } else {
            // Chinese and other text comes from the input method as committed text.
            QObject* target = QGuiApplication::focusObject();
            if (!target) return "nothing has the keyboard";
            QInputMethodEvent e;
            e.setCommitString(one);
            QApplication::sendEvent(target, &e);
            settle();
        }
        if (!r.empty()) return r;
    }
    return {};
}

std::string QtScreen::activate(const rt::Window& w) {
    QWidget* top = topWidgetOf(w);
    if (!top || !top->isVisible()) return "is not shown";
    if (std::string why = blocked(top); !why.empty()) return why;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    top->window()->activateWindow();
    settle();
    return {};
}

std::string QtScreen::closeBox(const rt::Window& w) {
    QWidget* top = topWidgetOf(w);
    if (!top || !top->isVisible()) return "is not shown";
    if (std::string why = blocked(top); !why.empty()) return why;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) sub->close();
    else top->close();
    settle();
    return {};
}

QAction* QtScreen::actionOf(const rt::Menu& item, const rt::Window* w, bool* reachable, QWidget** bar) {
    settle();
    // Walked from the menu bars down, as a user opens them: only what the bars hold now. An item under a
    // disabled or hidden drop-down cannot be reached.
    std::function<QAction*(const QList<QAction*>&, bool)> walk = [&](const QList<QAction*>& actions,
                                                                    bool open) -> QAction* {
        for (QAction* a : actions) {
            const bool usable = open && a->isEnabled() && a->isVisible();
            if (rt::qt::menuItemOf(a) == &item) {
                if (reachable) *reachable = usable;
                return a;
            }
            if (a->menu())
                if (QAction* found = walk(a->menu()->actions(), usable)) return found;
        }
        return nullptr;
    };
    auto search = [&](QWidget* top) -> QAction* {
        if (!top || !top->isVisible()) return nullptr;
        for (QMenuBar* b : top->window()->findChildren<QMenuBar*>())
            if (QAction* a = walk(b->actions(), b->isVisible())) {
                if (bar) *bar = b;
                return a;
            }
        return nullptr;
    };
    if (w)
        if (QAction* a = search(topWidgetOf(*w))) return a;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (QAction* a = search(top)) return a;
    return nullptr;
}

int qtKeyByName(const std::string& name) {
    const int k = rt::keyByName(name);
    if (k == rt::KeyNone) return 0;
    if (k >= rt::Key0 && k <= rt::Key0 + 9) return Qt::Key_0 + (k - rt::Key0);
    if (k >= rt::KeyA && k <= rt::KeyA + 25) return Qt::Key_A + (k - rt::KeyA);
    if (k >= rt::KeyF1 && k <= rt::KeyF12) return Qt::Key_F1 + (k - rt::KeyF1);
    static const int keys[] = {Qt::Key_Backspace, Qt::Key_Tab,  Qt::Key_Return,   Qt::Key_Shift,    Qt::Key_Control,
                               Qt::Key_Alt,       Qt::Key_Escape, Qt::Key_Space,  Qt::Key_PageUp,   Qt::Key_PageDown,
                               Qt::Key_End,       Qt::Key_Home, Qt::Key_Left,     Qt::Key_Up,       Qt::Key_Right,
                               Qt::Key_Down,      Qt::Key_Insert, Qt::Key_Delete};
    for (int q : keys)
        if (rt::qt::runtimeKey(q) == k) return q;
    return 0;
}

}  // namespace scn
