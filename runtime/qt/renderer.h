// The Qt renderer: keeps Qt widgets in step with the runtime's windows, controls and menus, and turns what
// the user does into the runtime's user actions (which raise the events in the runtime's order).
//
// Owner-drawn controls (visual user objects, and controls of kinds Qt has no widget for) paint through
// the screen canvas: the renderer raises "ue_paint" on the control with EventArgs::extra holding a
// rt::draw::Canvas* valid during the call, and reports the mouse as "mousemove", "lbuttondown",
// "lbuttonup", "rbuttondown" [flags, x, y] (layout units, relative to the control; flags 1 left button,
// 2 right button, 4 Shift, 8 Ctrl) — as "ue_mousemove" and so on when the object has only that user
// event —, and "mouseenter"/"mouseleave". A left-button release over the control then raises "clicked",
// unless the control's "lbuttonup" answered 1 (it raises its own). While a button is held the control keeps
// the mouse (capture) and gets its moves and the release even outside its area.
#pragma once

#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/core/renderer.h"

class QHelpEvent;
class QMouseEvent;
class QWidget;
class QMdiArea;
class QMenu;
class QMenuBar;
class QEventLoop;

namespace rt::qt {

class KeyHold;

// A widget for a control kind the renderer does not know (the DataWindow control, say): return nullptr
// when `c` is not yours. Registered factories are asked first, newest first.
using WidgetFactory = std::function<QWidget*(rt::Control& c, QWidget* parent)>;
void registerWidgetFactory(WidgetFactory f);

class QtRenderer : public QObject, public rt::Renderer {
public:
    explicit QtRenderer(rt::Application& app);
    ~QtRenderer() override;

    void windowCreated(rt::Window& w) override;
    void windowShown(rt::Window& w) override;
    void windowClosed(rt::Window& w) override;
    void windowActivated(rt::Window& w) override;
    void windowFollowsPointer(rt::Window& w) override;
    void windowAnimated(rt::Window& w, int milliseconds, unsigned long flags) override;
    void controlAdded(rt::Control& c) override;
    void controlRemoved(rt::Control& c) override;
    void propertyChanged(rt::Object& o, rt::PropertyName property) override;
    void focusChanged(rt::Window& w, rt::Control* c) override;
    void pointerChanged(rt::Pointer p) override;
    void quit() override;
    void delivered() override;
    bool grabPixels(rt::GraphicObject& o, rt::draw::Image& out) override;
    void paintOver(rt::Window& w, const rt::draw::Image& img, int x, int y) override;

    // The widgets of a window: the top-level widget and the client area holding its controls.
    QWidget* topWidget(const rt::Window& w) const;
    QWidget* clientWidget(const rt::Window& w) const;
    QWidget* widgetOf(const rt::Object& o) const;
    // The control or window behind a widget (nullptr when none or destroyed).
    rt::Object* objectOf(const QWidget* w) const;

    // Runs a nested event loop until `w` closes (the response window's opener waits here).
    void runModal(rt::Window& w);

    // The user closed a top-level widget (close box).
    void userClose(rt::Window& w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- peers (renderer.cpp) ----
    void bindWidget(rt::Object& o, QWidget* w);
    void dropPeer(rt::Object& o);
    // Widgets that have left (a closed window, a removed or replaced control, the picture of a window playing
    // its way out): deleted once the event loop comes back, and at the latest with the renderer, so that
    // none outlives the front end when no loop runs again (the application ends first).
    void dispose(QWidget* w);
    void keepLeaving(QWidget* w);

    // ---- making controls (control_factory.cpp) ----
    QWidget* createControl(rt::Control& c, QWidget* parent);
    void createChildren(rt::GraphicObject& owner, QWidget* parent);
    void createMissing(rt::GraphicObject& owner, QWidget* parent);
    // A new widget for a control whose kind of widget changes (a list view between report and icons).
    void recreateControl(rt::Control& c);
    // The widgets of the kinds that take more than a line or two to make, with their signals wired.
    QWidget* makeSheetArea(rt::Control& c, QWidget* parent);
    QWidget* makeField(rt::Control& c, QWidget* parent);
    QWidget* makeDropDown(rt::Control& c, QWidget* parent);
    QWidget* makeListBox(rt::Control& c, QWidget* parent);
    QWidget* makeReportList(rt::Control& c, QWidget* parent);
    QWidget* makeTree(rt::Control& c, QWidget* parent);
    QWidget* makeOwnerDrawnTab(rt::Control& c, QWidget* parent);
    QWidget* makeTab(rt::Control& c, QWidget* parent);
    QWidget* makeDatePicker(rt::Control& c, QWidget* parent);
    QWidget* makeScrollBar(rt::Control& c, QWidget* parent);

    // ---- keeping controls in step (control_sync.cpp) ----
    void syncControl(rt::Control& c, QWidget* w, rt::PropertyName prop);
    void syncGeometry(rt::GraphicObject& o, QWidget* w);
    void syncFont(rt::GraphicObject& o, QWidget* w);

    // ---- windows and the window manager (window_manager.cpp) ----
    void syncWindow(rt::Window& w, rt::PropertyName prop);
    // A top-level window without a Qt parent stays in front of the window that opened it (transient for it),
    // as the window manager keeps a dialog in front of its owner.
    void keepInFrontOfOwner(rt::Window& w, QWidget* top);
    // The top-level widget of the window that owns top-level window `w` (its Qt parent's, else its opener's
    // or the nearest open one before it); nullptr for the frame and for a window owned by nobody.
    QWidget* ownerTopOf(rt::Window& w, QWidget* top) const;
    // Places and shows a top-level window (its owner already on the screen), then the windows that waited
    // for it to show.
    void showTopLevel(rt::Window& w, QWidget* top);
    QMdiArea* mdiAreaOf(rt::Window& frame) const;
    // What the window system made of a window (state, position, client size) comes back into the model:
    // read once the window system's events of the moment are in (a maximise is a state and a new size),
    // then the window's "resize" [size type, width, height] when its state or size changed.
    void scheduleReadBack(rt::Window& w);
    // `settled`: a new state is taken even without the new size it usually comes with.
    void readBack(rt::Window& w, bool settled = false);
    // Moves and shrinks a top-level window so that it lies, frame included, within the screen's work area;
    // false when it does already.
    bool fitIntoWorkArea(QWidget* top);
    // The window's least size (rt::leastSize) as the minimum of its top-level widget; `menuHeight` is added
    // for a menu bar above the client area.
    void applyLeastSize(rt::Window& w, QWidget* top, int menuHeight);
    // The title bar buttons the window system offers, from the window's own (and none for a window that
    // draws its own frame), and its shape.
    void applyWindowFlags(rt::Window& w, QWidget* top, Qt::WindowFlags type);
    // Shows a top-level window on the screen with its contents painted now, before the caller goes on.
    static void paintNow(QWidget* top);
    void applyShape(rt::Window& w, QWidget* top);
    // Runs a show or hide animation on the widget (a hide deletes the widget at its end).
    void playAnimation(QWidget* target, int milliseconds, unsigned long flags);

    // ---- menu bars (menu_bars.cpp) ----
    void rebuildMenu(rt::Window& w);
    void scheduleMenuRebuild(rt::Window& w);
    // Appends the frame's open sheets to `drop` (the drop-down of item `dropDown`) as it opens, when it is
    // the drop-down where the frame lists them; the active sheet is checked, choosing one activates it.
    void listSheets(rt::Window& frame, rt::Menu& dropDown, QMenu* drop);

    // ---- input (user_input.cpp) ----
    // The parts of eventFilter: the mouse on a window's surface or a control, a tip asked for, a key.
    bool pointerEvent(QWidget* widget, rt::Object* obj, QMouseEvent* me);
    bool tipEvent(QWidget* widget, rt::Object* obj, QHelpEvent* help);
    bool keyEvent(QWidget* widget, rt::Object* obj, QKeyEvent* k);
    // A key event a control's widget handed to the runtime already: a key the widget leaves unused travels
    // up to its parent widgets, and a control holding that one must not hear it again.
    bool handedOn(const QKeyEvent& k, QWidget* widget);
    void rememberHandedOn(const QKeyEvent& k, QWidget* widget);

    rt::Application& app_;
    QHash<const rt::Object*, QPointer<QWidget>> widgets_;   // object -> its widget (windows: top widget)
    QHash<const rt::Object*, QPointer<QWidget>> clients_;   // window -> client area
    QHash<const QWidget*, std::pair<rt::Object*, std::shared_ptr<rt::ObjectLife>>> objects_;
    QHash<const rt::Window*, QEventLoop*> modalLoops_;
    QHash<const rt::Window*, std::pair<int, unsigned long>> pendingShows_;  // animations for the coming show
    // Windows opened while their owner was not yet on the screen (the tip opened by the frame's open event):
    // shown once it is, since a window manager honours a transient-for only for a window it already manages.
    std::vector<rt::Ref<rt::Window>> waitingForOwner_;
    int syncing_ = 0;  // > 0 while the model is written into widgets: widget signals are not user edits
    int readingBack_ = 0;  // > 0 while the window system's geometry and state are written into the model
    QHash<const rt::Window*, bool> readBacks_;  // windows whose read-back is scheduled
    bool overrideCursor_ = false;
    struct HandedKey {
        const QKeyEvent* event = nullptr;
        quint64 time = 0;
        QPointer<QWidget> at;  // the widget that had it last
    } handedKey_;
    std::unique_ptr<QObject> pointerTracker_;  // keeps the windows' pointer positions
    std::unique_ptr<KeyHold> keyHold_;         // keys wait for the click struck before them (X only)
    std::vector<QPointer<QWidget>> leaving_;     // see dispose()
};

}  // namespace rt::qt
