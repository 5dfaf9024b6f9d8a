// What the user does with the mouse and the keys, where no widget signal says it: the pointer's position
// and keys held, clicks on a window's surface and on captions, tips, closing, the window manager's moves
// and resizes, activation, the focus, and the keys the runtime hears before the widgets.
#include <QApplication>
#include <QEventLoop>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include "runtime/core/user.h"
#include "runtime/core/user_keys.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/key_codes.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/renderer_support.h"
#include "runtime/qt/widgets.h"

namespace rt::qt {
namespace {

// Keeps each window's pointer position (PointerX/PointerY, layout units from its client area's corner)
// where the mouse was last moved or pressed over it: pop-up menus placed from it open at the pointer.
//
// It also holds Shift, Ctrl and the mouse buttons down in the runtime's key state while a mouse event is
// handled, as the event says them: the program asks KeyDown() for them in its click handlers (Ctrl+click
// adds a row to a selection). They are let go once the event has been handled.
class PointerTracker : public QObject {
public:
    explicit PointerTracker(QtRenderer& r) : r_(r) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto t = event->type();
        if (t == QEvent::MouseButtonRelease || t == QEvent::MouseMove || t == QEvent::MouseButtonPress ||
            t == QEvent::MouseButtonDblClick)
            holdKeys(*static_cast<QMouseEvent*>(event));
        if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
        for (QWidget* p = w; p; p = p->parentWidget()) {
            auto* win = dynamic_cast<rt::Window*>(r_.objectOf(p));
            if (!win || r_.clientWidget(*win) != p) continue;
            const QPoint at = p->mapFromGlobal(global.toPoint());
            win->setPointerPosition(rt::pixelsToUnitsX(at.x()), rt::pixelsToUnitsY(at.y()));
            break;
        }
        return false;
    }

private:
    static constexpr int kLeftButton = 1, kRightButton = 2;  // key codes of the mouse buttons

    void holdKeys(const QMouseEvent& e) {
        rt::Application& a = rt::app();
        a.setKeyDown(rt::KeyShift, e.modifiers() & Qt::ShiftModifier);
        a.setKeyDown(rt::KeyControl, e.modifiers() & Qt::ControlModifier);
        a.setKeyDown(kLeftButton, e.buttons() & Qt::LeftButton);
        a.setKeyDown(kRightButton, e.buttons() & Qt::RightButton);
        if (releasePending_) return;
        releasePending_ = true;
        QTimer::singleShot(0, this, [this] {
            releasePending_ = false;
            rt::Application& app = rt::app();
            for (int k : {int(rt::KeyShift), int(rt::KeyControl), kLeftButton, kRightButton}) app.setKeyDown(k, false);
        });
    }

    QtRenderer& r_;
    bool releasePending_ = false;
};

// The control's colours are those of its enabled look: a disabled control keeps the platform's disabled

}  // namespace

std::unique_ptr<QObject> newPointerTracker(QtRenderer& r) { return std::make_unique<PointerTracker>(r); }

bool QtRenderer::handedOn(const QKeyEvent& k, QWidget* widget) {
    const bool travelling = &k == handedKey_.event && k.timestamp() == handedKey_.time && handedKey_.at &&
                            widget != handedKey_.at && widget->isAncestorOf(handedKey_.at);
    if (travelling) handedKey_.at = widget;
    return travelling;
}

void QtRenderer::rememberHandedOn(const QKeyEvent& k, QWidget* widget) { handedKey_ = {&k, k.timestamp(), widget}; }

bool QtRenderer::pointerEvent(QWidget* widget, rt::Object* obj, QMouseEvent* me) {
    const auto type = me->type();
    const bool left = me->button() == Qt::LeftButton;
    const QPoint pt = me->position().toPoint();
    auto pointerArgs = [&] {
        return rt::EventArgs{rt::Value(mouseFlags(me)), rt::Value(static_cast<long>(rt::pixelsToUnitsX(pt.x()))),
                             rt::Value(static_cast<long>(rt::pixelsToUnitsY(pt.y())))};
    };
    // A window's own surface: "clicked" and "doubleclicked" [flags, x, y].
    if (auto* win = dynamic_cast<rt::Window*>(obj); win && widget == clientWidget(*win)) {
        const char* name = !left || syncing_                                              ? nullptr
                           : type == QEvent::MouseButtonRelease && widget->rect().contains(pt) ? "clicked"
                           : type == QEvent::MouseButtonDblClick                          ? "doubleclicked"
                                                                                          : nullptr;
        if (name) {
            rt::Ref<rt::Window> ref(win);
            app_.deliver([&] {
                if (ref) ref->triggerEvent(name, pointerArgs());
            });
        }
        return false;
    }
    auto* c = dynamic_cast<rt::Control*>(obj);
    if (!c || syncing_) return false;
    // The press that brought the focus placed the caret: the selection the getfocus script made comes
    // back once the button is released.
    if (type == QEvent::MouseButtonRelease && widget->property("mdReselect").toBool()) {
        widget->setProperty("mdReselect", false);
        syncControl(*c, widget, "SelectedStart");
    }
    // Pictures and static texts have no Qt signal for a click; the click is theirs, not the window's.
    // A caption or picture of a control made of controls that scripts no click lets the release go on
    // to that control (the label ignores it), which ends its pressed look and decides on the click.
    if ((dynamic_cast<rt::Picture*>(c) || dynamic_cast<rt::StaticText*>(c)) && left &&
        type == QEvent::MouseButtonRelease) {
        if (handsClickToParent(*c)) return false;
        if (widget->rect().contains(pt)) rt::user::click(*c);
        return true;
    }
    // The right button on a control that scripts it, where the widget has no item or cell of its own to
    // report it with (lists, trees, grids and owner-drawn controls do).
    if (type == QEvent::MouseButtonPress && me->button() == Qt::RightButton && c->hasEvent("rbuttondown") &&
        !dynamic_cast<OwnerDrawWidget*>(widget) && !dynamic_cast<DataWindowWidget*>(widget) &&
        !dynamic_cast<rt::ListView*>(c) && !dynamic_cast<rt::TreeView*>(c)) {
        rt::user::rightClick(*c);
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) return false;
    // A push button that follows the mouse itself (a picture moving while it is held) hears of it,
    // and a control with a "mousemove" handler of its own hears the moves (the caption grid of a
    // button that hands them on); the widget still does what it does.
    rt::Control* cb = dynamic_cast<rt::CommandButton*>(c);
    if (!cb && type == QEvent::MouseMove && !dynamic_cast<OwnerDrawWidget*>(widget)) cb = c;
    if (!cb || !cb->enabled() || (type != QEvent::MouseMove && !left)) return false;
    const char* name = type == QEvent::MouseButtonPress     ? "lbuttondown"
                       : type == QEvent::MouseButtonRelease ? "lbuttonup"
                                                            : "mousemove";
    if (!cb->hasEvent(name)) return false;
    rt::app().deliver([&] { cb->triggerEvent(name, pointerArgs()); });
    return false;
}

bool QtRenderer::tipEvent(QWidget* widget, rt::Object* obj, QHelpEvent* help) {
    // Controls that keep their own tips answer "ue_tooltip" with the text and title to show.
    auto* c = dynamic_cast<rt::Control*>(obj);
    if (!c || !c->hasEvent("ue_tooltip")) return false;
    auto tip = std::make_shared<rt::TipText>();
    rt::EventArgs args;
    args.extra = tip;
    rt::app().deliver([&] { c->triggerEvent("ue_tooltip", std::move(args)); });
    if (tip->text.empty()) {
        QToolTip::hideText();
    } else {
        QString html = tip->title.empty() ? QString() : "<b>" + qs(tip->title).toHtmlEscaped() + "</b><br>";
        QToolTip::showText(help->globalPos(), html + qs(tip->text).toHtmlEscaped(), widget);
    }
    return true;
}

bool QtRenderer::keyEvent(QWidget* widget, rt::Object* obj, QKeyEvent* k) {
    const int key = runtimeKey(k->key());
    if (!key) return false;
    int flags = runtimeKeyFlags(k->modifiers());
    if (k->key() == Qt::Key_Backtab) flags |= rt::KeyFlagShift;
    // Keys that the runtime acts on itself, and every key the program took (a key script acted on
    // it, a button pressed by it): the widget does not see them, so F4 that runs a window's query
    // does not also open the focused drop-down's list.
    const bool runtimeOwns = key == rt::KeyTab || key == rt::KeyEscape ||
                             (key == rt::KeyEnter && !qobject_cast<QPlainTextEdit*>(widget));
    bool taken = false;
    // A text edit pending in the widget reaches the model before the key does.
    if (auto* c = dynamic_cast<rt::Control*>(obj)) {
        // A key the widget leaves unused travels up to its parent widgets; the control it was struck in
        // has handed it to the runtime already, so a control holding that one does not hear it again.
        if (handedOn(*k, widget)) return runtimeOwns;
        if (k->isAutoRepeat() && !runtimeOwns) return false;
        rememberHandedOn(*k, widget);
        QPointer<QWidget> alive(widget);
        rt::user::key(*c, key, flags, taken);
        // Tab on a grid (no cell being edited) that walked to a typing cell: the typing goes on there.
        if (key == rt::KeyTab && alive)
            if (auto* grid = dynamic_cast<DataWindowWidget*>(widget)) grid->goOnEditing();
    } else if (auto* win = dynamic_cast<rt::Window*>(obj)) {
        if (win->focusedControl()) return runtimeOwns;  // the control's own filter has it
        rt::user::key(*win, key, flags, taken);
    }
    return runtimeOwns || taken;
}

bool QtRenderer::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    rt::Object* obj = objectOf(widget);
    if (!obj) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return pointerEvent(widget, obj, static_cast<QMouseEvent*>(event));
        case QEvent::ToolTip:
            return tipEvent(widget, obj, static_cast<QHelpEvent*>(event));
        case QEvent::Close: {
            auto* win = dynamic_cast<rt::Window*>(obj);
            if (!win || widget == clientWidget(*win)) return false;
            // The runtime decides (closequery); its windowClosed removes the widget.
            event->ignore();
            rt::Ref<rt::Window> ref(win);
            QTimer::singleShot(0, this, [this, ref] {
                if (ref && ref->isOpen()) userClose(*ref.get());
            });
            return true;
        }
        case QEvent::Hide: {
            // Hidden by the toolkit itself (not the window manager's minimising): a modal loop ends.
            auto* win = dynamic_cast<rt::Window*>(obj);
            if (win && widget == topWidget(*win) && !event->spontaneous())
                if (QEventLoop* loop = modalLoops_.value(win)) loop->quit();
            return false;
        }
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::WindowStateChange: {
            // Resized, moved, maximised or minimised by the user, the window manager or as a consequence of
            // the model's own change (a sheet filling a frame's client area that the frame's resize event
            // laid out): the window learns it once the window system's events of the moment are in.
            auto* win = dynamic_cast<rt::Window*>(obj);
            if (!win || !win->isOpen()) return false;
            if (event->type() == QEvent::Resize ? widget == clientWidget(*win)
                                                : widget == topWidget(*win) || widget->isAncestorOf(topWidget(*win)))
                scheduleReadBack(*win);
            return false;
        }
        case QEvent::WindowActivate: {
            auto* win = dynamic_cast<rt::Window*>(obj);
            QWidget* modal = QApplication::activeModalWidget();
            if (win && widget == topWidget(*win) && !syncing_ && app_.activeWindow() != win && win->isOpen() &&
                (!modal || modal == widget)) {
                Syncing g(syncing_);
                app_.deliver([&] { app_.setActiveWindow(win); });
            }
            return false;
        }
        case QEvent::FocusIn: {
            auto* c = dynamic_cast<rt::Control*>(obj);
            if (!c || syncing_) return false;
            auto* le = qobject_cast<QLineEdit*>(widget);
            if (le) le->setProperty("mdScriptSelected", false);
            if (rt::Window* w = c->window(); w && w->focusedControl() != c) rt::user::focus(*c);
            // A selection the getfocus script made outlives the press that brought the focus: the press
            // places the caret after this, so the selection is put back when the button is released.
            if (le && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                le->property("mdScriptSelected").toBool())
                le->setProperty("mdReselect", true);
            return false;
        }
        case QEvent::ShortcutOverride: {
            // Enter, Esc and Tab belong to the runtime, not to menu shortcuts or dialogs.
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            // The runtime hears an Alt chord; the widget never types it.
            auto* k = static_cast<QKeyEvent*>(event);
            return keyEvent(widget, obj, k) || isAltChord(*k);
        }
        default: return false;
    }
}

}  // namespace rt::qt
