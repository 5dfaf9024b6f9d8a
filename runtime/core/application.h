// The application: open windows, the Message and Error objects, the posted-event queue, window timers,
// modal loops, key state, Halt, and the seams to the renderer and the UI driver.
//
// The event loop is an abstraction: HeadlessLoop (here) drives tests with a fake clock; the Qt front end
// installs its own EventLoop and calls processPosted()/fireDueTimers() from its event loop.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/object.h"
#include "runtime/core/renderer.h"
#include "runtime/core/uidriver.h"
#include "runtime/core/window.h"

namespace rt {

// The Message object: parameters of OpenWithParm and the answer of CloseWithReturn.
struct Message {
    std::string stringParm;
    double doubleParm = 0;
    std::any powerObjectParm;  // empty = null; an object is kept as Ref<Object>
    long returnValue = 0;
    long wordParm = 0;
    long longParm = 0;
    bool processed = false;

    void clear() { *this = Message{}; }
    bool hasObject() const { return object() != nullptr; }
    // The object in PowerObjectParm, nullptr when it holds none or the object is gone.
    Object* object() const;
    template <class T>
    T* objectAs() const { return dynamic_cast<T*>(object()); }
    // A non-object value in PowerObjectParm (a structure), nullptr when it holds another type.
    template <class T>
    const T* valueAs() const { return std::any_cast<T>(&powerObjectParm); }
    void set(const Parm& p);
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs until the response window `w` is closed (or the application halts).
    virtual void runModal(Window& w) = 0;
    // Something was posted: make sure processPosted() runs soon.
    virtual void wake() {}
    // A window timer was started, changed or stopped: nextTimerDue() may have moved.
    virtual void timersChanged() {}
};

// Headless: runs posted events, then asks the UI driver to act on the waiting window; a window that nothing
// answers is reported as a failure by the driver and closed plainly, so a test never hangs.
class HeadlessLoop : public EventLoop {
public:
    void runModal(Window& w) override;
};

class Application : public Object {
public:
    Application();   // becomes the current application (the previous one comes back at destruction)
    ~Application() override;
    static Application& current();

    Message& message() { return message_; }
    ErrorObject& error() { return error_; }

    Renderer* renderer() const { return renderer_; }
    void setRenderer(Renderer* r) { renderer_ = r; }
    UiDriver* driver() const { return driver_; }
    void setDriver(UiDriver* d) { driver_ = d; }
    EventLoop& loop() { return *loop_; }
    void setLoop(EventLoop* l);  // nullptr: the headless loop

    // ---- windows ----
    // Opens a window of class `cls` (an open one of that class is activated and returned). parent: the
    // opener (default: the active window). A response window returns after it has closed.
    Ref<Window> open(std::string_view cls, const Parm& parm = {}, Window* parent = nullptr);
    // Opens a new window of class `cls` even while one of that class is open: a window the caller holds in
    // a variable of its own, not the class's one.
    Ref<Window> openInstance(std::string_view cls, const Parm& parm = {}, Window* parent = nullptr);
    // Asked by Open and OpenSheet before a window of class `cls` opens or an open one comes forward: false
    // refuses (the guard has told the user why) and nothing opens. Without one every class opens.
    using OpenGuard = std::function<bool(std::string_view cls)>;
    void setOpenGuard(OpenGuard guard) { openGuard_ = std::move(guard); }
    Ref<Window> openSheet(std::string_view cls, Window& frame, const Parm& parm = {}, int position = 0,
                          ArrangeOpen arrange = ArrangeOpen::Original);
    // Opens an already created window object (a window of a C++ type no one registered).
    Ref<Window> openObject(std::shared_ptr<Window> w, const Parm& parm = {}, Window* parent = nullptr,
                           Window* frame = nullptr);
    // Close: "closequery" (1 refuses: returns -1), "close", then the window and its controls are gone.
    int close(Window& w);
    int closeWithReturn(Window& w, const Parm& answer);

    const std::vector<std::shared_ptr<Window>>& openWindows() const { return windows_; }
    // The open window of class `cls` (global window variable), nullptr when none is open.
    Window* findWindow(std::string_view cls) const;
    Window* findWindowByTitle(std::string_view title) const;
    Window* activeWindow() const;
    void setActiveWindow(Window* w);
    // True once a window has been opened and none is left, or after Halt.
    bool ended() const { return halted_ || (everOpened_ && windows_.empty()); }

    // ---- posted events ----
    void post(Object& target, std::string_view event, EventArgs args);
    // Runs the queued events in order (including those they post) until the queue is empty.
    void processPosted();
    std::size_t postedCount() const { return posted_.size(); }
    // Yield(): runs what is queued (posted events, due timers) and returns.
    void yield();

    // ---- timers (seconds) ----
    double now() const;
    // A real clock for the front end (monotonic seconds); without one the clock is fake and only
    // advanceTime() moves it.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Moves the fake clock by `seconds`, delivering every "timer" event that falls due, in time order.
    void advanceTime(double seconds);
    // Delivers the timers that are due now (front end: from its own timer). Each due window once.
    void fireDueTimers();
    std::optional<double> nextTimerDue() const;
    void setTimer(Window& w, double seconds);
    double timerInterval(const Window& w) const;

    // ---- keys ----
    bool keyDown(int key) const;
    void setKeyDown(int key, bool down);

    // ---- mouse capture ----
    // SetCapture / ReleaseCapture of a control that follows the mouse itself: the holder (nullptr when none
    // or gone). As the pointer leaves it, the front end goes on reporting moves outside to the holder.
    Control* mouseCapture() const;
    void setMouseCapture(Control* c);

    // ---- Halt ----
    // Halt / HALT CLOSE: every window goes without closequery or close events ("close" of the application
    // with closeEvent), then HaltSignal unwinds the running scripts.
    [[noreturn]] void halt(bool closeEvent = false);
    bool halted() const { return halted_; }

    // ---- environment ----
    Pointer pointer() const { return pointer_; }
    Pointer setPointer(Pointer p);  // returns the previous one
    int screenWidth = 1280;         // pixels
    int screenHeight = 800;
    double unitsPerPixelX = 32.0 / 7.0;
    double unitsPerPixelY = 4.0;

    // ---- dispatch bookkeeping (used by Object::triggerEvent and the user actions) ----
    int dispatchDepth() const { return depth_; }
    void enterDispatch() { ++depth_; }
    void leaveDispatch();  // at depth 0: frees closed objects and runs posted events
    // Objects removed while their scripts may still run; freed when no event is running.
    void keepUntilIdle(std::shared_ptr<Object> o);
    // The target/event of the innermost running event (for run-time error reports).
    Object* currentTarget() const { return current_.empty() ? nullptr : current_.back().first; }
    std::string currentEvent() const { return current_.empty() ? std::string() : current_.back().second; }
    void pushCurrent(Object* o, std::string ev) { current_.emplace_back(o, std::move(ev)); }
    void popCurrent() { current_.pop_back(); }

    // Runs a user action or a front-end callback as an outermost entry: catches HaltSignal and ScriptStop,
    // then runs posted events. Returns false when the application halted.
    bool deliver(const std::function<void()>& f);

private:
    friend class HeadlessLoop;
    void finishClose(Window& w);
    void removeWindow(Window& w);
    // The application's own reference to an open (or just closed, not yet freed) window; nullptr for others.
    std::shared_ptr<Window> owner(Window& w) const;

    Message message_;
    ErrorObject error_;
    Renderer* renderer_ = nullptr;
    UiDriver* driver_ = nullptr;
    EventLoop* loop_ = nullptr;
    HeadlessLoop headless_;
    std::vector<std::shared_ptr<Window>> windows_;
    OpenGuard openGuard_;
    Ref<Window> active_;
    bool everOpened_ = false;
    bool halted_ = false;

    struct Posted {
        Ref<Object> target;
        std::string event;
        EventArgs args;
    };
    std::deque<Posted> posted_;
    bool draining_ = false;

    struct Timer {
        Ref<Window> window;
        double interval = 0;
        double due = 0;
    };
    std::vector<Timer> timers_;
    std::function<double()> clock_;
    double fakeNow_ = 0;

    std::vector<int> keysDown_;
    Ref<Object> capture_;
    Pointer pointer_ = Pointer::Arrow;
    int depth_ = 0;
    std::vector<std::shared_ptr<Object>> graveyard_;
    std::vector<std::pair<Object*, std::string>> current_;
    Application* previous_ = nullptr;
};

// The current application.
Application& app();
inline Message& message() { return app().message(); }

}  // namespace rt
