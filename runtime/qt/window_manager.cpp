// Windows on the screen: their top-level widgets and client areas, where they open and what stays in front
// of what, their states and sizes kept in step with the window manager's (both ways), animations and the
// modal loop of a response window.
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "runtime/core/least_size.h"
#include "runtime/core/user.h"
#include "runtime/draw/color.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/renderer_support.h"

namespace rt::qt {
namespace {

// A response window's dialog: Esc and the like reach QDialog::reject(), which would only hide the dialog
// and leave its opener waiting; it asks the runtime to close the window instead.
class ResponseDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override { close(); }
};

// A child window inside its opener keeps the position it was given.
bool opensCentred(const rt::Window& w, QWidget* top) {
    if (w.center()) return true;
    if (w.isFrame() || w.x() != 0 || w.y() != 0) return false;
    return top->isWindow() || qobject_cast<QMdiSubWindow*>(top->parentWidget()) || w.frame().isValid();
}


}  // namespace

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

void QtRenderer::syncWindow(rt::Window& w, rt::PropertyName prop) {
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
    // A notice without a title bar shows while its opener works on (a long query holds the program until it
    // closes the notice again): it is on the screen, its texts painted, before the opener goes on.
    if (top->isWindow() && !w.titleBar() && !w.ownFrame()) paintNow(top);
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
    if (w.ownFrame() || !w.titleBar()) {
        // A window without a title bar has none of the window manager's either; one the program does not
        // draw itself keeps a thin border of its own (below).
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        // Only a window that resizes can be maximised.
        if (w.maxBox() && w.resizable()) f |= Qt::WindowMaximizeButtonHint;
    }
    if (f != top->windowFlags()) top->setWindowFlags(f);
    if (!w.ownFrame() && !w.titleBar() && top->layout()) {
        top->layout()->setContentsMargins(1, 1, 1, 1);
        QPalette frame = top->palette();
        frame.setColor(QPalette::Window, QColor(128, 128, 128));
        top->setPalette(frame);
        top->setAutoFillBackground(true);
    }
}

void QtRenderer::paintNow(QWidget* top) {
    QWindow* handle = top->windowHandle();
    if (!handle) return;
    // The window system shows it first (the window manager maps it); no input, no timer runs meanwhile.
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers, 20);
    top->repaint();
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

}  // namespace rt::qt
