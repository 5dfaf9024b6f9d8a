/*
 * Runs the life of windows and the events that reach them. Opening registers the window, puts the
 * parameters in the shared message, raises the constructor events and then "open", and for a
 * response window waits in the event loop until it is gone. Closing asks, notifies, destroys and
 * brings another window forward. A depth counter tracks nested events: back at the outermost
 * level, posted events run and closed windows, parked in a graveyard until then, are freed.
 * Scripts may close windows or halt during an event, so validity is tested again after triggering
 * one.
 */
#include "runtime/core/application.h"

#include <algorithm>
#include <cstdio>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"

namespace rt {

namespace {
Application* g_current = nullptr;

// Raises the event on a control before its children. It walks a copy of the list, so a script that
// adds or removes controls does not disturb the loop, and the copy keeps removed ones alive until
// it ends.
void raiseConstructors(GraphicObject& g) {
    for (const auto& c : std::vector<std::shared_ptr<Control>>(g.controls())) {
        if (!c->isValid()) continue;
        c->triggerEvent("constructor");
        raiseConstructors(*c);
    }
}
}  // namespace

// ---- Message ----

Object* Message::object() const {
    // The parameter may hold an object as a Ref or as a shared_ptr; either way an object that is
    // no longer valid comes back as null.
    if (auto* r = std::any_cast<Ref<Object>>(&powerObjectParm)) return r->get();
    if (auto* s = std::any_cast<std::shared_ptr<Object>>(&powerObjectParm))
        return *s && (*s)->isValid() ? s->get() : nullptr;
    return nullptr;
}

// The three parameter fields are emptied first, so after a call at most one of them carries a
// value and nothing from an earlier open or close shows through.
void Message::set(const Parm& p) {
    stringParm.clear();
    doubleParm = 0;
    powerObjectParm.reset();
    switch (p.kind()) {
        case Parm::String: stringParm = p.string(); break;
        case Parm::Number: doubleParm = p.number(); break;
        case Parm::Any: powerObjectParm = p.value(); break;
        case Parm::None: break;
    }
}

// ---- headless loop ----

void HeadlessLoop::runModal(Window& w) {
    Application& a = app();
    Ref<Window> ref(&w);
    while (ref.isValid() && !a.halted()) {
        a.processPosted();
        if (!ref.isValid() || a.halted()) break;
        bool acted = a.driver() && a.driver()->modalIdle(w);
        if (!ref.isValid()) break;
        // Without a driver, or with one that did nothing, the loop could wait forever. If
        // closequery refuses the close, finishClose removes the window without asking again.
        if (!acted) {
            // Nothing answers it: close it plainly so the test goes on (the driver reported the failure).
            if (a.close(w) != 1 && ref.isValid()) a.finishClose(w);
            break;
        }
    }
}

// ---- application ----

Application::Application() {
    declareClass("application");
    setName("application");
    // Applications nest: the destructor hands the current place back to the one remembered here.
    previous_ = g_current;
    g_current = this;
    loop_ = &headless_;
}

Application::~Application() {
    // Tearing down is not a script's business: no events run from here on.
    halted_ = true;
    for (auto& w : windows_) w->destroy();
    windows_.clear();
    graveyard_.clear();
    if (g_current == this) g_current = previous_;
}

Application& Application::current() {
    if (!g_current) {
        // Built on first use when no application exists. Its constructor makes it the current one,
        // so later calls take the last return.
        static Application fallback;
        return fallback;
    }
    return *g_current;
}

Application& app() { return Application::current(); }

void Application::setLoop(EventLoop* l) { loop_ = l ? l : &headless_; }

Ref<Window> Application::open(std::string_view cls, const Parm& parm, Window* parent) {
    if (halted_) return {};
    if (openGuard_ && !openGuard_(cls)) return {};
    // An open window of the class only gets the new parameters and comes forward: its "open" event
    // does not run again, and parent is ignored.
    if (Window* existing = findWindow(cls)) {
        message_.set(parm);
        existing->activate();
        return Ref<Window>(existing);
    }
    return openInstance(cls, parm, parent);
}

Ref<Window> Application::openInstance(std::string_view cls, const Parm& parm, Window* parent) {
    if (halted_) return {};
    if (openGuard_ && !openGuard_(cls)) return {};
    auto o = createObject(cls);
    auto w = std::dynamic_pointer_cast<Window>(o);
    if (!w) runtimeError(kErrBadCall, "Not a window class: " + std::string(cls));
    return openObject(std::move(w), parm, parent, nullptr);
}

Ref<Window> Application::openSheet(std::string_view cls, Window& frame, const Parm& parm, int position,
                                   ArrangeOpen arrange) {
    if (halted_) return {};
    if (!frame.isValid() || !frame.isFrame()) return {};
    if (openGuard_ && !openGuard_(cls)) return {};
    // The search covers all open windows, so a window of this class that is not a sheet of this
    // frame is brought forward as well.
    if (Window* existing = findWindow(cls)) {
        message_.set(parm);
        existing->activate();
        return Ref<Window>(existing);
    }
    auto o = createObject(cls);
    auto w = std::dynamic_pointer_cast<Window>(o);
    if (!w) runtimeError(kErrBadCall, "Not a window class: " + std::string(cls));
    w->arrange_ = arrange;
    frame.sheetListPosition_ = std::max(0, position);
    return openObject(std::move(w), parm, nullptr, &frame);
}

// Returns an empty Ref when nothing was opened. A Ref that is no longer valid means the window has
// already closed, which is the normal result for a response window.
Ref<Window> Application::openObject(std::shared_ptr<Window> w, const Parm& parm, Window* parent, Window* frame) {
    if (halted_ || !w) return {};
    if (w->name().empty()) w->setName(w->className());
    // Taken before the window joins windows_, since activeWindow may fall back to the newest entry
    // and would then name the window as its own opener.
    Window* opener = parent && parent->isValid() ? parent : activeWindow();
    w->opener_ = Ref<Window>(opener);
    if (frame) {
        w->frame_ = Ref<Window>(frame);
        frame->sheets_.push_back(Ref<Window>(w.get()));
        frame->activeSheet_ = Ref<Window>(w.get());
    }
    if (w->isFrame() && !w->mdiClient_ && !w->control("mdi_1")) w->mdiClient_ = w->add<MdiClient>("mdi_1");
    windows_.push_back(w);
    everOpened_ = true;
    // Set just before the events, so that the constructor and open scripts read these parameters.
    message_.set(parm);
    // The parameter w shares ownership for the whole call, so raw can still be asked isValid after
    // a script has closed the window.
    Window* raw = w.get();
    if (driver_) driver_->windowOpened(*raw);
    if (renderer_) renderer_->windowCreated(*raw);
    raiseConstructors(*raw);
    if (raw->isValid()) raw->triggerEvent("open");
    if (halted_) {
        // Scripts are still running further out and must be unwound; at depth 0 there are none,
        // and an empty Ref is enough.
        if (depth_ > 0) throw HaltSignal{};
        return {};
    }
    if (!raw->isValid()) return Ref<Window>(raw);  // closed during its own open
    raw->open_ = true;
    if (renderer_) renderer_->windowShown(*raw);
    // The keyboard starts on the first stop of the tab order, as Tab brings it there: a field shows its text
    // selected, so what is typed at once replaces it.
    if (!raw->focusedControl()) raw->focusNext();
    if (raw->isValid()) setActiveWindow(raw);
    if (raw->isValid() && raw->isResponse()) {
        // Blocks here until the window has closed, so the caller's next statement can read the
        // answer from the message.
        loop().runModal(*raw);
        if (halted_ && depth_ > 0) throw HaltSignal{};
    }
    return Ref<Window>(raw);
}

// Returns 1 once the window is gone and -1 when it stays: refused, already invalid, or already
// closing. The closing_ flag makes a close called from the window's own closequery or close script
// return -1 instead of recursing.
int Application::close(Window& w) {
    if (!w.isValid()) return -1;
    if (w.closing_) return -1;
    // Any event raised below (the next window's activation, a sheet's close) can end the outermost dispatch
    // and free the closed windows: this close owns the window until it has returned.
    const std::shared_ptr<Window> keep = owner(w);
    w.closing_ = true;
    // Declared after keep and therefore destroyed before it, so the flag is cleared while the
    // window's memory still exists.
    struct Reset {
        Window& w;
        ~Reset() { w.closing_ = false; }
    } reset{w};
    // A frame asks its sheets and then itself; only when none refuses does anything close, so an answer
    // that keeps the frame open keeps its sheets too.
    std::vector<Ref<Window>> sheets;
    // Held as Refs because a script of one sheet may close another.
    for (Window* s : w.sheets()) sheets.emplace_back(s);
    for (auto& s : sheets) {
        if (!s.isValid() || s->closing_) continue;
        s->closing_ = true;
        EventResult sq = s->triggerEvent("closequery");
        // Cleared after the question, because a later refusal leaves this sheet open and it must
        // remain closable.
        if (s.isValid()) s->closing_ = false;
        if (!w.isValid()) return 1;
        // Only a handled event that returns exactly 1 refuses; any other result lets the close go
        // on.
        if (s.isValid() && sq.handled && sq.value == 1) return -1;
    }
    EventResult q = w.triggerEvent("closequery");
    if (!w.isValid()) return 1;
    if (q.handled && q.value == 1) return -1;
    for (auto& s : sheets) {
        if (!s.isValid() || s->closing_) continue;
        s->closing_ = true;
        s->triggerEvent("close");
        if (s.isValid()) finishClose(*s);
        if (!w.isValid()) return 1;
    }
    w.triggerEvent("close");
    if (w.isValid()) finishClose(w);
    return 1;
}

int Application::closeWithReturn(Window& w, const Parm& answer) {
    int r = close(w);
    // finishClose empties the message, so the answer has to be stored after close returns. The
    // activate script of the window that comes forward runs before that and does not see it.
    if (r == 1) message_.set(answer);
    return r;
}

// Removes the window without asking or raising its close event. The order matters: the frame is
// read before destroy, and destroy comes before the sheet list and active_ are checked, because
// those checks look for Refs that have become invalid.
void Application::finishClose(Window& w) {
    if (!w.isValid()) return;
    Window* f = w.frame_.get();
    setTimer(w, 0);
    if (renderer_) renderer_->windowClosed(w);
    // A window closed without an answer leaves none behind: the opener reads empty parameters.
    message_.set(Parm{});
    w.destroy();
    removeWindow(w);
    if (f) {
        auto& v = f->sheets_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<Window>& r) { return !r.isValid(); }), v.end());
        if (!f->activeSheet_.isValid()) f->activeSheet_ = Ref<Window>(f->activeSheet());
    }
    if (windows_.empty()) {
        active_.reset();
        if (renderer_) renderer_->quit();
    } else if (!active_.isValid()) {
        // The window that comes back to the front is activated again (the opener, or the last one).
        Window* next = w.opener_.get();
        if (!next || !next->isOpen()) next = windows_.back().get();
        // A frame passes the activation on to its active sheet, if it has one.
        if (Window* fs = next->activeSheet(); fs && next->isFrame()) next = fs;
        setActiveWindow(next);
    }
}

std::shared_ptr<Window> Application::owner(Window& w) const {
    for (const auto& p : windows_)
        if (p.get() == &w) return p;
    // A closed window may still be in use by a running script. The cast relies on the address
    // match: the entry is the very Window passed in.
    for (const auto& o : graveyard_)
        if (o.get() == &w) return std::static_pointer_cast<Window>(o);
    return nullptr;
}

void Application::removeWindow(Window& w) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& p) { return p.get() == &w; });
    if (it == windows_.end()) return;
    // Moved rather than freed, as the window's own script may be what closed it; leaveDispatch
    // drops it later.
    graveyard_.push_back(*it);
    windows_.erase(it);
}

Window* Application::findWindow(std::string_view cls) const {
    // Searches from the newest window back, so with several instances of a class the last one
    // opened is found.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->isValid() && sameName((*it)->className(), cls)) return it->get();
    return nullptr;
}

Window* Application::findWindowByTitle(std::string_view title) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->isValid() && (*it)->title() == title) return it->get();
    return nullptr;
}

Window* Application::activeWindow() const {
    if (Window* w = active_.get()) return w;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->isValid()) return it->get();
    return nullptr;
}

void Application::setActiveWindow(Window* w) {
    if (!w || !w->isValid()) return;
    Window* old = active_.get();
    if (old == w) return;
    // Switched before the events, so scripts already see the new active window. The deactivate
    // script may close w or activate another window, hence the second check before "activate".
    active_ = Ref<Window>(w);
    if (Window* f = w->frame_.get()) f->activeSheet_ = Ref<Window>(w);
    if (renderer_) renderer_->windowActivated(*w);
    if (old && old->isOpen()) old->triggerEvent("deactivate");
    if (w->isValid() && w->isOpen() && active_.get() == w) w->triggerEvent("activate");
}

// ---- posted events ----

void Application::post(Object& target, std::string_view event, EventArgs args) {
    if (halted_) return;
    // Only a Ref to the target is queued: if the object is gone when its turn comes, the event is
    // dropped.
    posted_.push_back(Posted{Ref<Object>(&target), std::string(event), std::move(args)});
    if (loop_) loop_->wake();
}

void Application::processPosted() {
    while (!posted_.empty() && !halted_) {
        // Taken off the queue before it runs, so a nested call goes on with the next event and
        // none runs twice. Events posted meanwhile join the end and run in this same loop.
        Posted p = std::move(posted_.front());
        posted_.pop_front();
        if (Object* o = p.target.get()) o->triggerEvent(p.event, std::move(p.args));
    }
}

void Application::yield() {
    processPosted();
    fireDueTimers();
}

void Application::leaveDispatch() {
    if (--depth_ > 0) return;
    depth_ = 0;
    processPosted();
    // Clearing at a greater depth could free a window whose script is still on the stack.
    if (depth_ == 0) graveyard_.clear();
}

void Application::keepUntilIdle(std::shared_ptr<Object> o) { graveyard_.push_back(std::move(o)); }

// HaltSignal and ScriptStop end the action quietly, while other standard exceptions are reported.
// leaveDispatch runs in each case to balance the depth, in a try of its own because the posted
// events it runs can halt too.
bool Application::deliver(const std::function<void()>& f) {
    if (halted_) return false;
    enterDispatch();
    try {
        f();
    } catch (const HaltSignal&) {
    } catch (const ScriptStop&) {
    } catch (const std::exception& e) {
        reportRuntimeError(kErrInternal, e.what());
    }
    try {
        leaveDispatch();
    } catch (const HaltSignal&) {
    }
    if (renderer_ && !halted_) renderer_->delivered();
    return !halted_;
}

// ---- timers ----

double Application::now() const { return clock_ ? clock_() : fakeNow_; }

// A window has at most one timer: the old one goes first, along with those of dead windows. Zero
// or less just stops it; otherwise the first event comes one full interval from now.
void Application::setTimer(Window& w, double seconds) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return !t.window.isValid() || t.window.get() == &w; }),
                  timers_.end());
    if (seconds > 0 && w.isValid()) timers_.push_back(Timer{Ref<Window>(&w), seconds, now() + seconds});
    if (loop_) loop_->timersChanged();
}

double Application::timerInterval(const Window& w) const {
    for (const auto& t : timers_)
        if (t.window.get() == &w) return t.interval;
    return 0;
}

std::optional<double> Application::nextTimerDue() const {
    std::optional<double> best;
    for (const auto& t : timers_)
        if (t.window.isValid() && (!best || t.due < *best)) best = t.due;
    return best;
}

// From 0, with a 2 second timer, advancing by 5 fires at 2 and at 4 and then leaves the clock at
// 5. A negative step counts as 0.
void Application::advanceTime(double seconds) {
    const double target = fakeNow_ + (seconds > 0 ? seconds : 0);
    constexpr double eps = 1e-9;
    while (!halted_) {
        int best = -1;
        for (std::size_t i = 0; i < timers_.size(); ++i)
            if (timers_[i].window.isValid() && timers_[i].due <= target + eps &&
                (best < 0 || timers_[i].due < timers_[static_cast<std::size_t>(best)].due))
                best = static_cast<int>(i);
        if (best < 0) break;
        Timer& t = timers_[static_cast<std::size_t>(best)];
        fakeNow_ = std::max(fakeNow_, t.due);
        // The next due time is set, and the Ref copied, before the event: its script may start or
        // stop timers, after which t can no longer be used.
        t.due += t.interval;
        Ref<Window> w = t.window;
        if (Window* win = w.get()) {
            // Inside a running script the event is triggered directly, so a halt in it reaches
            // that script instead of being caught by deliver.
            if (depth_ == 0) {
                deliver([&] { win->triggerEvent("timer"); });
            } else {
                win->triggerEvent("timer");
            }
        }
    }
    fakeNow_ = std::max(fakeNow_, target);
}

void Application::fireDueTimers() {
    const double n = now();
    // Due windows are collected first because their scripts may change timers_.
    std::vector<Ref<Window>> due;
    for (auto& t : timers_)
        if (t.window.isValid() && t.due <= n + 1e-9) {
            // Missed beats are dropped, not made up. With interval 1 and due 10, firing at 10.2
            // gives 11, but firing at 15 gives 15.5 instead of a row of overdue events.
            t.due = std::max(t.due + t.interval, n + t.interval * 0.5);
            due.push_back(t.window);
        }
    for (auto& w : due) {
        if (Window* win = w.get()) {
            if (depth_ == 0) {
                deliver([&] { win->triggerEvent("timer"); });
            } else {
                win->triggerEvent("timer");
            }
        }
    }
}

// ---- keys, pointer ----

bool Application::keyDown(int key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Application::setKeyDown(int key, bool down) {
    auto it = std::find(keysDown_.begin(), keysDown_.end(), key);
    // A key is listed once however often its press repeats, so one release removes it.
    if (down && it == keysDown_.end()) keysDown_.push_back(key);
    if (!down && it != keysDown_.end()) keysDown_.erase(it);
}

Control* Application::mouseCapture() const { return dynamic_cast<Control*>(capture_.get()); }

void Application::setMouseCapture(Control* c) { capture_ = Ref<Object>(c); }

Pointer Application::setPointer(Pointer p) {
    Pointer old = pointer_;
    pointer_ = p;
    if (renderer_ && old != p) renderer_->pointerChanged(p);
    return old;
}

// ---- halt ----

void Application::halt(bool closeEvent) {
    // The teardown runs once, but the signal at the end is thrown on every call, so a halt never
    // returns to its caller.
    if (!halted_) {
        halted_ = true;
        if (closeEvent) {
            // The application's close script runs as usual; a halt inside it ends it.
            try {
                // Lifted for the close script, since opening, posting and delivering do nothing
                // while halted_ is set.
                halted_ = false;
                triggerEvent("close");
            } catch (const HaltSignal&) {
            }
            halted_ = true;
        }
        // Comes after the close script, so events it posted and timers it started are discarded
        // too.
        posted_.clear();
        timers_.clear();
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            if (renderer_) renderer_->windowClosed(**it);
            (*it)->destroy();
            // Kept alive because scripts of these windows may still be on the stack while the
            // signal unwinds them.
            graveyard_.push_back(*it);
        }
        windows_.clear();
        if (renderer_) renderer_->quit();
    }
    throw HaltSignal{};
}

}  // namespace rt
