// The scenario's screen in the Qt mode: every window drawn by the program's Qt renderer (offscreen), and the
// user's pointer and keyboard as Qt input events delivered through the application's event dispatch to the
// window under the pointer or the focus window, as a desktop delivers them. On the runner's desktop
// (Desktop::current(), md-scenario --desktop) the pointer and keys go in through the X server instead, where the
// window manager sees them first, and every settle waits until the manager and Qt have dealt with them.
// Message boxes, file, folder and print dialogs and pop-up menus stay with the runner's scripted driver; the
// clock stays the runner's.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

namespace rt {
class Application;
class Object;
class Window;
class Menu;
}  // namespace rt

namespace rt::qt {
class QtFrontEnd;
class QtRenderer;
}  // namespace rt::qt

class ProgramHooks;

namespace scn {

class Desktop;

class QtScreen {
public:
    // Installs the program's front end and its hooks on `app`; the caller installs its scripted driver after.
    explicit QtScreen(rt::Application& app);
    ~QtScreen();

    rt::qt::QtRenderer& renderer();
    // Lets Qt deliver what is pending (posted events, deferred deletes, layouts) so widgets are in step; on
    // the desktop, also what the X server and the window manager made of the input and requests so far.
    static void settle();
    // Hurried input (desktop only): while on, settle() only sends the input on to the X server, so what
    // follows reaches the program before it has dealt with what came before, as a quick hand's keys do;
    // turned off, it waits for all of it.
    static void hurry(bool on);
    static bool hurried();
    // Why the last settle could not bring the desktop in step (the manager did not answer), once; else "".
    static std::string desktopFault();

    QWidget* widgetOf(const rt::Object& o);
    QWidget* topWidgetOf(const rt::Window& w);

    // "" when a user's pointer can reach point `at` of `w` (shown, enabled, not covered, its window not
    // blocked by a response window); else what stops it.
    std::string reach(QWidget* w, QPoint at);

    // The pointer. Each returns "" or what stopped it (see reach). Buttons: Qt::LeftButton / RightButton.
    std::string press(QWidget* w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m = {});
    // Releases the button held since press() at a point of `w` (the pressed widget keeps the pointer).
    std::string release(QWidget* w, QPoint at);
    std::string click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
    std::string doubleClick(QWidget* w, QPoint at, Qt::KeyboardModifiers m = {});
    // The wheel turned `notches` notches towards the user (negative: away) over point `at` of `w`.
    std::string wheel(QWidget* w, QPoint at, int notches);
    // The pointer moved to a point of `w` in `steps` even steps from where it is, the button held since
    // press() still held (the pressed widget keeps the pointer, as for the release).
    std::string move(QWidget* w, QPoint at, int steps = 1);
    bool buttonHeld() const { return held_ != Qt::NoButton; }
    // A response window opened while a button is held (by a press or a double-click): the user has let go
    // before using it, so the release is delivered first.
    void releaseHeld();

    // Whether the screen shows area `r` of `w` as `w` paints it now (a widget whose state changed without a
    // repaint shows its old picture), within the moment a user takes to look: events are run for up to
    // `withinMs` (a grid compares what it holds with what it painted after every event the program is given,
    // and four times a second while shown).
    bool showsAsPainted(QWidget* w, QRect r, int withinMs = 400);

    // Why top-level `top` is not kept in front of `owner` by an X window manager, or "" when it is: the
    // manager keeps a window above the one it is transient for, and only a window of a dialog-like type is
    // marked transient at all (Qt's X platform writes WM_TRANSIENT_FOR for those types alone).
    static std::string inFrontOf(QWidget* top, QWidget* owner);

    // Why stock widget `w` (a button, field, drop-down or label) does not look as disabled as it is, or "" when
    // it does: the picture it paints holds no pixel of its enabled text colour, and a field shows no typing
    // ground. Widgets the program draws itself are not judged here.
    static std::string looksDisabled(QWidget* w);

    // The keyboard: a key to the focus window (its focused widget) and text typed at the caret.
    std::string key(int qtKey, Qt::KeyboardModifiers m = {}, const QString& text = {});
    std::string type(const QString& text);

    // "" when a top-level window `top` takes the user's input; else what stops it (a response window over it).
    std::string blocked(QWidget* top);

    // A window the user brings to the front (a click on its title bar: activates it, or its sheet), and the
    // window manager's close box. Each returns "" or what stopped it (not shown, behind a response window).
    std::string activate(const rt::Window& w);
    std::string closeBox(const rt::Window& w);

    // The desktop only: a click at a point of the screen (root coordinates), and the X window of a window's
    // top level (0 when it has none on the screen).
    std::string clickRoot(QPoint rootAt);
    // The desktop only: the left button pressed on the manager's title bar of `w` and held (the manager
    // takes it; the program is never given it), and let go again.
    std::string titleBarPress(const rt::Window& w);
    std::string titleBarRelease();
    static unsigned long xWindowOf(QWidget* w);
    // The program's top-level window whose frame is X window `frame`, for messages (its title), or "".
    static std::string nameOfFrame(unsigned long frame);
    // The QAction the renderer made for a menu item (nullptr when it is not on the screen); `reachable`
    // tells whether a user can choose it (it and the drop-downs above it enabled and shown), `bar` the
    // menu bar it hangs from.
    QAction* actionOf(const rt::Menu& item, const rt::Window* w, bool* reachable = nullptr, QWidget** bar = nullptr);

private:
    std::string send(QWidget* w, QPoint at, Qt::MouseButton b, int type, Qt::KeyboardModifiers m);
    // Through the X server: the point of `w` on the screen, and whether the screen shows `w`'s window there.
    std::string rootPoint(QWidget* w, QPoint at, QPoint& root, bool mustShow);
    // The point of the manager's title bar of top-level `top` a click goes to (root coordinates).
    std::string titleBarPoint(QWidget* top, QPoint& at);
    void xModifiers(Qt::KeyboardModifiers m, bool down);
    std::string xButton(QPoint root, Qt::MouseButton b, bool down, Qt::KeyboardModifiers m);
    std::string xKey(int qtKey, Qt::KeyboardModifiers m);

    std::unique_ptr<rt::qt::QtFrontEnd> front_;
    std::unique_ptr<ProgramHooks> hooks_;
    QPointer<QWidget> pressed_;  // the widget a held button went down on
    QPoint pressedAt_;
    Qt::MouseButton held_ = Qt::NoButton;
    Qt::KeyboardModifiers heldMods_;
    unsigned long stamp_ = 1000;  // event time, milliseconds: separate clicks are far apart
    Desktop* desk_ = nullptr;     // the runner's desktop, or none (offscreen)
    QPoint lastGlobal_;           // where the pointer is (global coordinates)
};

// Qt key for a key name of the runtime ("Enter", "Tab", "F4", "A", "Down"); 0 when none.
int qtKeyByName(const std::string& name);

}  // namespace scn
