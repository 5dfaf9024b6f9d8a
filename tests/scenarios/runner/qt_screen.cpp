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
#include <utility>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include "app/program_hooks.h"
#include "printing/printer_system.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/key_codes.h"
#include "runtime/qt/menus.h"
#include "runtime/qt/renderer.h"
#include "tests/scenarios/runner/desktop.h"

#include <QStyleOptionTitleBar>
#include <cmath>


// How long a typing tool keeps a spare key mapped to a character when hurried. A build with the sanitizers
// runs the program several times slower than the one such a tool meets, so its tool waits as much longer.
#ifdef MEALDESK_SANITIZED_BUILD
constexpr int kToolRemapMs = 300;
#else
constexpr int kToolRemapMs = 75;
#endif
namespace scn {

namespace {
std::string g_desktopFault;
bool g_hurried = false;

// X keysyms of the keys the scenarios name (X11/keysymdef.h), 0 for none.
unsigned long keysymOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x61 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0xffbe + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return 0xff08;
        case Qt::Key_Tab: case Qt::Key_Backtab: return 0xff09;
        case Qt::Key_Return: return 0xff0d;
        case Qt::Key_Enter: return 0xff8d;
        case Qt::Key_Escape: return 0xff1b;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_Home: return 0xff50;
        case Qt::Key_Left: return 0xff51;
        case Qt::Key_Up: return 0xff52;
        case Qt::Key_Right: return 0xff53;
        case Qt::Key_Down: return 0xff54;
        case Qt::Key_PageUp: return 0xff55;
        case Qt::Key_PageDown: return 0xff56;
        case Qt::Key_End: return 0xff57;
        case Qt::Key_Insert: return 0xff63;
        case Qt::Key_Delete: return 0xffff;
        case Qt::Key_Shift: return 0xffe1;
        case Qt::Key_Control: return 0xffe3;
        case Qt::Key_Alt: return 0xffe9;
        default: return 0;
    }
}

// The manager's close box (runner/openbox.xml's theme): its centre this far left of the frame's right edge.
constexpr int kCloseBoxFromRight = 10;

int xButtonOf(Qt::MouseButton b) { return b == Qt::RightButton ? 3 : b == Qt::MiddleButton ? 2 : 1; }
}  // namespace

QtScreen::QtScreen(rt::Application& app)
    : front_(std::make_unique<rt::qt::QtFrontEnd>(app)), hooks_(std::make_unique<ProgramHooks>(*front_)),
      desk_(Desktop::current()) {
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
    if (g_hurried && Desktop::current()) {
        Desktop::current()->flush();
        return;
    }
    // Deferred deletes are left to Qt: a line may run inside the event that closed a window (a response
    // window opened from its handler), and that window must outlive the event.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (Desktop* d = Desktop::current()) {
        // What the program asked of the X server and what the manager made of it comes back, and what
        // the program does about that (a resize, the focus) goes out and comes back in turn.
        for (int i = 0; i < 2; ++i) {
            if (std::string why = d->sync(); !why.empty() && g_desktopFault.empty()) g_desktopFault = why;
            for (int j = 0; j < 3; ++j) QApplication::processEvents();
        }
    }
}

void QtScreen::hurry(bool on) {
    g_hurried = on;
    if (!on) settle();
}

bool QtScreen::hurried() { return g_hurried; }

std::string QtScreen::desktopFault() { return std::exchange(g_desktopFault, std::string()); }

unsigned long QtScreen::xWindowOf(QWidget* w) {
    if (!w || !w->window()->isVisible()) return 0;
    return static_cast<unsigned long>(w->window()->winId());
}

std::string QtScreen::nameOfFrame(unsigned long frame) {
    Desktop* d = Desktop::current();
    if (!d || !frame) return {};
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->internalWinId() && d->frameOf(top->internalWinId()) == frame)
            return top->windowTitle().isEmpty() ? top->metaObject()->className() : "\"" + top->windowTitle().toStdString() + "\"";
    return "of another program";
}

std::string QtScreen::rootPoint(QWidget* w, QPoint at, QPoint& root, bool mustShow) {
    QWidget* top = w->window();
    const unsigned long id = xWindowOf(top);
    if (!id) return "has no window on the screen";
    root = desk_->toRoot(id, w->mapTo(top, at));
    if (!mustShow) return {};
    // The screen must show this window there: another in front of it takes the click.
    if (!desk_->screen().contains(root)) return "is off the screen (at " + std::to_string(root.x()) + "," + std::to_string(root.y()) + ")";
    const unsigned long under = desk_->topAt(root), own = desk_->frameOf(id);
    if (under != own) return "is covered by the window " + nameOfFrame(under);
    return {};
}

void QtScreen::xModifiers(Qt::KeyboardModifiers m, bool down) {
    if (m & Qt::ShiftModifier) desk_->key(keysymOf(Qt::Key_Shift), down);
    if (m & Qt::ControlModifier) desk_->key(keysymOf(Qt::Key_Control), down);
    if (m & Qt::AltModifier) desk_->key(keysymOf(Qt::Key_Alt), down);
}

std::string QtScreen::xButton(QPoint root, Qt::MouseButton b, bool down, Qt::KeyboardModifiers m) {
    if (down) xModifiers(m, true);
    desk_->movePointer(root);
    lastGlobal_ = root;
    desk_->button(xButtonOf(b), down);
    if (!down) xModifiers(m, false);
    settle();
    return {};
}

std::string QtScreen::xKey(int qtKey, Qt::KeyboardModifiers m) {
    const unsigned long sym = keysymOf(qtKey);
    if (!sym) return "has no key " + std::to_string(qtKey) + " on the keyboard";
    if (qtKey == Qt::Key_Backtab) m |= Qt::ShiftModifier;
    xModifiers(m, true);
    desk_->key(sym, true);
    desk_->key(sym, false);
    xModifiers(m, false);
    settle();
    return {};
}

std::string QtScreen::clickRoot(QPoint root) {
    if (!desk_) return "needs the desktop";
    xButton(root, Qt::LeftButton, true, {});
    return xButton(root, Qt::LeftButton, false, {});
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
    // A part the pointer goes through (a picture button's caption) is reached where its control is.
    QWidget* through = w;
    while (through->testAttribute(Qt::WA_TransparentForMouseEvents) && through->parentWidget() && !through->isWindow())
        through = through->parentWidget();
    if (under != w && !w->isAncestorOf(under) && under != through)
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
    if (desk_) {
        QPoint root;
        if (std::string why = rootPoint(w, at, root, type == QEvent::MouseButtonPress); !why.empty()) return why;
        return xButton(root, b, type == QEvent::MouseButtonPress, m);
    }
    QWidget* top = w->window();
    QWindow* win = top->windowHandle();
    if (!win) return "has no window on the screen";
    const QPointF local = w->mapTo(top, at);
    Qt::MouseButtons state = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
    lastGlobal_ = win->mapToGlobal(local.toPoint());
    qt_handleMouseEvent(win, local, win->mapToGlobal(local.toPoint()), state, b, static_cast<QEvent::Type>(type),
                        m, static_cast<int>(++stamp_));
    return {};
}

std::string QtScreen::press(QWidget* w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    if (std::string why = reach(w, at); !why.empty()) return why;
    // A click on a window that is not the active one brings it to the front first, as the desktop does.
    QWidget* top = w->window();
    if (!desk_ && !top->isActiveWindow()) {
        top->activateWindow();
        settle();
    }
    pressed_ = w;
    pressedAt_ = at;
    held_ = b;
    heldMods_ = m;
    std::string why = send(w, at, b, QEvent::MouseButtonPress, m);
    if (!why.empty()) held_ = Qt::NoButton;
    return why;
}

std::string QtScreen::release(QWidget* w, QPoint at) {
    if (held_ == Qt::NoButton) return "no button is held";
    const Qt::MouseButton b = held_;
    held_ = Qt::NoButton;
    // The widget the button went down on keeps the pointer: the release goes to its window, where Qt
    // hands it to that widget wherever the point is.
    if (desk_) {
        // The X server hands the release to the window that has the pointer grabbed, wherever it is.
        QPoint root = lastGlobal_;
        if (w && xWindowOf(w)) rootPoint(w, at, root, false);
        return xButton(root, b, false, heldMods_);
    }
    QWidget* target = pressed_ ? pressed_.data() : w;
    if (!target || !w) return {};
    const QPoint p = target == w ? at : target->mapFromGlobal(w->mapToGlobal(at));
    return send(target, p, b, QEvent::MouseButtonRelease, heldMods_);
}

std::string QtScreen::move(QWidget* w, QPoint at, int steps) {
    if (held_ == Qt::NoButton) {
        if (std::string why = reach(w, at); !why.empty()) return why;
    }
    steps = std::max(1, steps);
    if (desk_) {
        QPoint root;
        if (std::string why = rootPoint(w, at, root, held_ == Qt::NoButton); !why.empty()) return why;
        const QPoint from = lastGlobal_;
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = from + (root - from) * i / steps;
            desk_->movePointer(p);
            settle();
        }
        lastGlobal_ = root;
        return {};
    }
    if (steps > 1) {
        // The way there, a step at a time, from where the pointer is.
        const QPoint from = w->mapFromGlobal(lastGlobal_);
        for (int i = 1; i < steps; ++i)
            if (std::string why = move(w, from + (at - from) * i / steps, 1); !why.empty()) return why;
    }
    QWidget* target = held_ != Qt::NoButton && pressed_ ? pressed_.data() : w;
    const QPoint p = target == w ? at : target->mapFromGlobal(w->mapToGlobal(at));
    QWidget* top = target->window();
    QWindow* win = top->windowHandle();
    if (!win) return "has no window on the screen";
    const QPointF local = target->mapTo(top, p);
    lastGlobal_ = win->mapToGlobal(local.toPoint());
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

std::string QtScreen::wheel(QWidget* w, QPoint at, int notches) {
    if (std::string why = reach(w, at); !why.empty()) return why;
    if (desk_) return "turns the wheel only offscreen";
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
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
    if (desk_) return xKey(qtKey, m);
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
        } else if (cp < 0x80 && desk_) {
            unsigned long sym = 0;
            bool shift = false;
            if (!desk_->keyOfChar(static_cast<char>(cp), sym, shift)) return "has no key for " + one.toStdString();
            if (!QGuiApplication::focusWindow()) return "no window has the keyboard";
            if (shift) desk_->key(keysymOf(Qt::Key_Shift), true);
            desk_->key(sym, true);
            desk_->key(sym, false);
            if (shift) desk_->key(keysymOf(Qt::Key_Shift), false);
            settle();
        } else if (cp < 0x80) {
            // A key of the keyboard: its code is the upper-case character's (Shift for capitals).
            const QChar c(static_cast<char16_t>(cp));
            const bool upper = c.isUpper();
            r = key(c.toUpper().unicode(), upper ? Qt::ShiftModifier : Qt::NoModifier, one);
        } else if (desk_) {
            // On the desktop as a typing tool types it: through a key mapped to it for the moment.
            if (!QGuiApplication::focusWindow()) return "no window has the keyboard";
            // Hurried: at the pace of a tool typing with 150 ms between characters.
            const bool done = g_hurried ? desk_->keyByRemapPaced(cp, kToolRemapMs, [] { QApplication::processEvents(); })
                                        : desk_->keyByRemap(cp, [] { settle(); });
            if (!done) return "has no spare key for " + one.toStdString();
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
    if (desk_) {
        // A click on the title bar: the sheet's own within the frame, else the manager's.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) {
            const int h = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
            return click(sub, QPoint(std::min(sub->width() / 3, 60), h / 2));
        }
        QPoint at;
        if (std::string why = titleBarPoint(top, at); !why.empty()) return why;
        return clickRoot(at);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    top->window()->activateWindow();
    settle();
    return {};
}

std::string QtScreen::titleBarPoint(QWidget* top, QPoint& at) {
    const unsigned long id = xWindowOf(top);
    const std::vector<long> ext = desk_->frameExtents(id);
    if (ext[2] <= 0) return "has no title bar";
    const QRect r = desk_->rectOf(id);
    at = QPoint(r.left() + std::min(r.width() / 3, 60), r.top() - ext[2] / 2);
    if (desk_->topAt(at) != desk_->frameOf(id)) return "has its title bar covered by the window " + nameOfFrame(desk_->topAt(at));
    return {};
}

std::string QtScreen::titleBarRelease() {
    if (!desk_) return "needs the desktop";
    return xButton(lastGlobal_, Qt::LeftButton, false, {});
}

std::string QtScreen::titleBarPress(const rt::Window& w) {
    if (!desk_) return "needs the desktop";
    QWidget* top = topWidgetOf(w);
    if (!top || !top->isVisible()) return "is not shown";
    if (qobject_cast<QMdiSubWindow*>(top->parentWidget())) return "is a sheet: its title bar is the frame's";
    QPoint at;
    if (std::string why = titleBarPoint(top, at); !why.empty()) return why;
    return xButton(at, Qt::LeftButton, true, {});
}

std::string QtScreen::closeBox(const rt::Window& w) {
    QWidget* top = topWidgetOf(w);
    if (!top || !top->isVisible()) return "is not shown";
    if (std::string why = blocked(top); !why.empty()) return why;
    if (desk_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) {
            // The sheet's close box, where its style draws it.
            QStyleOptionTitleBar opt;
            opt.initFrom(sub);
            opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
            opt.subControls = QStyle::SC_All;
            opt.titleBarFlags = sub->windowFlags();
            opt.titleBarState = sub->windowState();
            const QRect box = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
            if (box.isEmpty()) return "has no close box";
            return click(sub, box.center());
        }
        // The manager's close box: the last button of its title bar, as far from the right edge as from the top.
        const unsigned long id = xWindowOf(top);
        const std::vector<long> ext = desk_->frameExtents(id);
        if (ext[2] <= 0) return "has no title bar";
        const QRect r = desk_->rectOf(id);
        const QPoint at(r.right() + ext[1] - kCloseBoxFromRight, r.top() - ext[2] / 2);
        if (desk_->topAt(at) != desk_->frameOf(id)) return "has its close box covered by the window " + nameOfFrame(desk_->topAt(at));
        return clickRoot(at);
    }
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
