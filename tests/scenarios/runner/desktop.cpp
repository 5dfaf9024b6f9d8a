#include "tests/scenarios/runner/desktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace scn {

namespace {

Desktop* g_current = nullptr;

Display* X(void* d) { return static_cast<Display*>(d); }

// The runner's environment without the library that gives a scenario another instant (faketime): the X
// server and the window manager keep the workstation's clock, as on a user's desktop.
std::vector<std::string> realClockEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        if (v.rfind("FAKETIME", 0) == 0) continue;
        if (v.rfind("LD_PRELOAD=", 0) == 0) {
            std::string kept, rest = v.substr(11);
            for (std::size_t at = 0; at <= rest.size();) {
                std::size_t end = rest.find_first_of(": ", at);
                if (end == std::string::npos) end = rest.size();
                const std::string lib = rest.substr(at, end - at);
                if (!lib.empty() && lib.find("faketime") == std::string::npos) kept += (kept.empty() ? "" : ":") + lib;
                at = end + 1;
            }
            if (kept.empty()) continue;
            v = "LD_PRELOAD=" + kept;
        }
        env.push_back(v);
    }
    return env;
}

// A child process that ends with the runner, however the runner ends.
int spawn(const std::vector<std::string>& argv, int keepFd = -1) {
    const std::vector<std::string> env = realClockEnvironment();
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    // Quiet: the scenario's output is the runner's.
    if (int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) ::close(fd);
    ::execvpe(args[0], args.data(), envp.data());
    ::_exit(127);
}

void stop(int& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) ::usleep(10000);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

using Clock = std::chrono::steady_clock;

// Sees the runner's marks arrive among the events Qt handles: X delivers a client's events in order, so once
// a mark sent after some input has been handled, so has everything that input caused before it.
class MarkWatch : public QAbstractNativeEventFilter {
public:
    unsigned long type = 0;  // the mark's atom
    long seen = 0;
    bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override {
        if (kind != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        auto* c = static_cast<xcb_client_message_event_t*>(message);
        if (c->type != type) return false;
        seen = std::max<long>(seen, c->data.data32[0]);
        return true;
    }
};
MarkWatch* g_marks = nullptr;

}  // namespace

Desktop* Desktop::current() { return g_current; }

std::unique_ptr<Desktop> Desktop::start(std::string& error) {
    std::unique_ptr<Desktop> d(new Desktop);
    // The X server picks a free display itself and writes its number to the pipe.
    int fds[2];
    if (::pipe(fds) != 0) return error = "cannot make a pipe", nullptr;
    d->xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                      "tcp", "-noreset", "+extension", "XTEST"},
                     fds[1]);
    ::close(fds[1]);
    std::string number;
    const auto until = Clock::now() + std::chrono::seconds(20);
    for (char c = 0; c != '\n' && Clock::now() < until;) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        if (::read(fds[0], &c, 1) != 1) break;
        if (c >= '0' && c <= '9') number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return error = "the X server (Xvfb) did not start", nullptr;
    const std::string display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    d->dpy_ = XOpenDisplay(display.c_str());
    if (!d->dpy_) return error = "cannot connect to the X server on " + display, nullptr;
    int ev, er, major, minor;
    if (!XTestQueryExtension(X(d->dpy_), &ev, &er, &major, &minor))
        return error = "the X server has no XTEST extension", nullptr;
    d->root_ = DefaultRootWindow(X(d->dpy_));
    d->width_ = DisplayWidth(X(d->dpy_), DefaultScreen(X(d->dpy_)));
    d->height_ = DisplayHeight(X(d->dpy_), DefaultScreen(X(d->dpy_)));

    d->wm_ = spawn({"openbox", "--config-file", MD_OPENBOX_RC, "--sm-disable"});
    // The manager is there once it names its check window on the root.
    const Atom check = XInternAtom(X(d->dpy_), "_NET_SUPPORTING_WM_CHECK", False);
    bool up = false;
    for (const auto wmUntil = Clock::now() + std::chrono::seconds(20); !up && Clock::now() < wmUntil;) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(X(d->dpy_), d->root_, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &after, &data) ==
                Success && data && n == 1)
            up = true;
        if (data) XFree(data);
        if (!up) ::usleep(20000);
    }
    if (!up) return error = "the window manager (openbox) did not start on " + display, nullptr;
    d->probe_ = XCreateSimpleWindow(X(d->dpy_), d->root_, -100, -100, 1, 1, 0, 0, 0);
    XSelectInput(X(d->dpy_), d->probe_, PropertyChangeMask);
    // The pointer starts where no window opens by itself.
    d->movePointer(QPoint(d->width_ - 1, d->height_ - 1));
    XSync(X(d->dpy_), False);
    g_current = d.get();
    return d;
}

Desktop::~Desktop() {
    if (g_current == this) g_current = nullptr;
    if (g_marks) {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(g_marks);
        delete g_marks;
        g_marks = nullptr;
    }
    if (dpy_) XCloseDisplay(X(dpy_));
    stop(wm_);
    stop(xvfb_);
}

QRect Desktop::screen() const { return QRect(0, 0, width_, height_); }

unsigned long Desktop::atom(const char* name) const { return XInternAtom(X(dpy_), name, False); }

void Desktop::movePointer(QPoint at) { XTestFakeMotionEvent(X(dpy_), -1, at.x(), at.y(), CurrentTime); }

void Desktop::button(int b, bool down) { XTestFakeButtonEvent(X(dpy_), b, down ? True : False, CurrentTime); }

void Desktop::flush() { XFlush(X(dpy_)); }

bool Desktop::key(unsigned long keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(X(dpy_), keysym);
    if (!code) return false;
    XTestFakeKeyEvent(X(dpy_), code, down ? True : False, CurrentTime);
    return true;
}

bool Desktop::keyOfChar(char c, unsigned long& keysym, bool& shift) {
    if (c < 0x20 || c > 0x7e) return false;
    keysym = static_cast<unsigned char>(c);  // Latin-1 keysyms are the characters' codes
    const KeyCode code = XKeysymToKeycode(X(dpy_), keysym);
    if (!code) return false;
    shift = XkbKeycodeToKeysym(X(dpy_), code, 0, 0) != keysym;
    return true;
}

int Desktop::remapSpare(void* dpy, char32_t c, int code) {
    Display* d = X(dpy);
    int low = 0, high = 0;
    XDisplayKeycodes(d, &low, &high);
    if (!code) {
        int per = 0;
        KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &per);
        if (!map) return 0;
        for (int k = high; k >= low && !code; --k) {
            const KeySym* syms = map + static_cast<std::ptrdiff_t>(k - low) * per;
            if (std::all_of(syms, syms + per, [](KeySym s) { return s == NoSymbol; })) code = k;
        }
        XFree(map);
        if (!code) return 0;
    }
    // Unicode keysyms: Latin-1 as is, the rest offset by 0x1000000.
    const KeySym sym = c == 0 ? NoSymbol : c < 0x100 ? KeySym(c) : KeySym(0x1000000 | c);
    KeySym both[2] = {sym, sym};
    XChangeKeyboardMapping(d, code, 2, both, 1);
    XSync(d, False);
    return code;
}

bool Desktop::keyByRemapPaced(char32_t c, int holdMs, const std::function<void()>& meanwhile) {
    Display* own = XOpenDisplay(DisplayString(X(dpy_)));
    if (!own) return false;
    std::atomic<int> state{0};  // 0 running, 1 done, -1 no spare key
    std::atomic<long> turns{0};  // the program's turns at its events since the tool began
    std::thread tool([&] {
        const int code = remapSpare(own, c);
        if (!code) {
            state = -1;
            return;
        }
        XTestFakeKeyEvent(own, static_cast<unsigned>(code), True, CurrentTime);
        XTestFakeKeyEvent(own, static_cast<unsigned>(code), False, CurrentTime);
        XSync(own, False);
        const long sent = turns;
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        // The hold is the tool's time and a few turns of the program at its events as well: a program that
        // deals with the key at once has done so by then however busy the machine (on a quiet one the time
        // alone decides, as for the tool).
        for (int waited = 0; turns - sent < 3 && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        remapSpare(own, 0, code);
        state = 1;
    });
    while (state == 0) {
        meanwhile();
        ++turns;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    tool.join();
    XCloseDisplay(own);
    return state == 1;
}

void Desktop::strikeCode(int code) {
    XTestFakeKeyEvent(X(dpy_), static_cast<unsigned>(code), True, CurrentTime);
    XTestFakeKeyEvent(X(dpy_), static_cast<unsigned>(code), False, CurrentTime);
    XFlush(X(dpy_));
}

bool Desktop::barrier(std::string& error) {
    // The window manager handles its events in order: once it has answered a request for the frame
    // extents of the probe window, it has handled the input sent before it, and its own requests (a
    // raise, a move, the focus) reached the X server before its answer.
    Display* d = X(dpy_);
    const Atom extents = atom("_NET_FRAME_EXTENTS");
    XDeleteProperty(d, probe_, extents);
    XSync(d, False);
    XEvent drop;
    while (XCheckWindowEvent(d, probe_, PropertyChangeMask, &drop)) {
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe_;
    e.xclient.message_type = atom("_NET_REQUEST_FRAME_EXTENTS");
    e.xclient.format = 32;
    // The manager now and then lets a request pass unanswered (seen while the program's first window is
    // managed, more often on a busy machine): one not answered within a second is asked again. Any answer
    // comes after the input sent before the first request.
    auto ask = Clock::now() - std::chrono::seconds(1);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
        if (Clock::now() - ask >= std::chrono::seconds(1)) {
            XSendEvent(d, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
            XFlush(d);
            ask = Clock::now();
        }
        while (XPending(d)) {
            XEvent got;
            XNextEvent(d, &got);
            if (got.type == PropertyNotify && got.xproperty.window == probe_ && got.xproperty.atom == extents &&
                got.xproperty.state == PropertyNewValue)
                return true;
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        ::poll(&p, 1, 50);
    }
    error = "the window manager did not answer within 10 seconds";
    return false;
}

std::string Desktop::sync() {
    XSync(X(dpy_), False);
    // The program's requests (a window shown, raised, its focus) reach the server and the manager too.
    QGuiApplication::sync();
    std::string error;
    if (!barrier(error)) return error;
    // Events the server sent the program before the manager's answer are read and delivered: a mark sent
    // to one of its windows now arrives after them.
    if (!g_marks && QCoreApplication::instance()) {
        g_marks = new MarkWatch;
        g_marks->type = atom("_MD_SCENARIO_MARK");
        QCoreApplication::instance()->installNativeEventFilter(g_marks);
    }
    Window to = 0;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) {
            to = static_cast<Window>(w->winId());
            break;
        }
    if (!g_marks || !to) {
        QGuiApplication::sync();
        return {};
    }
    const long mark = ++marks_;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = to;
    e.xclient.message_type = g_marks->type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = mark;
    XSendEvent(X(dpy_), to, False, NoEventMask, &e);
    XSync(X(dpy_), False);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (g_marks->seen < mark) {
        if (Clock::now() > until) return "the program did not read its X events within 10 seconds";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (g_marks->seen < mark) QGuiApplication::sync();
    }
    return {};
}

unsigned long Desktop::frameOf(unsigned long w) const {
    Display* d = X(dpy_);
    for (Window at = w;;) {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, at, &root, &parent, &children, &n)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return at;
        at = parent;
    }
}

std::vector<unsigned long> Desktop::stacking() const {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    std::vector<unsigned long> out;
    if (XQueryTree(X(dpy_), root_, &root, &parent, &children, &n)) {
        out.assign(children, children + n);
        if (children) XFree(children);
    }
    return out;
}

bool Desktop::viewable(unsigned long w) const {
    XWindowAttributes a;
    return XGetWindowAttributes(X(dpy_), w, &a) && a.map_state == IsViewable;
}

QRect Desktop::rectOf(unsigned long w) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(X(dpy_), w, &a)) return {};
    return QRect(toRoot(w, QPoint(0, 0)), QSize(a.width, a.height));
}

QPoint Desktop::toRoot(unsigned long w, QPoint at) const {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(X(dpy_), w, root_, at.x(), at.y(), &x, &y, &child);
    return QPoint(x, y);
}

unsigned long Desktop::topAt(QPoint at) const {
    // Front to back: the first viewable child of the root holding the point.
    const std::vector<unsigned long> all = stacking();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(X(dpy_), *it, &a) || a.map_state != IsViewable || a.c_class == InputOnly) continue;
        const QRect r(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
        if (r.contains(at)) return *it;
    }
    return 0;
}

std::vector<long> Desktop::frameExtents(unsigned long client) const {
    std::vector<long> out(4, 0);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(X(dpy_), client, atom("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type, &format, &n,
                           &after, &data) == Success &&
        data && n == 4)
        for (int i = 0; i < 4; ++i) out[i] = reinterpret_cast<long*>(data)[i];
    if (data) XFree(data);
    return out;
}

std::vector<std::string> Desktop::atomList(unsigned long w, const char* property) const {
    std::vector<std::string> out;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(X(dpy_), w, atom(property), 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) ==
            Success &&
        data)
        for (unsigned long i = 0; i < n; ++i)
            if (char* name = XGetAtomName(X(dpy_), reinterpret_cast<Atom*>(data)[i])) {
                out.emplace_back(name);
                XFree(name);
            }
    if (data) XFree(data);
    return out;
}

QSize Desktop::leastSize(unsigned long client) const {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(X(dpy_), client, &hints, &supplied) || !(hints.flags & PMinSize)) return {0, 0};
    return {hints.min_width, hints.min_height};
}

long Desktop::wmState(unsigned long w) const {
    long state = 0;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    const Atom wmState = atom("WM_STATE");
    if (XGetWindowProperty(X(dpy_), w, wmState, 0, 2, False, wmState, &type, &format, &n, &after, &data) == Success &&
        data && n >= 1)
        state = reinterpret_cast<long*>(data)[0];
    if (data) XFree(data);
    return state;
}

namespace {
void clientMessage(Display* d, Window root, Window w, Atom type, long a0, long a1 = 0, long a2 = 0, long a3 = 0,
                   long a4 = 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = a0;
    e.xclient.data.l[1] = a1;
    e.xclient.data.l[2] = a2;
    e.xclient.data.l[3] = a3;
    e.xclient.data.l[4] = a4;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
}
constexpr long kFromPager = 2;  // the request comes from a task bar or pager, which the manager obeys
}  // namespace

void Desktop::requestState(unsigned long client, bool add, const char* atom1, const char* atom2) {
    clientMessage(X(dpy_), root_, client, atom("_NET_WM_STATE"), add ? 1 : 0, static_cast<long>(atom(atom1)),
                  atom2 ? static_cast<long>(atom(atom2)) : 0, kFromPager);
}

void Desktop::requestIconify(unsigned long client) {
    clientMessage(X(dpy_), root_, client, atom("WM_CHANGE_STATE"), IconicState);
}

void Desktop::requestActivate(unsigned long client) {
    clientMessage(X(dpy_), root_, client, atom("_NET_ACTIVE_WINDOW"), kFromPager, CurrentTime, 0);
}

void Desktop::requestMoveResize(unsigned long client, int x, int y, int width, int height) {
    // Static gravity: the position is the client area's own, not its frame's.
    long flags = StaticGravity | (kFromPager << 12);
    if (x >= 0) flags |= 1 << 8;
    if (y >= 0) flags |= 1 << 9;
    if (width >= 0) flags |= 1 << 10;
    if (height >= 0) flags |= 1 << 11;
    clientMessage(X(dpy_), root_, client, atom("_NET_MOVERESIZE_WINDOW"), flags, x, y, width, height);
}

QImage Desktop::grab(QRect area) const {
    area = area.intersected(screen());
    if (area.isEmpty()) return {};
    XImage* img = XGetImage(X(dpy_), root_, area.x(), area.y(), area.width(), area.height(), AllPlanes, ZPixmap);
    if (!img) return {};
    QImage out(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            out.setPixel(x, y, 0xff000000u | static_cast<unsigned>(p & 0xffffff));
        }
    XDestroyImage(img);
    return out;
}

}  // namespace scn
