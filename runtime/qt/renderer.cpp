#include "runtime/qt/renderer.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>
#include <filesystem>
#include <vector>

#include "runtime/core/least_size.h"
#include "runtime/core/user.h"
#include "runtime/core/user_keys.h"
#include "runtime/draw/color.h"
#include "runtime/draw/image.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/field_edit.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/menus.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/widgets.h"

namespace rt::qt {
namespace {

std::vector<WidgetFactory>& factories() {
    static std::vector<WidgetFactory> f;
    return f;
}

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ss(const QString& s) { return s.toStdString(); }

// Access-key texts: the runtime writes "&" as Qt does.
QString buttonText(const std::string& s) { return qs(s); }

QPixmap picture(const std::string& name) {
    return loadPicture(std::filesystem::current_path(), name);
}

QPixmap listPicture(const std::string& name) {
    return loadListPicture(std::filesystem::current_path(), name);
}

// The icons of one rebuild of a list's items: each picture is read once, not once an item.
struct PictureIcons {
    std::map<std::string, QIcon> byName;
    const QIcon& of(const std::string& name) {
        auto at = byName.find(name);
        if (at == byName.end()) at = byName.emplace(name, QIcon(listPicture(name))).first;
        return at->second;
    }
};

// Whether a list or tree shows its items now: with its redraw off it keeps what it shows and is rebuilt
// once, when the redraw is turned on again, not after every item a script adds (a board of hundreds of
// tables filled one by one rebuilt every item each time). False: leave the widget as it is.
bool freshWhenRedrawn(const rt::Control& c, QWidget* w, std::string_view prop) {
    static const char* kStale = "md_stale_items";
    if (!c.redraw()) {
        w->setProperty(kStale, true);
        return false;
    }
    if (prop == "Redraw" && !w->property(kStale).toBool()) return false;
    w->setProperty(kStale, false);
    return true;
}

Qt::Alignment qtAlign(rt::Alignment a) {
    switch (a) {
        case rt::Alignment::Center: return Qt::AlignHCenter;
        case rt::Alignment::Right: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

// A guard that marks widget writes as the model's, not the user's.
struct Syncing {
    explicit Syncing(int& n) : n_(n) { ++n_; }
    ~Syncing() { --n_; }
    int& n_;
};

// Reports pointer moves over a widget to an object that scripts them (the event's name, [flags, x, y] in
// layout units of the widget); installed where a control or window has no other way to hear them.
class PointerMoveFilter : public QObject {
public:
    PointerMoveFilter(rt::Object& target, const char* event, QWidget* widget)
        : QObject(widget), target_(&target), event_(event) {
        widget->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseMove || !target_ || !target_->hasEvent(event_)) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        const long flags = mouseFlags(me);
        rt::Ref<rt::Object> t = target_;
        rt::app().deliver([&] {
            t->triggerEvent(event_, {rt::Value(flags), rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                                     rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y())))});
        });
        return false;
    }

private:
    rt::Ref<rt::Object> target_;
    const char* event_;
};

// A response window's dialog: Esc and the like reach QDialog::reject(), which would only hide the dialog
// and leave its opener waiting; it asks the runtime to close the window instead.
class ResponseDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override { close(); }
};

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
// look (grey caption, grey field), and a field that takes no typing shows no typing ground, so that every
// control looks as it is.
const QColor kLockedText(0x6D, 0x6D, 0x6D);

void syncColors(rt::Control& c, QWidget* w) {
    QPalette pal = w->palette();
    const QPalette plain = QApplication::palette(w);
    // A caption that is itself enabled inside a disabled control made of controls (a tool-bar button's) keeps
    // the colour the program gives it: that control draws its own disabled look, and the platform's pale
    // grey on the tool-bar's grey would not read.
    const bool ownDisabledLook = qobject_cast<QLabel*>(w) && c.enabled() &&
                                 dynamic_cast<const rt::UserObject*>(c.parentObject()) &&
                                 !dynamic_cast<const rt::TabPage*>(c.parentObject());
    auto set = [&](QPalette::ColorRole role, const QColor& color) {
        pal.setColor(QPalette::Active, role, color);
        pal.setColor(QPalette::Inactive, role, color);
        pal.setColor(QPalette::Disabled, role, ownDisabledLook ? color : plain.color(QPalette::Disabled, role));
    };
    if (auto fg = rt::draw::resolveColor(c.textColor())) {
        set(QPalette::WindowText, toQColor(*fg));
        set(QPalette::Text, toQColor(*fg));
        set(QPalette::ButtonText, toQColor(*fg));
    }
    const auto bg = rt::draw::resolveColor(c.backColor());
    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QGroupBox*>(w)) {
        if (bg) pal.setColor(QPalette::Window, toQColor(*bg));
        w->setAutoFillBackground(bg.has_value() && !qobject_cast<QGroupBox*>(w));
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
        auto* e = dynamic_cast<rt::EditControl*>(&c);
        const bool typing = c.enabled() && !(e && e->displayOnly());
        const QColor none = plain.color(QPalette::Disabled, QPalette::Window);
        // A field that takes no typing keeps its own ground only where the program chose one other than
        // the plain white of a typing field.
        const bool own = bg && *bg != rt::draw::rgb(255, 255, 255);
        QColor ground = plain.color(QPalette::Active, QPalette::Base);
        if (!typing) ground = own ? toQColor(*bg) : none;
        else if (bg) ground = toQColor(*bg);
        pal.setColor(QPalette::Active, QPalette::Base, ground);
        pal.setColor(QPalette::Inactive, QPalette::Base, ground);
        pal.setColor(QPalette::Disabled, QPalette::Base, own ? toQColor(*bg) : none);
        // A locked field's text stays readable on the locked ground: a dark grey, not the pale grey of a
        // disabled caption.
        pal.setColor(QPalette::Disabled, QPalette::Text, kLockedText);
    }
    w->setPalette(pal);
}

// Where a window opens: centred when it asks to be, and also when its script gave it no position (it is
// still at 0, 0) and it is a top window or a sheet other than the frame. Without a window manager
// nothing else places such a window, and it would sit in the corner of the screen or of the frame.
// A child window inside its opener keeps the position it was given.
bool opensCentred(const rt::Window& w, QWidget* top) {
    if (w.center()) return true;
    if (w.isFrame() || w.x() != 0 || w.y() != 0) return false;
    return top->isWindow() || qobject_cast<QMdiSubWindow*>(top->parentWidget()) || w.frame().isValid();
}

}  // namespace

void registerWidgetFactory(WidgetFactory f) { factories().insert(factories().begin(), std::move(f)); }

int runtimeKey(int k) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return rt::Key0 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return rt::KeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return rt::KeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return rt::KeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return rt::KeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return rt::KeyEnter;
        case Qt::Key_Shift: return rt::KeyShift;
        case Qt::Key_Control: return rt::KeyControl;
        case Qt::Key_Alt: return rt::KeyAlt;
        case Qt::Key_Escape: return rt::KeyEscape;
        case Qt::Key_Space: return rt::KeySpace;
        case Qt::Key_PageUp: return rt::KeyPageUp;
        case Qt::Key_PageDown: return rt::KeyPageDown;
        case Qt::Key_End: return rt::KeyEnd;
        case Qt::Key_Home: return rt::KeyHome;
        case Qt::Key_Left: return rt::KeyLeft;
        case Qt::Key_Up: return rt::KeyUp;
        case Qt::Key_Right: return rt::KeyRight;
        case Qt::Key_Down: return rt::KeyDown;
        case Qt::Key_Insert: return rt::KeyInsert;
        case Qt::Key_Delete: return rt::KeyDelete;
        default: return 0;
    }
}

int runtimeKeyFlags(Qt::KeyboardModifiers m) {
    int f = 0;
    if (m & Qt::ShiftModifier) f |= rt::KeyFlagShift;
    if (m & Qt::ControlModifier) f |= rt::KeyFlagCtrl;
    return f;
}

int fontPixels(int textSize) {
    if (textSize < 0) return std::max(1, static_cast<int>(std::lround(-textSize * 96.0 / 72.0)));
    if (textSize == 0) return 12;
    return textSize;  // positive sizes are pixels
}

QtRenderer::QtRenderer(rt::Application& app) : app_(app), pointerTracker_(std::make_unique<PointerTracker>(*this)) {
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

void QtRenderer::syncGeometry(rt::GraphicObject& o, QWidget* w) {
    if (auto* sw = dynamic_cast<ShapeWidget*>(w)) {
        sw->place();
        return;
    }
    int h = rt::unitsToPixelsY(o.height());
    // A drop-down list's height is that of its open list; closed it is one line high.
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->setMaxVisibleItems(std::max(3, h / std::max(1, cb->fontMetrics().height() + 2) - 1));
        h = std::min(h, cb->sizeHint().height());
    }
    w->setGeometry(rt::unitsToPixelsX(o.x()), rt::unitsToPixelsY(o.y()), rt::unitsToPixelsX(o.width()), h);
}

void QtRenderer::syncFont(rt::GraphicObject& o, QWidget* w) {
    // Without a face, size or style of its own the control keeps the desktop's font.
    if (o.faceName().empty() && o.textSize() == 0 && o.weight() <= 400 && !o.italic() && !o.underline()) return;
    w->setFont(mapFont(qs(o.faceName()), fontPixels(o.textSize()), o.weight(), o.italic(), o.underline()));
}

// ---- windows ----

void QtRenderer::windowCreated(rt::Window& w) {
    QWidget* parentTop = nullptr;
    if (rt::Window* op = w.opener().get()) parentTop = topWidget(*op);
    QWidget* top = nullptr;
    QWidget* client = new QWidget;
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    if (auto bg = rt::draw::resolveColor(w.backColor())) pal.setColor(QPalette::Window, toQColor(*bg));
    client->setPalette(pal);
    if (w.isFrame()) {
        auto* mw = new QMainWindow;
        mw->setCentralWidget(client);
        top = mw;
    } else if (w.isResponse()) {
        auto* dlg = new ResponseDialog(parentTop);
        dlg->setModal(true);
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->setSizeGripEnabled(false);
        auto* lay = new QVBoxLayout(dlg);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(client);
        top = dlg;
    } else {
        const bool sheet = w.frame().isValid();
        // A child window outside a frame lives inside its opener's client area and moves with it.
        QWidget* openerClient = nullptr;
        if (!sheet && w.windowType() == rt::WindowType::Child)
            if (rt::Window* op = w.opener().get()) openerClient = clientWidget(*op);
        if (openerClient) {
            auto* box = new QFrame(openerClient);
            box->setFrameStyle(QFrame::Panel | QFrame::Raised);
            box->setLineWidth(2);
            box->hide();
            top = box;
        } else {
            top = new QWidget(sheet ? nullptr : (w.windowType() == rt::WindowType::Main ? nullptr : parentTop),
                              sheet ? Qt::Widget : Qt::Window);
        }
        auto* lay = new QVBoxLayout(top);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(client);
    }
    top->setAttribute(Qt::WA_DeleteOnClose, false);
    top->setWindowTitle(qs(w.title()));
    if (top->isWindow() && !w.isFrame() && !w.isResponse()) applyWindowFlags(w, top, Qt::Window);
    bindWidget(w, top);
    clients_.insert(&w, client);
    client->installEventFilter(this);
    // A window that scripts pointer moves over its own surface hears them ("mousemove").
    if (w.hasEvent("mousemove")) client->installEventFilter(new PointerMoveFilter(w, "mousemove", client));
    objects_.insert(client, {&w, w.life()});
    syncFont(w, client);
    {
        Syncing g(syncing_);
        createChildren(w, client);
        syncWindow(w, "");
    }
    rebuildMenu(w);
}

void QtRenderer::createChildren(rt::GraphicObject& owner, QWidget* parent) {
    for (const auto& c : owner.controls()) {
        if (auto* page = dynamic_cast<rt::TabPage*>(c.get())) {
            (void)page;  // pages are made by their tab
            continue;
        }
        createControl(*c, parent);
    }
}

void QtRenderer::syncWindow(rt::Window& w, std::string_view prop) {
    QWidget* top = topWidget(w);
    QWidget* client = clientWidget(w);
    if (!top || !client) return;
    const bool all = prop.empty();
    if (all || prop == "Title") top->setWindowTitle(qs(w.title()));
    if (all || prop == "Redraw") client->setUpdatesEnabled(w.redraw());
    if (all || prop == "X" || prop == "Y" || prop == "Width" || prop == "Height") {
        const QSize size(rt::unitsToPixelsX(w.width()), rt::unitsToPixelsY(w.height()));
        if (size.width() > 0 && size.height() > 0) {
            int extra = 0;
            if (auto* mw = qobject_cast<QMainWindow*>(top); mw && mw->menuBar() && !mw->menuBar()->isHidden())
                extra = mw->menuBar()->sizeHint().height();
            else if (top->layout() && top->layout()->menuBar())
                extra = top->layout()->menuBar()->sizeHint().height();
            // A window the user cannot resize gets a fixed size: the desktop then draws no resize handle
            // along its bottom edge.
            const bool fixed = top->isWindow() && !w.frame().isValid() && !w.resizable() && !w.isFrame() &&
                               w.windowState() == rt::WindowState::Normal;
            if (fixed) {
                top->setFixedSize(size.width(), size.height() + extra);
            } else {
                if (top->isWindow() && top->minimumSize() == top->maximumSize()) {
                    top->setMinimumSize(0, 0);
                    top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                }
                applyLeastSize(w, top, extra);
                // A maximised or minimised window keeps the size the window system gave it; the model's size
                // is its size in the normal state.
                if (!top->isWindow() || top->windowState() == Qt::WindowNoState)
                    top->resize(size.width(), size.height() + extra);
            }
        }
        if (!opensCentred(w, top)) {
            QWidget* moveTarget = top;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) moveTarget = sub;
            moveTarget->move(rt::unitsToPixelsX(w.x()), rt::unitsToPixelsY(w.y()));
        }
    }
    if (all || prop == "BackColor") {
        QPalette pal = client->palette();
        if (auto bg = rt::draw::resolveColor(w.backColor())) pal.setColor(QPalette::Window, toQColor(*bg));
        client->setPalette(pal);
    }
    if (prop == "Visible") {
        top->setVisible(w.visible() && w.isOpen());
        // A response window that hides ends its modal loop: nothing could answer it any more.
        if (!w.visible())
            if (QEventLoop* loop = modalLoops_.value(&w)) loop->quit();
    }
    if (prop == "Enabled") top->setEnabled(w.enabled());
    if (prop == "WindowState" && top->isVisible()) {
        switch (w.windowState()) {
            case rt::WindowState::Maximized: top->showMaximized(); break;
            case rt::WindowState::Minimized: top->showMinimized(); break;
            default: top->showNormal(); break;
        }
    }
    if (prop == "LeastSize" && top->isWindow() && !w.frame().isValid() && top->minimumSize() != top->maximumSize()) {
        int extra = 0;
        if (auto* mw = qobject_cast<QMainWindow*>(top); mw && mw->menuBar() && !mw->menuBar()->isHidden())
            extra = mw->menuBar()->sizeHint().height();
        else if (top->layout() && top->layout()->menuBar())
            extra = top->layout()->menuBar()->sizeHint().height();
        applyLeastSize(w, top, extra);
    }
    if (prop == "Menu") scheduleMenuRebuild(w);
    if (top->isWindow() && !w.isFrame() &&
        (prop == "MaxBox" || prop == "MinBox" || prop == "Resizable" || prop == "OwnFrame")) {
        const bool shown = top->isVisible();
        applyWindowFlags(w, top, top->windowType());
        if (shown) top->show();
    }
    if (all || prop == "Shape" || prop == "OwnFrame") applyShape(w, top);
}

QMdiArea* QtRenderer::mdiAreaOf(rt::Window& frame) const {
    if (rt::Control* mdi = frame.mdiClient()) return qobject_cast<QMdiArea*>(widgetOf(*mdi));
    return nullptr;
}

void QtRenderer::createMissing(rt::GraphicObject& owner, QWidget* parent) {
    for (const auto& c : owner.controls()) {
        if (QWidget* have = widgetOf(*c)) {
            if (dynamic_cast<rt::UserObject*>(c.get()) || dynamic_cast<rt::Tab*>(c.get())) createMissing(*c, have);
            continue;
        }
        if (dynamic_cast<rt::TabPage*>(c.get())) continue;  // pages are made by their tab
        createControl(*c, parent);
    }
}

void QtRenderer::windowShown(rt::Window& w) {
    QWidget* top = topWidget(w);
    if (!top) return;
    // Controls the open event added (user objects opened while the window was not yet open) get their
    // widgets now.
    if (QWidget* client = clientWidget(w)) {
        Syncing g(syncing_);
        createMissing(w, client);
    }
    if (rt::Window* frame = w.frame().get()) {
        if (QMdiArea* area = mdiAreaOf(*frame)) {
            // Qt's first sizes of the sheet are its own, not the user's: they must not reach the model.
            Syncing g(syncing_);
            const QSize want(rt::unitsToPixelsX(w.width()), rt::unitsToPixelsY(w.height()));
            QMdiSubWindow* sub = area->addSubWindow(top);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            sub->installEventFilter(this);
            objects_.insert(sub, {&w, w.life()});
            sub->setWindowTitle(qs(w.title()));
            // No toolkit logo in the sheet's title bar: the program's windows carry no icon of their own.
            static const QIcon noIcon = [] {
                QPixmap blank(16, 16);
                blank.fill(Qt::transparent);
                return QIcon(blank);
            }();
            sub->setWindowIcon(noIcon);
            if (w.windowState() == rt::WindowState::Maximized) {
                sub->showMaximized();
                // The size the sheet got is the user's to see: its resize event lays it out.
                rt::Ref<rt::Window> ref(&w);
                QPointer<QWidget> client = clientWidget(w);
                QTimer::singleShot(0, this, [this, ref, client] {
                    if (ref && client) readBack(*ref.get());
                });
            } else if (w.sheetArrange() == rt::ArrangeOpen::Layered) {
                // Layered: the sheet, title bar and edges included, covers the frame's client area.
                sub->show();
                sub->setGeometry(area->viewport()->rect());
                rt::Ref<rt::Window> ref(&w);
                QPointer<QWidget> client = clientWidget(w);
                QTimer::singleShot(0, this, [this, ref, client] {
                    if (ref && client) readBack(*ref.get());
                });
            } else {
                // Other sheets already in the area (for a cascade), counted before this one shows.
                int before = 0;
                for (QMdiSubWindow* other : area->subWindowList())
                    if (other != sub && other->isVisible()) ++before;
                sub->show();
                // The sheet's client area gets the window's size; the sub-window adds its title and edges.
                if (QLayout* l = sub->layout()) l->activate();
                const QSize frame = sub->size() - top->size();
                if (want.width() > 0 && want.height() > 0) sub->resize(want + frame.expandedTo(QSize(0, 0)));
                const QRect in = area->viewport()->rect();
                if (w.sheetArrange() == rt::ArrangeOpen::Cascaded) {
                    // Each sheet one title bar below and right of the one before, from the corner again
                    // where it would leave the area.
                    const int step = std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
                    const int fit = std::max(1, std::min((in.width() - sub->width()) / step,
                                                         (in.height() - sub->height()) / step) + 1);
                    const int n = before % fit;
                    sub->move(n * step, n * step);
                } else if (!opensCentred(w, top)) {
                    sub->move(rt::unitsToPixelsX(w.x()), rt::unitsToPixelsY(w.y()));
                } else {
                    sub->move(std::max(0, in.center().x() - sub->width() / 2),
                              std::max(0, in.center().y() - sub->height() / 2));
                }
            }
            area->setActiveSubWindow(sub);
            return;
        }
    }
    // A window whose owner is not on the screen yet waits for it: shown now, it would be mapped transient
    // for a window the window manager does not manage yet, which it never looks at again, and the first
    // click on the owner would put the owner in front of it.
    if (top->isWindow() && !w.isFrame()) {
        if (QWidget* owner = ownerTopOf(w, top); owner && !owner->isVisible() && w.visible()) {
            waitingForOwner_.emplace_back(&w);
            // An owner that never shows (hidden) does not keep it off the screen past this turn of the loop.
            rt::Ref<rt::Window> ref(&w);
            QTimer::singleShot(0, this, [this, ref] {
                for (auto it = waitingForOwner_.begin(); it != waitingForOwner_.end(); ++it)
                    if (it->get() == ref.get()) {
                        waitingForOwner_.erase(it);
                        if (ref && ref->isOpen())
                            if (QWidget* t = topWidget(*ref.get())) showTopLevel(*ref.get(), t);
                        return;
                    }
            });
            return;
        }
    }
    showTopLevel(w, top);
}

void QtRenderer::showTopLevel(rt::Window& w, QWidget* top) {
    if (opensCentred(w, top)) {
        const QRect screen = top->screen() ? top->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        QRect avail = screen;
        if (!top->isWindow()) {
            avail = top->parentWidget()->rect();  // a child: within its opener
        } else if (QWidget* p = top->parentWidget()) {
            avail = p->window()->frameGeometry();
        } else if (rt::Window* op = w.opener().get()) {
            if (QWidget* opTop = topWidget(*op); opTop && opTop->isVisible()) avail = opTop->window()->frameGeometry();
        }
        QPoint at = avail.center() - QPoint(top->width() / 2, top->height() / 2);
        // A window larger than its opener still shows its title bar and left edge on the screen.
        if (top->isWindow()) at = QPoint(std::max(at.x(), screen.left()), std::max(at.y(), screen.top()));
        top->move(at);
    }
    keepInFrontOfOwner(w, top);
    if (!w.visible()) return;
    switch (w.windowState()) {
        case rt::WindowState::Maximized:
            // Without a window manager nothing maximises a window: it takes the screen's free area itself.
            if (top->isWindow() && top->screen()) top->setGeometry(top->screen()->availableGeometry());
            top->showMaximized();
            break;
        case rt::WindowState::Minimized: top->showMinimized(); break;
        default: top->show(); break;
    }
    if (top->isWindow()) top->activateWindow();
    else top->raise();
    if (rt::Control* f = w.focusedControl())
        if (QWidget* fw = widgetOf(*f)) fw->setFocus(Qt::OtherFocusReason);
    if (auto pending = pendingShows_.find(&w); pending != pendingShows_.end()) {
        const auto [ms, flags] = *pending;
        pendingShows_.erase(pending);
        playAnimation(top, ms, flags);
    }
    // The windows that waited for this one come into view in front of it, the last opened in front.
    if (top->isWindow() && top->isVisible() && !waitingForOwner_.empty()) {
        std::vector<rt::Ref<rt::Window>> ready;
        for (auto it = waitingForOwner_.begin(); it != waitingForOwner_.end();) {
            QWidget* t = *it && it->get()->isOpen() ? topWidget(*it->get()) : nullptr;
            QWidget* owner = t ? ownerTopOf(*it->get(), t) : nullptr;
            if (!t || !owner || owner->isVisible()) {
                if (t) ready.push_back(*it);
                it = waitingForOwner_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& r : ready)
            if (r && r->isOpen())
                if (QWidget* t = topWidget(*r.get())) showTopLevel(*r.get(), t);
    }
}

QWidget* QtRenderer::ownerTopOf(rt::Window& w, QWidget* top) const {
    // The frame belongs to nobody.
    if (!top->isWindow() || w.isFrame()) return nullptr;
    // The owner is the Qt parent, else the window that was active when this one opened, or the nearest open
    // window before it.
    QWidget* ownerTop = top->parentWidget() ? top->parentWidget()->window() : nullptr;
    for (rt::Window* op = w.opener().get(); op && !ownerTop; op = op->opener().get()) {
        if (op == &w) break;
        if (!op->isOpen()) continue;
        if (QWidget* t = topWidget(*op)) ownerTop = t->window();
    }
    return ownerTop == top ? nullptr : ownerTop;
}

void QtRenderer::keepInFrontOfOwner(rt::Window& w, QWidget* top) {
    QWidget* ownerTop = ownerTopOf(w, top);
    if (!ownerTop) return;
    // X window managers keep a window in front of the one it is transient for only when it is of a dialog
    // type (a normal window is not marked transient at all): an owned window is one, with the title bar
    // buttons of a normal window. Set before its native window exists, which a change of type recreates.
    if (top->windowType() == Qt::Window) applyWindowFlags(w, top, Qt::Dialog);
    if (top->parentWidget()) return;  // Qt makes it transient for its parent
    top->winId();
    ownerTop->winId();
    if (QWindow* handle = top->windowHandle()) handle->setTransientParent(ownerTop->windowHandle());
}

void QtRenderer::windowClosed(rt::Window& w) {
    QPointer<QWidget> top = topWidget(w);
    pendingShows_.remove(&w);
    // The windows it owned go to its own owner, else to the program's frame (a tip opened by the frame's
    // open event while the login was still the active window stays in front of the frame).
    if (top && top->isWindow() && top->windowHandle()) {
        QWidget* heir = nullptr;
        for (rt::Window* op = w.opener().get(); op && !heir; op = op->opener().get())
            if (op != &w && op->isOpen()) heir = topWidget(*op);
        for (const auto& other : app_.openWindows())
            if (!heir && other.get() != &w && other->isFrame() && other->isOpen()) heir = topWidget(*other);
        QWindow* heirHandle = nullptr;
        if (heir) {
            heir->window()->winId();
            heirHandle = heir->window()->windowHandle();
        }
        for (const auto& other : app_.openWindows()) {
            QWidget* t = other.get() == &w ? nullptr : topWidget(*other);
            // A pop-up it holds as a Qt child stays open with it gone: it goes to the heir as it is shown,
            // where Qt would hide it and then delete it with its parent.
            if (t && t->isWindow() && t->parentWidget() == top) {
                const bool shown = t->isVisible();
                const QRect place = t->geometry();
                t->setParent(heir && heir->window() != t ? heir->window() : nullptr, t->windowFlags());
                t->setGeometry(place);
                if (shown) t->show();
                continue;
            }
            if (t && t->windowHandle() && t->windowHandle()->transientParent() == top->windowHandle())
                t->windowHandle()->setTransientParent(heirHandle != t->windowHandle() ? heirHandle : nullptr);
        }
    }
    if (QEventLoop* loop = modalLoops_.value(&w)) loop->quit();
    dropPeer(w);
    if (top) {
        QWidget* victim = top;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) {
            objects_.remove(sub);
            victim = sub;
        }
        dispose(victim);
    }
}

void QtRenderer::windowAnimated(rt::Window& w, int milliseconds, unsigned long flags) {
    QWidget* top = topWidget(w);
    if (!top) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) top = sub;
    if (flags & rt::animate::Hide) {
        // The window goes as soon as its close has run: a picture of it plays the way out instead.
        if (!top->isVisible()) return;
        auto* ghost = new QLabel(top->isWindow() ? nullptr : top->parentWidget(),
                                 top->isWindow() ? Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                                                 : Qt::Widget);
        ghost->setObjectName(QStringLiteral("md_window_leaving"));
        keepLeaving(ghost);
        ghost->setAttribute(Qt::WA_ShowWithoutActivating);
        ghost->setPixmap(top->grab());
        ghost->setGeometry(top->geometry());
        ghost->show();
        playAnimation(ghost, milliseconds, flags);
        return;
    }
    // Not shown yet (the call came from the open event): the animation runs when the window comes into view.
    if (!top->isVisible()) {
        pendingShows_.insert(&w, {milliseconds, flags});
        return;
    }
    playAnimation(top, milliseconds, flags);
}

void QtRenderer::playAnimation(QWidget* target, int milliseconds, unsigned long flags) {
    namespace aw = rt::animate;
    const bool hiding = (flags & aw::Hide) != 0;
    QPointer<QWidget> guard(target);
    auto* anim = new QVariantAnimation(target);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(std::max(1, milliseconds));
    if (flags & aw::Blend) {
        // Fading needs a top window; a sheet shows at once.
        if (!target->isWindow()) {
            delete anim;
            if (hiding) target->deleteLater();
            return;
        }
        target->setWindowOpacity(hiding ? 1.0 : 0.0);
        connect(anim, &QVariantAnimation::valueChanged, target, [guard, hiding](const QVariant& v) {
            if (guard) guard->setWindowOpacity(hiding ? 1.0 - v.toDouble() : v.toDouble());
        });
    } else {
        // The part of the window in view grows from its centre, or rolls in (out) in the flags' directions.
        auto apply = [guard, hiding, flags](double t) {
            if (!guard) return;
            const double in = hiding ? 1.0 - t : t;
            const int w = guard->width(), h = guard->height();
            QRect r(0, 0, w, h);
            if (flags & aw::Center) {
                const int cw = static_cast<int>(w * in), ch = static_cast<int>(h * in);
                r = QRect((w - cw) / 2, (h - ch) / 2, cw, ch);
            } else {
                const int cw = static_cast<int>(w * in), ch = static_cast<int>(h * in);
                // Showing rolls in along the flags' directions, hiding rolls out toward them.
                const bool atRight = hiding ? (flags & aw::HorPositive) != 0 : (flags & aw::HorNegative) != 0;
                const bool atBottom = hiding ? (flags & aw::VerPositive) != 0 : (flags & aw::VerNegative) != 0;
                if (flags & (aw::HorPositive | aw::HorNegative)) r = QRect(atRight ? w - cw : 0, r.top(), cw, r.height());
                if (flags & (aw::VerPositive | aw::VerNegative)) r = QRect(r.left(), atBottom ? h - ch : 0, r.width(), ch);
            }
            // An empty mask would show the whole window: at least a point stays.
            if (r.width() < 1 || r.height() < 1) r = QRect(r.topLeft(), QSize(1, 1));
            guard->setMask(QRegion(r));
        };
        apply(0.0);  // from the first frame on
        connect(anim, &QVariantAnimation::valueChanged, target, [apply](const QVariant& v) { apply(v.toDouble()); });
    }
    connect(anim, &QVariantAnimation::finished, target, [guard, hiding] {
        if (!guard) return;
        if (hiding) {
            guard->hide();
            guard->deleteLater();
        } else {
            guard->clearMask();
            if (guard->isWindow()) guard->setWindowOpacity(1.0);
        }
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void QtRenderer::windowActivated(rt::Window& w) {
    // Activation that came from Qt is already where it should be.
    if (syncing_) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != topWidget(w)) return;
    if (QWidget* top = topWidget(w)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) {
            if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        } else if (top->isVisible() && !top->isActiveWindow()) {
            top->activateWindow();
        }
    }
}

void QtRenderer::userClose(rt::Window& w) {
    rt::Ref<rt::Window> ref(&w);
    rt::user::closeWindow(w);
}

void QtRenderer::scheduleReadBack(rt::Window& w) {
    if (readBacks_.contains(&w)) return;
    readBacks_.insert(&w, true);
    rt::Ref<rt::Window> ref(&w);
    const rt::Window* key = &w;
    QTimer::singleShot(0, this, [this, ref, key] {
        readBacks_.remove(key);
        if (ref && ref->isOpen()) readBack(*ref.get());
    });
}

namespace {
// The resize event's size type: 0 normal, 1 maximised, 2 minimised.
long sizeType(rt::WindowState s) {
    return s == rt::WindowState::Maximized ? 1L : s == rt::WindowState::Minimized ? 2L : 0L;
}
}  // namespace

void QtRenderer::readBack(rt::Window& w, bool settled) {
    QWidget* top = topWidget(w);
    QWidget* client = clientWidget(w);
    if (!top || !client || syncing_) return;
    // A sheet is the sub-window that holds it; a child window inside its opener is placed by the program alone.
    QWidget* outer = top;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget())) outer = sub;
    else if (!top->isWindow()) outer = nullptr;
    // Only a shown window has a size and state of the window system's making.
    if (!top->isVisible() && !(outer && outer->isMinimized())) return;
    rt::WindowState state = w.windowState();
    int ux = w.x(), uy = w.y();
    if (outer) {
        const Qt::WindowStates ws = outer->windowState();
        state = ws & Qt::WindowMinimized                               ? rt::WindowState::Minimized
                : ws & (Qt::WindowMaximized | Qt::WindowFullScreen) ? rt::WindowState::Maximized
                                                                     : rt::WindowState::Normal;
        // The model's position is that of the window's outer edge; a value the model gives in pixels already
        // is no change.
        const QPoint at = outer->pos();
        if (at.x() != rt::unitsToPixelsX(w.x())) ux = rt::pixelsToUnitsX(at.x());
        if (at.y() != rt::unitsToPixelsY(w.y())) uy = rt::pixelsToUnitsY(at.y());
    }
    int uw = w.width(), uh = w.height();
    if (client->width() != rt::unitsToPixelsX(w.width())) uw = rt::pixelsToUnitsX(client->width());
    if (client->height() != rt::unitsToPixelsY(w.height())) uh = rt::pixelsToUnitsY(client->height());
    // A maximise or its undoing comes as a state and a new size, which the platform may report apart: the
    // state waits a moment for its size, so the window hears one resize with both.
    const bool resized = uw != w.width() || uh != w.height();
    if (!settled && !resized && state != w.windowState() &&
        (state == rt::WindowState::Maximized || w.windowState() == rt::WindowState::Maximized)) {
        rt::Ref<rt::Window> ref(&w);
        QTimer::singleShot(200, this, [this, ref] {
            if (ref && ref->isOpen()) readBack(*ref.get(), true);
        });
        return;
    }
    // A window the manager gives back its normal state with its frame off the work area (the size it had
    // before it was first maximised was the whole screen) is fitted into it, title bar and edges included,
    // so that it can still be dragged and maximised; its fitted size comes back here as a resize.
    // The manager may apply the size it keeps for the restored window after our fit: a second look within
    // a moment of the restore fits it again.
    static const char* kFitUntil = "md_fit_until";
    if (outer && outer->isWindow() && state == rt::WindowState::Normal) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (w.windowState() == rt::WindowState::Maximized) {
            outer->setProperty(kFitUntil, now + 1500);
            QPointer<QWidget> later(outer);
            QTimer::singleShot(300, this, [this, later] {
                if (later && !(later->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) fitIntoWorkArea(later);
            });
            fitIntoWorkArea(outer);
        } else if (outer->property(kFitUntil).toLongLong() > now) {
            fitIntoWorkArea(outer);
        }
    }
    const bool sized = resized || state != w.windowState();
    const bool moved = ux != w.x() || uy != w.y();
    if (!sized && !moved) return;
    Syncing busy(syncing_);
    app_.deliver([&] {
        {
            Syncing g(readingBack_);
            w.setWindowState(state);
            w.move(ux, uy);
            w.resize(uw, uh);
        }
        if (sized)
            w.triggerEvent("resize", rt::EventArgs{rt::Value(sizeType(state)), rt::Value(static_cast<long>(uw)),
                                                   rt::Value(static_cast<long>(uh))});
    });
}

void QtRenderer::applyLeastSize(rt::Window& w, QWidget* top, int menuHeight) {
    if (!top->isWindow() || w.frame().isValid()) return;
    const rt::LeastSize least = rt::leastSize(w);
    QSize px(rt::unitsToPixelsX(least.width), least.height > 0 ? rt::unitsToPixelsY(least.height) + menuHeight : 0);
    // A screen smaller than the layout lowers it to what the screen holds, frame included.
    if (QScreen* screen = top->screen()) {
        const QSize margins = top->frameGeometry().size() - top->geometry().size();
        px = px.boundedTo(screen->availableGeometry().size() - margins.expandedTo(QSize(8, 32)));
    }
    top->setMinimumSize(px.expandedTo(QSize(0, 0)));
}

bool QtRenderer::fitIntoWorkArea(QWidget* top) {
    QScreen* screen = top->screen();
    if (!screen) return false;
    const QRect area = screen->availableGeometry();
    const QRect outer = top->frameGeometry(), inner = top->geometry();
    if (area.contains(outer)) return false;
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect room = area.marginsRemoved(frame);
    QRect fitted(inner.topLeft(), inner.size().boundedTo(room.size()));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() - fitted.height() + 1));
    if (fitted == inner) return false;
    top->setGeometry(fitted);
    return true;
}

void QtRenderer::applyWindowFlags(rt::Window& w, QWidget* top, Qt::WindowFlags type) {
    Qt::WindowFlags f = type & Qt::WindowType_Mask;
    if (w.ownFrame()) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        // Only a window that resizes can be maximised.
        if (w.maxBox() && w.resizable()) f |= Qt::WindowMaximizeButtonHint;
    }
    if (f != top->windowFlags()) top->setWindowFlags(f);
}

void QtRenderer::applyShape(rt::Window& w, QWidget* top) {
    if (!top->isWindow()) return;
    if (w.shape().empty() || !w.ownFrame()) {
        if (!top->mask().isEmpty()) top->clearMask();
        return;
    }
    QRegion shape;
    for (const rt::Window::ShapeRect& r : w.shape()) shape += QRect(r.x, r.y, r.width, r.height);
    top->setMask(shape);
}

void QtRenderer::windowFollowsPointer(rt::Window& w) {
    QWidget* top = topWidget(w);
    if (!top || !top->isWindow() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    // The window manager moves it, as it does a window dragged by its own title bar.
    if (QWindow* handle = top->windowHandle(); handle && handle->startSystemMove()) return;
    // Where the platform has no such move: the window keeps its distance to the pointer until the button is
    // released; each move asks for the new place.
    class Follower : public QObject {
    public:
        Follower(QWidget* top, QPoint pointer) : QObject(top), top_(top), start_(pointer), from_(top->pos()) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseMove) {
                auto* me = static_cast<QMouseEvent*>(e);
                if (top_ && (me->buttons() & Qt::LeftButton))
                    top_->move(from_ + (me->globalPosition().toPoint() - start_));
            } else if (e->type() == QEvent::MouseButtonRelease) {
                deleteLater();
                qApp->removeEventFilter(this);
            }
            return false;
        }

    private:
        QPointer<QWidget> top_;
        QPoint start_, from_;
    };
    for (auto* old : top->findChildren<Follower*>(Qt::FindDirectChildrenOnly)) {
        qApp->removeEventFilter(old);
        old->deleteLater();
    }
    qApp->installEventFilter(new Follower(top, QCursor::pos()));
}

void QtRenderer::runModal(rt::Window& w) {
    QWidget* top = topWidget(w);
    if (!top) return;
    rt::Ref<rt::Window> ref(&w);
    QEventLoop loop;
    modalLoops_.insert(&w, &loop);
    QPointer<QWidget> guard(top);
    if (!top->isVisible() && w.isOpen() && w.visible()) top->show();
    // The windows under it show their grids as they hold their rows now, as after any event.
    delivered();
    // The loop ends when the window closes or hides (a hidden modal window would take every click).
    while (ref.isValid() && w.isOpen() && w.visible() && guard && !guard->isHidden() && !app_.halted())
        loop.exec(QEventLoop::DialogExec);
    modalLoops_.remove(&w);
}

// ---- menus ----

void QtRenderer::rebuildMenu(rt::Window& w) {
    QWidget* top = topWidget(w);
    if (!top) return;
    QMenuBar* bar = nullptr;
    if (auto* mw = qobject_cast<QMainWindow*>(top)) {
        bar = mw->menuBar();
    } else if (top->layout()) {
        bar = qobject_cast<QMenuBar*>(top->layout()->menuBar());
        if (!bar && w.menu()) {
            bar = new QMenuBar(top);
            top->layout()->setMenuBar(bar);
        }
    }
    if (!bar) return;
    if (!w.menu()) {
        bar->clear();
        bar->hide();
        return;
    }
    bar->show();
    w.menu()->setParentWindow(&w);
    fillMenuBar(bar, *w.menu());
    for (QAction* a : bar->findChildren<QAction*>()) {
        if (!menuItemOf(a) || a->menu() || a->property("mdWired").toBool()) continue;
        a->setProperty("mdWired", true);
        connect(a, &QAction::triggered, this, [a] {
            MenuCommandScope running;
            if (rt::Menu* item = menuItemOf(a)) rt::user::choose(*item);
        });
    }
    if (w.isFrame()) {
        // The frame lists its open sheets at the end of one drop-down of its bar (see listSheets).
        rt::Ref<rt::Window> frame(&w);
        for (QAction* title : bar->actions()) {
            QMenu* drop = title->menu();
            if (!drop) continue;
            rt::Ref<rt::Menu> item(menuItemOf(title));
            connect(drop, &QMenu::aboutToShow, this, [this, drop, item, frame] {
                if (frame && item) listSheets(*frame.get(), *item.get(), drop);
            });
        }
    }
}

void QtRenderer::listSheets(rt::Window& frame, rt::Menu& dropDown, QMenu* drop) {
    static const char* const kSheetEntry = "mdSheetEntry";
    for (QAction* a : drop->actions())
        if (a->property(kSheetEntry).toBool()) {
            drop->removeAction(a);
            delete a;
        }
    // The drop-down the last OpenSheet named (0: the next-to-last one), counted from the left from 1.
    rt::Menu* bar = frame.menu();
    if (!bar) return;
    const auto& tops = bar->items();
    int position = frame.sheetListPosition();
    if (position == 0) position = static_cast<int>(tops.size()) - 1;
    if (position < 1 || position > static_cast<int>(tops.size()) || tops[position - 1].get() != &dropDown) return;
    const std::vector<rt::Window*> sheets = frame.sheets();
    if (sheets.empty()) return;
    if (!drop->actions().isEmpty()) {
        QAction* line = drop->addSeparator();
        line->setProperty(kSheetEntry, true);
    }
    rt::Window* active = frame.activeSheet();
    int n = 0;
    for (rt::Window* s : sheets) {
        QAction* a = drop->addAction(QStringLiteral("&%1 %2").arg(++n).arg(qs(s->title())));
        a->setProperty(kSheetEntry, true);
        a->setCheckable(true);
        a->setChecked(s == active);
        rt::Ref<rt::Window> sheet(s);
        connect(a, &QAction::triggered, this, [sheet] {
            if (sheet) sheet->activate();
        });
    }
}

void QtRenderer::scheduleMenuRebuild(rt::Window& w) {
    rt::Ref<rt::Window> ref(&w);
    QTimer::singleShot(0, this, [this, ref] {
        if (ref) rebuildMenu(*ref.get());
    });
}

// ---- controls ----

namespace {

// Reports presses on a tree view's items before the tree handles them: whether the press hit the item's
// state picture (its check indicator) or the rest of the item.
class TreePressFilter : public QObject {
public:
    TreePressFilter(rt::Ref<rt::TreeView> tree, QTreeWidget* widget) : QObject(widget), tree_(tree), widget_(widget) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool dbl = event->type() == QEvent::MouseButtonDblClick;
        if ((event->type() != QEvent::MouseButtonPress && !dbl) || !tree_) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton || !tree_->hasEvent("ue_lbuttondown")) return false;
        const QPoint p = me->position().toPoint();
        QTreeWidgetItem* it = widget_->itemAt(p);
        const long handle = it ? static_cast<long>(it->data(0, Qt::UserRole).toLongLong()) : 0;
        // A second press soon after the first is a double-click only on the same item: on another row it is
        // a press of its own.
        if (dbl && handle == lastPressed_) return false;
        lastPressed_ = handle;
        long hit = 0;
        if (it) {
            hit = 0x04;
            if (it->data(0, Qt::CheckStateRole).isValid()) {
                QStyleOptionViewItem opt;
                opt.rect = widget_->visualItemRect(it);
                opt.features = QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = widget_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget_);
                if (p.x() >= opt.rect.left() && p.x() < box.right() + 4) hit = 0x40;
            }
        }
        rt::Ref<rt::TreeView> t = tree_;
        rt::app().deliver([&] {
            t->triggerEvent("ue_lbuttondown", {rt::Value(mouseFlags(me)), rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                                               rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y()))),
                                               rt::Value(handle), rt::Value(hit)});
        });
        return false;
    }

private:
    rt::Ref<rt::TreeView> tree_;
    QTreeWidget* widget_;
    long lastPressed_ = -1;
};


}  // namespace

// A picture or caption of a control made of controls that scripts none of the mouse is part of that
// control's surface: the pointer goes through it to the control, which hears the moves over it (a hover
// look as the pointer comes onto a picture button) as well as the press and the release.
static bool isPartOfItsParent(const rt::Control& c) {
    return handsClickToParent(c) && !c.hasEvent("mousemove") && !c.hasEvent("ue_mousemove") &&
           !c.hasEvent("ue_tooltip") && !c.hasEvent("rbuttondown");
}

QWidget* QtRenderer::createControl(rt::Control& c, QWidget* parent) {
    QWidget* w = nullptr;
    for (const auto& f : factories())
        if ((w = f(c, parent))) break;
    rt::Ref<rt::Control> ref(&c);
    auto guard = [this] { return syncing_ > 0; };
    if (w) {
        // made by a registered factory
    } else if (auto* grid = dynamic_cast<rt::dw::DataWindow*>(&c)) {
        w = new DataWindowWidget(*grid, parent);
    } else if (auto* mdi = dynamic_cast<rt::MdiClient*>(&c)) {
        (void)mdi;
        auto* area = new QMdiArea(parent);
        area->setViewMode(QMdiArea::SubWindowView);
        // A maximised sheet (the table board) does not maximise every sheet activated after it.
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (syncing_ || !sub) return;
            if (auto* win = dynamic_cast<rt::Window*>(objectOf(sub)); win && app_.activeWindow() != win)
                app_.deliver([&] { app_.setActiveWindow(win); });
        });
        w = area;
    } else if (auto* field = dynamic_cast<rt::EditControl*>(&c); field && !dynamic_cast<rt::MultiLineEdit*>(&c)) {
        auto* le = new FieldEdit(*field, parent);
        connect(le, &QLineEdit::textEdited, this, [this, ref, le, guard](const QString& t) {
            if (guard() || !ref) return;
            rt::user::type(*ref.get(), ss(t));
            // What the field refused (a letter in a number, a digit past its places) leaves it at once, even
            // when the kept text did not change; the caret stays as far from the end as it was.
            if (ref && le->text() != qs(ref->text())) {
                Syncing g(syncing_);
                const int back = static_cast<int>(t.size()) - le->cursorPosition();
                le->setText(qs(ref->text()));
                le->setCursorPosition(std::max(0, static_cast<int>(le->text().size()) - back));
            }
        });
        w = le;
    } else if (dynamic_cast<rt::MultiLineEdit*>(&c)) {
        auto* te = new QPlainTextEdit(parent);
        connect(te, &QPlainTextEdit::textChanged, this, [ref, te, guard] {
            if (!guard() && ref) rt::user::type(*ref.get(), ss(te->toPlainText()));
        });
        if (c.hasEvent("ue_mousemove"))
            te->viewport()->installEventFilter(new PointerMoveFilter(c, "ue_mousemove", te->viewport()));
        w = te;
    } else if (auto* dd = dynamic_cast<rt::DropDownListBox*>(&c)) {
        auto* cb = new QComboBox(parent);
        cb->setEditable(dd->allowEdit());
        rt::Ref<rt::DropDownListBox> dref(dd);
        connect(cb, &QComboBox::activated, this, [this, dref, guard](int i) {
            if (guard() || !dref) return;
            rt::user::select(*dref.get(), i + 1);
            syncControl(*dref.get(), widgetOf(*dref.get()), "SelectedIndex");
        });
        if (cb->lineEdit()) {
            connect(cb->lineEdit(), &QLineEdit::textEdited, this, [ref, guard](const QString& t) {
                if (!guard() && ref) rt::user::type(*ref.get(), ss(t));
            });
            cb->lineEdit()->installEventFilter(this);
            objects_.insert(cb->lineEdit(), {&c, c.life()});
        }
        w = cb;
    } else if (auto* lb = dynamic_cast<rt::ListBox*>(&c)) {
        auto* lw = new QListWidget(parent);
        lw->setSelectionMode(lb->multiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
        rt::Ref<rt::ListBox> lref(lb);
        // The item the user makes current, by the pointer or the keys, is the list's selection; in a
        // single-choice list an item clicked again changes nothing (a multiple-choice list toggles it).
        auto choose = [this, lref, guard](int row) {
            if (guard() || !lref || row < 0) return;
            if (!lref->multiSelect() && lref->selectedIndex() == row + 1) return;
            rt::user::select(*lref.get(), row + 1);
            if (lref) syncControl(*lref.get(), widgetOf(*lref.get()), "SelectedIndex");
        };
        connect(lw, &QListWidget::itemClicked, this, [lw, choose](QListWidgetItem* it) { choose(lw->row(it)); });
        // A row made current without being selected (the focus coming in) is no choice.
        if (!lb->multiSelect())
            connect(lw, &QListWidget::itemSelectionChanged, this, [lw, choose] {
                const QList<QListWidgetItem*> sel = lw->selectedItems();
                if (sel.size() == 1) choose(lw->row(sel.front()));
            });
        connect(lw, &QListWidget::itemDoubleClicked, this, [lref, guard](QListWidgetItem*) {
            if (!guard() && lref) rt::user::doubleClick(*lref.get());
        });
        w = lw;
    } else if (auto* cbx = dynamic_cast<rt::CheckBox*>(&c)) {
        auto* box = new QCheckBox(parent);
        box->setTristate(cbx->threeState());
        connect(box, &QCheckBox::clicked, this, [this, ref, guard] {
            if (guard() || !ref) return;
            rt::user::click(*ref.get());
            if (ref) syncControl(*ref.get(), widgetOf(*ref.get()), "Checked");
        });
        w = box;
    } else if (dynamic_cast<rt::RadioButton*>(&c)) {
        auto* rb = new QRadioButton(parent);
        rb->setAutoExclusive(false);  // the runtime keeps the groups
        connect(rb, &QRadioButton::clicked, this, [this, ref, guard] {
            if (guard() || !ref) return;
            rt::user::click(*ref.get());
            if (!ref) return;
            for (rt::RadioButton* r : static_cast<rt::RadioButton*>(ref.get())->group())
                if (QWidget* rw = widgetOf(*r)) syncControl(*r, rw, "Checked");
        });
        w = rb;
    } else if (dynamic_cast<rt::GroupBox*>(&c)) {
        auto* gb = new QGroupBox(parent);
        gb->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        w = gb;
    } else if (auto* pb = dynamic_cast<rt::CommandButton*>(&c)) {
        (void)pb;
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [ref, guard] {
            if (!guard() && ref) rt::user::click(*ref.get());
        });
        w = b;
    } else if (dynamic_cast<rt::Picture*>(&c)) {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, isPartOfItsParent(c));
        w = l;
    } else if (auto* st = dynamic_cast<rt::StaticText*>(&c)) {
        (void)st;
        auto* l = new StaticTextLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, isPartOfItsParent(c));
        w = l;
    } else if (auto* shape = dynamic_cast<rt::Shape*>(&c)) {
        w = new ShapeWidget(*shape, parent);
        // Drawing objects (lines, rectangles, ovals) are drawn on the window's own surface: every control
        // is in front of them, whatever the order they were made in.
        w->lower();
    } else if (auto* lv = dynamic_cast<rt::ListView*>(&c); lv && lv->view() != rt::ListViewView::Report) {
        // Icon and list views: items flowing with their pictures.
        auto* lw = new QListWidget(parent);
        lw->setContextMenuPolicy(Qt::CustomContextMenu);
        lw->setMovement(QListView::Static);
        lw->setResizeMode(QListView::Adjust);
        lw->setWrapping(true);
        lw->setUniformItemSizes(true);
        rt::Ref<rt::ListView> lref(lv);
        connect(lw, &QListWidget::itemClicked, this, [lref, lw, guard](QListWidgetItem* it) {
            if (!guard() && lref) rt::user::clickItem(*lref.get(), lw->row(it) + 1);
        });
        connect(lw, &QListWidget::itemDoubleClicked, this, [lref, lw, guard](QListWidgetItem* it) {
            if (!guard() && lref) rt::user::doubleClickItem(*lref.get(), lw->row(it) + 1);
        });
        // On empty space the index is -1 (the table board's menu for no table).
        connect(lw, &QWidget::customContextMenuRequested, this, [lref, lw, guard](const QPoint& p) {
            QListWidgetItem* it = lw->itemAt(p);
            if (!guard() && lref) rt::user::rightClickItem(*lref.get(), it ? lw->row(it) + 1 : -1);
        });
        w = lw;
    } else if (auto* lv = dynamic_cast<rt::ListView*>(&c)) {
        auto* tw = new QTreeWidget(parent);
        tw->setRootIsDecorated(false);
        tw->setContextMenuPolicy(Qt::CustomContextMenu);
        rt::Ref<rt::ListView> lref(lv);
        connect(tw, &QTreeWidget::itemClicked, this, [lref, tw, guard](QTreeWidgetItem* it) {
            if (!guard() && lref) rt::user::clickItem(*lref.get(), tw->indexOfTopLevelItem(it) + 1);
        });
        connect(tw, &QTreeWidget::itemDoubleClicked, this, [lref, tw, guard](QTreeWidgetItem* it) {
            if (!guard() && lref) rt::user::doubleClickItem(*lref.get(), tw->indexOfTopLevelItem(it) + 1);
        });
        connect(tw, &QWidget::customContextMenuRequested, this, [lref, tw, guard](const QPoint& p) {
            QTreeWidgetItem* it = tw->itemAt(p);
            if (!guard() && lref) rt::user::rightClickItem(*lref.get(), it ? tw->indexOfTopLevelItem(it) + 1 : -1);
        });
        // Headings are buttons in the report view: the program sorts by the column clicked.
        tw->header()->setSectionsClickable(true);
        connect(tw->header(), &QHeaderView::sectionClicked, this, [lref, guard](int col) {
            if (!guard() && lref) rt::user::clickColumn(*lref.get(), col + 1);
        });
        w = tw;
    } else if (auto* tv = dynamic_cast<rt::TreeView*>(&c)) {
        auto* tw = new QTreeWidget(parent);
        tw->setHeaderHidden(true);
        tw->setContextMenuPolicy(Qt::CustomContextMenu);
        rt::Ref<rt::TreeView> tref(tv);
        // A press is reported first, with what it hit, to a tree whose items carry state pictures
        // ("ue_lbuttondown" [flags, x, y, item, hit flags]: 0x40 on the state picture, 0x04 beside it).
        tw->viewport()->installEventFilter(new TreePressFilter(tref, tw));
        auto handleOf = [](QTreeWidgetItem* it) { return it ? it->data(0, Qt::UserRole).toLongLong() : 0LL; };
        connect(tw, &QTreeWidget::itemClicked, this, [tref, tw, handleOf, guard](QTreeWidgetItem* it) {
            if (guard() || !tref) return;
            rt::user::clickItem(*tref.get(), static_cast<long>(handleOf(it)));
            // Qt selected the row under the press; the tree shows the selection its scripts kept (a press
            // they refuse to select by, or one on a box, leaves the row that was selected the only one).
            if (!tref) return;
            for (QTreeWidgetItemIterator qit(tw); *qit; ++qit) {
                const rt::TreeViewItem* item = tref->item(static_cast<long>(handleOf(*qit)));
                const bool on = item && item->selected;
                if ((*qit)->isSelected() != on) (*qit)->setSelected(on);
            }
        });
        connect(tw, &QTreeWidget::itemDoubleClicked, this, [tref, handleOf, guard](QTreeWidgetItem* it) {
            if (!guard() && tref) rt::user::doubleClickItem(*tref.get(), static_cast<long>(handleOf(it)));
        });
        connect(tw, &QWidget::customContextMenuRequested, this, [tref, tw, handleOf, guard](const QPoint& p) {
            if (QTreeWidgetItem* it = tw->itemAt(p); it && !guard() && tref)
                rt::user::rightClickItem(*tref.get(), static_cast<long>(handleOf(it)));
        });
        connect(tw, &QTreeWidget::itemExpanded, this, [tref, handleOf, guard](QTreeWidgetItem* it) {
            if (!guard() && tref) rt::app().deliver([&] { tref->expandItem(static_cast<long>(handleOf(it))); });
        });
        connect(tw, &QTreeWidget::itemCollapsed, this, [tref, handleOf, guard](QTreeWidgetItem* it) {
            if (!guard() && tref) rt::app().deliver([&] { tref->collapseItem(static_cast<long>(handleOf(it))); });
        });
        w = tw;
    } else if (auto* tab = dynamic_cast<rt::Tab*>(&c); tab && tab->ownerDraw()) {
        // Drawn by its owner: the whole control paints through "ue_paint"; the pages sit where their
        // geometry puts them, the selected one shown.
        auto* od = new OwnerDrawWidget(c, parent);
        for (rt::TabPage* page : tab->pages()) {
            auto* pw = new QWidget(od);  // transparent: the owner paints the page area in the page's colour
            bindWidget(*page, pw);
            syncControl(*page, pw, "");
            createChildren(*page, pw);
        }
        w = od;
    } else if (auto* tab = dynamic_cast<rt::Tab*>(&c)) {
        auto* tw = new QTabWidget(parent);
        rt::Ref<rt::Tab> tref(tab);
        // Pages are built before the tab is bound, so their controls land in the page widgets.
        for (rt::TabPage* page : tab->pages()) {
            auto* pw = new QWidget;
            pw->setAutoFillBackground(true);
            bindWidget(*page, pw);
            tw->addTab(pw, buttonText(page->text()));
            createChildren(*page, pw);
        }
        connect(tw->tabBar(), &QTabBar::tabBarClicked, this, [this, tref, guard](int i) {
            if (guard() || !tref || i < 0) return;
            rt::user::selectTab(*tref.get(), i + 1);
            if (tref) syncControl(*tref.get(), widgetOf(*tref.get()), "SelectedTab");
        });
        // The model decides: a click that the selection-changing event refuses leaves the page as it was.
        connect(tw, &QTabWidget::currentChanged, this, [this, tref](int) {
            if (tref && !syncing_) syncControl(*tref.get(), widgetOf(*tref.get()), "SelectedTab");
        });
        w = tw;
    } else if (auto* dp = dynamic_cast<rt::DatePicker*>(&c)) {
        auto* de = new QDateTimeEdit(parent);
        de->setCalendarPopup(!dp->showUpDown());
        rt::Ref<rt::DatePicker> dref(dp);
        connect(de, &QDateTimeEdit::dateTimeChanged, this, [dref, guard](const QDateTime& v) {
            if (guard() || !dref) return;
            const QDate d = v.date();
            const QTime t = v.time();
            rt::user::setDate(*dref.get(), rt::DateTime{rt::Date{d.year(), d.month(), d.day()},
                                                        rt::Time{t.hour(), t.minute(), t.second(), 0}});
        });
        w = de;
    } else if (auto* sb = dynamic_cast<rt::ScrollBar*>(&c)) {
        auto* bar = new QScrollBar(dynamic_cast<rt::VScrollBar*>(sb) ? Qt::Vertical : Qt::Horizontal, parent);
        rt::Ref<rt::ScrollBar> sref(sb);
        connect(bar, &QScrollBar::actionTriggered, this, [this, sref, bar, guard](int action) {
            if (guard() || !sref) return;
            const char* how = nullptr;
            switch (action) {
                case QAbstractSlider::SliderSingleStepSub: how = "lineup"; break;
                case QAbstractSlider::SliderSingleStepAdd: how = "linedown"; break;
                case QAbstractSlider::SliderPageStepSub: how = "pageup"; break;
                case QAbstractSlider::SliderPageStepAdd: how = "pagedown"; break;
                case QAbstractSlider::SliderMove: how = "moved"; break;
                default: return;
            }
            rt::user::scroll(*sref.get(), how, bar->sliderPosition());
            // The scripts set the position themselves; show what the model holds.
            QTimer::singleShot(0, this, [this, sref] {
                if (sref) syncControl(*sref.get(), widgetOf(*sref.get()), "Position");
            });
        });
        w = bar;
    } else {
        // Visual user objects and unknown kinds: owner-drawn, holding their own controls.
        w = new OwnerDrawWidget(c, parent);
    }
    bindWidget(c, w);
    // A control that scripts the right button shows its own menu: the widget's stock one would open over it.
    if (c.hasEvent("rbuttondown") && w->contextMenuPolicy() == Qt::DefaultContextMenu)
        w->setContextMenuPolicy(Qt::PreventContextMenu);
    syncControl(c, w, "");
    if (dynamic_cast<rt::UserObject*>(&c) && !dynamic_cast<rt::TabPage*>(&c) && !dynamic_cast<rt::Tab*>(&c))
        createChildren(c, w);
    if (dynamic_cast<rt::GroupBox*>(&c)) w->lower();
    w->setFocusPolicy(c.acceptsFocus() || dynamic_cast<rt::EditControl*>(&c) ? Qt::StrongFocus : w->focusPolicy());
    w->show();
    if (!c.visible()) w->hide();
    return w;
}

void QtRenderer::syncControl(rt::Control& c, QWidget* w, std::string_view prop) {
    if (!w) return;
    Syncing g(syncing_);
    const bool all = prop.empty();
    auto is = [&](std::string_view p) { return all || prop == p; };
    if (is("X") || is("Y") || is("Width") || is("Height") || (dynamic_cast<rt::Line*>(&c) && prop.starts_with("Begin")) ||
        (dynamic_cast<rt::Line*>(&c) && prop.starts_with("End")))
        syncGeometry(c, w);
    if (is("Visible")) {
        w->setVisible(c.visible());
        // Siblings stack in the order they were made, so a list a window declares before its grid would
        // drop down behind that grid. A control the script shows comes to the front, as a drop-down does;
        // frames and drawing objects stay behind the controls they surround.
        if (!all && c.visible() && !dynamic_cast<rt::GroupBox*>(&c) && !dynamic_cast<rt::Shape*>(&c)) w->raise();
    }
    if (prop == "ToTop") w->raise();
    if (is("Enabled")) w->setEnabled(c.enabled());
    if (is("FaceName") || is("TextSize") || is("Weight") || is("Italic") || is("Underline")) syncFont(c, w);
    if (is("TextColor") || is("BackColor") || is("Enabled") || is("DisplayOnly")) syncColors(c, w);
    if (is("Tag") && !c.tag().empty()) w->setToolTip(QString());
    if (auto* mdi = qobject_cast<QMdiArea*>(w)) {
        (void)mdi;
        return;
    }
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        if (is("Text") && le->text() != qs(c.text())) le->setText(qs(c.text()));
        if (auto* e = dynamic_cast<rt::EditControl*>(&c)) {
            if (is("DisplayOnly")) le->setReadOnly(e->displayOnly());
            if (is("Limit") && e->limit() > 0) le->setMaxLength(e->limit());
            if (is("SelectedStart") || is("SelectedLength")) {
                if (e->selectedStart() > 0) le->setSelection(e->selectedStart() - 1, e->selectedLength());
                le->setProperty("mdScriptSelected", true);
            }
        }
        if (auto* s = dynamic_cast<rt::SingleLineEdit*>(&c); s && is("Password"))
            le->setEchoMode(s->password() ? QLineEdit::Password : QLineEdit::Normal);
        return;
    }
    if (auto* te = qobject_cast<QPlainTextEdit*>(w)) {
        if (is("Text") && te->toPlainText() != qs(c.text())) te->setPlainText(qs(c.text()));
        if (auto* e = dynamic_cast<rt::EditControl*>(&c); e && is("DisplayOnly")) te->setReadOnly(e->displayOnly());
        return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        auto* dd = dynamic_cast<rt::DropDownListBox*>(&c);
        if (!dd) return;
        if (is("Items") || all) {
            QStringList items;
            for (const auto& s : dd->items()) items << qs(s);
            QStringList have;
            for (int i = 0; i < cb->count(); ++i) have << cb->itemText(i);
            if (have != items) {
                cb->clear();
                cb->addItems(items);
            }
        }
        if (is("AllowEdit")) cb->setEditable(dd->allowEdit());
        int index = dd->selectedIndex() - 1;
        // A text the script set shows: as the item of that text when there is one, else (a list that
        // takes no typing) in place of an item ("所有包厢" over the room types).
        if (index < 0 && !c.text().empty()) index = cb->findText(qs(c.text()), Qt::MatchExactly);
        cb->setCurrentIndex(index);
        cb->setPlaceholderText(index < 0 && !cb->isEditable() ? qs(c.text()) : QString());
        if (cb->isEditable() && cb->currentText() != qs(c.text())) cb->setEditText(qs(c.text()));
        return;
    }
    if (auto* lw = qobject_cast<QListWidget*>(w); lw && dynamic_cast<rt::ListView*>(&c)) {
        auto* lv = static_cast<rt::ListView*>(&c);
        if (lv->view() == rt::ListViewView::Report) {
            recreateControl(c);  // the report view is a tree with columns
            return;
        }
        if (!freshWhenRedrawn(*lv, lw, prop)) return;
        const bool large = lv->view() == rt::ListViewView::LargeIcon;
        lw->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        lw->setFlow(lv->view() == rt::ListViewView::List ? QListView::TopToBottom : QListView::LeftToRight);
        lw->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        lw->setSpacing(large ? 6 : 2);
        lw->setWrapping(true);
        const auto& pics = large ? lv->largePictures() : lv->smallPictures();
        // Items are updated in place while their number stays: a list rebuilt under the pointer (a click
        // selects an item, which changes the model) would lose the item a double-click is made on.
        const int n = lv->totalItems();
        if (lw->count() != n) lw->clear();
        PictureIcons icons;
        for (int i = 1; i <= n; ++i) {
            const rt::ListViewItem* it = lv->item(i);
            QListWidgetItem* qi = lw->count() >= i ? lw->item(i - 1) : new QListWidgetItem(lw);
            if (qi->text() != qs(it->label)) qi->setText(qs(it->label));
            const int pic = it->pictureIndex > 0 && it->pictureIndex <= static_cast<int>(pics.size()) ? it->pictureIndex : 0;
            const QString key = pic ? qs(pics[pic - 1]) + (large ? "|L" : "|S") : QString();
            if (qi->data(Qt::UserRole).toString() != key) {
                qi->setIcon(pic ? icons.of(pics[pic - 1]) : QIcon());
                qi->setData(Qt::UserRole, key);
            }
            if (qi->isSelected() != it->selected) qi->setSelected(it->selected);
        }
        return;
    }
    if (auto* lw = qobject_cast<QListWidget*>(w)) {
        auto* lb = dynamic_cast<rt::ListBox*>(&c);
        if (!lb) return;
        QStringList items;
        for (const auto& s : lb->items()) items << qs(s);
        QStringList have;
        for (int i = 0; i < lw->count(); ++i) have << lw->item(i)->text();
        if (have != items) {
            lw->clear();
            lw->addItems(items);
        }
        for (int i = 0; i < lw->count(); ++i) lw->item(i)->setSelected(lb->state(i + 1));
        if (lb->selectedIndex() > 0) lw->setCurrentRow(lb->selectedIndex() - 1, QItemSelectionModel::NoUpdate);
        return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        auto* cbx = dynamic_cast<rt::CheckBox*>(&c);
        if (is("Text")) box->setText(buttonText(c.text()));
        if (cbx) {
            box->setTristate(cbx->threeState());
            box->setCheckState(cbx->thirdState() ? Qt::PartiallyChecked : cbx->checked() ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        if (is("Text")) rb->setText(buttonText(c.text()));
        if (auto* r = dynamic_cast<rt::RadioButton*>(&c)) rb->setChecked(r->checked());
        return;
    }
    if (auto* gb = qobject_cast<QGroupBox*>(w)) {
        if (is("Text")) gb->setTitle(qs(c.text()));
        return;
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (is("Text")) b->setText(buttonText(c.text()));
        if (auto* cmd = dynamic_cast<rt::CommandButton*>(&c); cmd && is("Default")) b->setDefault(cmd->isDefault());
        if (auto* p = dynamic_cast<rt::PictureButton*>(&c); p && (is("PictureName") || is("Enabled"))) {
            const std::string& name = (!c.enabled() && !p->disabledName().empty()) ? p->disabledName() : p->pictureName();
            QPixmap pm = picture(name);
            b->setIcon(QIcon(pm));
            if (!pm.isNull()) b->setIconSize(pm.size().boundedTo(b->size()));
        }
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (auto* p = dynamic_cast<rt::Picture*>(&c)) {
            if (is("PictureName") || is("Width") || is("Height")) {
                QPixmap pm = picture(p->pictureName());
                if (!pm.isNull() && !p->originalSize()) pm = pm.scaled(w->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                l->setPixmap(pm);
            }
            return;
        }
        if (is("Text")) l->setText(qs(c.text()));
        if (auto* st = dynamic_cast<rt::StaticText*>(&c); st && is("Alignment"))
            l->setAlignment(qtAlign(st->alignment()) | Qt::AlignTop);
        return;
    }
    if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        auto* tab = dynamic_cast<rt::Tab*>(&c);
        if (!tab) return;
        const auto pages = tab->pages();
        for (int i = 0; i < static_cast<int>(pages.size()) && i < tw->count(); ++i) {
            tw->setTabText(i, buttonText(pages[i]->text()));
            tw->setTabVisible(i, pages[i]->visible());
        }
        if (tab->selectedTab() > 0 && tab->selectedTab() - 1 != tw->currentIndex()) tw->setCurrentIndex(tab->selectedTab() - 1);
        return;
    }
    if (auto* de = qobject_cast<QDateTimeEdit*>(w)) {
        auto* dp = dynamic_cast<rt::DatePicker*>(&c);
        if (!dp) return;
        const rt::DateTime v = dp->value();
        const QDateTime q(QDate(v.date.year, v.date.month, v.date.day), QTime(v.time.hour, v.time.minute, v.time.second));
        if (de->dateTime() != q) de->setDateTime(q);
        if (is("CustomFormat") || is("Format") || all) {
            switch (dp->format()) {
                case 1: de->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'")); break;
                case 2: de->setDisplayFormat(QStringLiteral("HH:mm:ss")); break;
                case 3:
                    if (!dp->customFormat().empty()) {
                        de->setDisplayFormat(qs(dp->customFormat()));
                        break;
                    }
                    [[fallthrough]];
                default: de->setDisplayFormat(QStringLiteral("yyyy-MM-dd")); break;
            }
        }
        return;
    }
    if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        auto* sb = dynamic_cast<rt::ScrollBar*>(&c);
        if (!sb) return;
        bar->setRange(sb->minPosition(), sb->maxPosition());
        bar->setValue(sb->position());
        return;
    }
    if (auto* tw = qobject_cast<QTreeWidget*>(w)) {
        if (auto* lv = dynamic_cast<rt::ListView*>(&c)) {
            if (lv->view() != rt::ListViewView::Report) {
                recreateControl(c);
                return;
            }
            if (!freshWhenRedrawn(*lv, tw, prop)) return;
            tw->setHeaderHidden(!lv->showHeader());
            const int cols = std::max(1, lv->totalColumns());
            if (tw->columnCount() != cols) tw->setColumnCount(cols);
            QStringList heads;
            for (const auto& col : lv->columns()) heads << qs(col.label);
            for (int i = 0; i < heads.size(); ++i)
                if (tw->headerItem()->text(i) != heads[i]) tw->headerItem()->setText(i, heads[i]);
            for (int i = 0; i < lv->totalColumns(); ++i)
                if (lv->columns()[i].width > 0) tw->setColumnWidth(i, rt::unitsToPixelsX(lv->columns()[i].width));
            const auto& pics = lv->smallPictures();
            // Rows are updated in place while their number stays: rows rebuilt under the pointer (a click
            // selects a row, which changes the model) would lose the row a double-click is made on.
            const int n = lv->totalItems();
            if (tw->topLevelItemCount() != n) tw->clear();
            PictureIcons icons;
            for (int i = 1; i <= n; ++i) {
                const rt::ListViewItem* it = lv->item(i);
                QTreeWidgetItem* qi = tw->topLevelItemCount() >= i ? tw->topLevelItem(i - 1) : new QTreeWidgetItem(tw);
                if (qi->text(0) != qs(it->label)) qi->setText(0, qs(it->label));
                for (int k = 0; k + 1 < cols; ++k) {
                    const QString text = k < static_cast<int>(it->columns.size()) ? qs(it->columns[k]) : QString();
                    if (qi->text(k + 1) != text) qi->setText(k + 1, text);
                }
                const int pic = it->pictureIndex > 0 && it->pictureIndex <= static_cast<int>(pics.size()) ? it->pictureIndex : 0;
                const QString key = pic ? qs(pics[pic - 1]) : QString();
                if (qi->data(0, Qt::UserRole).toString() != key) {
                    qi->setIcon(0, pic ? icons.of(pics[pic - 1]) : QIcon());
                    qi->setData(0, Qt::UserRole, key);
                }
                if (qi->isSelected() != it->selected) qi->setSelected(it->selected);
            }
            return;
        }
        if (auto* tv = dynamic_cast<rt::TreeView*>(&c)) {
            // A selection or an expansion marks the items where they are (a click selects one: rebuilt items
            // would lose the item a double-click is made on, and Qt's own expanding).
            if (prop == "Selection" || prop == "Expanded") {
                for (QTreeWidgetItemIterator qit(tw); *qit; ++qit) {
                    const rt::TreeViewItem* it = tv->item(static_cast<long>((*qit)->data(0, Qt::UserRole).toLongLong()));
                    if (!it) continue;
                    if ((*qit)->isExpanded() != it->expanded) (*qit)->setExpanded(it->expanded);
                    if ((*qit)->isSelected() != it->selected) (*qit)->setSelected(it->selected);
                }
                return;
            }
            // A whole tree filled or ticked item by item with its redraw off is rebuilt once.
            if (!freshWhenRedrawn(*tv, tw, prop)) return;
            // Each picture is read once for the whole tree, not once an item.
            std::map<int, QIcon> icons;
            auto iconOf = [&](int pic) -> const QIcon& {
                auto at = icons.find(pic);
                if (at == icons.end()) at = icons.emplace(pic, QIcon(listPicture(tv->pictures()[pic - 1]))).first;
                return at->second;
            };
            // What an item shows. Written only where it differs, so a tick changes one box and nothing else.
            auto show = [&](const rt::TreeViewItem& it, QTreeWidgetItem* qi) {
                if (qi->text(0) != qs(it.label)) qi->setText(0, qs(it.label));
                const int pic = it.pictureIndex > 0 && it.pictureIndex <= static_cast<int>(tv->pictures().size()) ? it.pictureIndex : 0;
                if (qi->data(0, Qt::UserRole + 1).toInt() != pic) {
                    qi->setIcon(0, pic ? iconOf(pic) : QIcon());
                    qi->setData(0, Qt::UserRole + 1, pic);
                }
                // State pictures 1..4 (box cleared, ticked, option off, on) show as the item's check
                // indicator; the tree's own scripts decide what a press on it does.
                if (it.statePictureIndex >= 1 && it.statePictureIndex <= 4) {
                    const Qt::CheckState state = it.statePictureIndex % 2 == 0 ? Qt::Checked : Qt::Unchecked;
                    if (!qi->data(0, Qt::CheckStateRole).isValid() || qi->checkState(0) != state) qi->setCheckState(0, state);
                    if (qi->flags() & Qt::ItemIsUserCheckable) qi->setFlags(qi->flags() & ~Qt::ItemIsUserCheckable);
                } else if (qi->data(0, Qt::CheckStateRole).isValid()) {
                    qi->setData(0, Qt::CheckStateRole, QVariant());
                }
                if (qi->font(0).bold() != it.bold) {
                    QFont f = qi->font(0);
                    f.setBold(it.bold);
                    qi->setFont(0, f);
                }
            };
            // The same items under the same parents: changed where they are, and the tree stays scrolled
            // where the user left it (a rebuilt tree would jump back to its top after every tick).
            std::function<bool(long, QTreeWidgetItem*)> same = [&](long parent, QTreeWidgetItem* under) {
                const std::vector<long> kids = tv->childrenOf(parent);
                const int n = under ? under->childCount() : tw->topLevelItemCount();
                if (n != static_cast<int>(kids.size())) return false;
                for (int i = 0; i < n; ++i) {
                    QTreeWidgetItem* qi = under ? under->child(i) : tw->topLevelItem(i);
                    if (qi->data(0, Qt::UserRole).toLongLong() != kids[static_cast<size_t>(i)] || !tv->item(kids[static_cast<size_t>(i)]) ||
                        !same(kids[static_cast<size_t>(i)], qi))
                        return false;
                }
                return true;
            };
            if (tw->topLevelItemCount() > 0 && same(0, nullptr)) {
                for (QTreeWidgetItemIterator qit(tw); *qit; ++qit) {
                    const rt::TreeViewItem* it = tv->item(static_cast<long>((*qit)->data(0, Qt::UserRole).toLongLong()));
                    if (!it) continue;
                    show(*it, *qit);
                    if ((*qit)->isExpanded() != it->expanded) (*qit)->setExpanded(it->expanded);
                    if ((*qit)->isSelected() != it->selected) (*qit)->setSelected(it->selected);
                }
                return;
            }
            const int scrolled = tw->verticalScrollBar()->value();
            tw->clear();
            std::function<void(long, QTreeWidgetItem*)> add = [&](long parent, QTreeWidgetItem* under) {
                for (long h : tv->childrenOf(parent)) {
                    const rt::TreeViewItem* it = tv->item(h);
                    if (!it) continue;
                    auto* qi = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tw);
                    qi->setData(0, Qt::UserRole, static_cast<qlonglong>(h));
                    show(*it, qi);
                    add(h, qi);
                    qi->setExpanded(it->expanded);
                    qi->setSelected(it->selected);
                }
            };
            add(0, nullptr);
            tw->verticalScrollBar()->setValue(scrolled);
            return;
        }
    }
    if (auto* tab = dynamic_cast<rt::Tab*>(&c); tab && tab->ownerDraw() && (all || prop == "SelectedTab")) {
        const auto pages = tab->pages();
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (QWidget* pw = widgetOf(*pages[i])) pw->setVisible(i + 1 == tab->selectedTab() && pages[i]->visible());
    }
    if (auto* od = dynamic_cast<OwnerDrawWidget*>(w)) od->repaintLater();
    // A line's or a shape's colours are painted from the model: a new colour shows at once (a tool-bar
    // button's edges turn sunken while it is held).
    if (auto* sw = dynamic_cast<ShapeWidget*>(w)) sw->update();
    if (auto* grid = dynamic_cast<DataWindowWidget*>(w)) grid->refresh();
}

void QtRenderer::controlAdded(rt::Control& c) {
    auto* parentObj = c.parentObject();
    if (!parentObj) return;
    QWidget* parent = nullptr;
    if (auto* win = dynamic_cast<rt::Window*>(parentObj)) parent = clientWidget(*win);
    else parent = widgetOf(*parentObj);
    if (!parent) return;
    if (auto* page = dynamic_cast<rt::TabPage*>(&c)) {
        if (auto* tw = qobject_cast<QTabWidget*>(parent)) {
            Syncing g(syncing_);
            auto* pw = new QWidget;
            pw->setAutoFillBackground(true);
            bindWidget(*page, pw);
            tw->addTab(pw, buttonText(page->text()));
            createChildren(*page, pw);
        }
        return;
    }
    Syncing g(syncing_);
    createControl(c, parent);
}

void QtRenderer::recreateControl(rt::Control& c) {
    QPointer<QWidget> old = widgetOf(c);
    if (!old) return;
    QWidget* parent = old->parentWidget();
    const bool hadFocus = old->hasFocus();
    dropPeer(c);
    Syncing g(syncing_);
    QWidget* now = createControl(c, parent);
    now->stackUnder(old);
    if (hadFocus) now->setFocus(Qt::OtherFocusReason);
    dispose(old);
}

void QtRenderer::controlRemoved(rt::Control& c) {
    QPointer<QWidget> w = widgetOf(c);
    dropPeer(c);
    if (w) dispose(w);
}

void QtRenderer::propertyChanged(rt::Object& o, std::string_view property) {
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
    cw->setFocus(Qt::OtherFocusReason);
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
// only when it is the same object with the same time, now at a parent of the widget that last had it.
bool QtRenderer::handedOn(const QKeyEvent& k, QWidget* widget) {
    const bool travelling = &k == handedKey_.event && k.timestamp() == handedKey_.time && handedKey_.at &&
                            widget != handedKey_.at && widget->isAncestorOf(handedKey_.at);
    if (travelling) handedKey_.at = widget;
    return travelling;
}

void QtRenderer::rememberHandedOn(const QKeyEvent& k, QWidget* widget) { handedKey_ = {&k, k.timestamp(), widget}; }

bool QtRenderer::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    rt::Object* obj = objectOf(widget);
    if (!obj) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            const auto type = event->type();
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
        case QEvent::ToolTip: {
            // Controls that keep their own tips answer "ue_tooltip" with the text and title to show.
            auto* c = dynamic_cast<rt::Control*>(obj);
            if (!c || !c->hasEvent("ue_tooltip")) return false;
            auto tip = std::make_shared<rt::TipText>();
            rt::EventArgs args;
            args.extra = tip;
            rt::app().deliver([&] { c->triggerEvent("ue_tooltip", std::move(args)); });
            auto* help = static_cast<QHelpEvent*>(event);
            if (tip->text.empty()) {
                QToolTip::hideText();
            } else {
                QString html = tip->title.empty() ? QString() : "<b>" + qs(tip->title).toHtmlEscaped() + "</b><br>";
                QToolTip::showText(help->globalPos(), html + qs(tip->text).toHtmlEscaped(), widget);
            }
            return true;
        }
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
            auto* k = static_cast<QKeyEvent*>(event);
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
                rt::user::key(*c, key, flags, taken);
            } else if (auto* win = dynamic_cast<rt::Window*>(obj)) {
                if (win->focusedControl()) return runtimeOwns;  // the control's own filter has it
                rt::user::key(*win, key, flags, taken);
            }
            return runtimeOwns || taken;
        }
        default: return false;
    }
}

}  // namespace rt::qt
