// The scenario runner's desktop (md-scenario --desktop): an X server (Xvfb) and a window manager (openbox with
// the runner's own configuration, runner/openbox.xml) of the runner's own, started before the program's Qt
// connects and ended after it. The user's pointer and keys go in through the X server (XTest), so the window
// manager sees them first, as on a user's desktop; what the X server holds (stacking, geometry, the manager's
// state of a window, the pixels on the screen) is read here.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scn {

class Desktop {
public:
    // Starts the X server on a free display and the window manager on it, and points DISPLAY there.
    // nullptr with `error` set when either cannot start.
    static std::unique_ptr<Desktop> start(std::string& error);
    // The desktop the runner started, or nullptr (offscreen).
    static Desktop* current();
    ~Desktop();

    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    QRect screen() const;

    // Input through the X server. Each returns at once; sync() waits until it has all arrived.
    void movePointer(QPoint rootAt);
    void button(int xButton, bool down);
    // A key by X keysym; false when the keyboard has no key for it.
    bool key(unsigned long keysym, bool down);
    // The keysym and whether Shift gives it, for a printable ASCII character.
    bool keyOfChar(char c, unsigned long& keysym, bool& shift);
    // A character the keyboard has no key for (Chinese), typed as desktop typing tools do: a spare key is
    // given the character for a moment, struck, and given back its empty mapping once `dealt` (the runner's
    // wait) has run, so a key the program reads late reads another character. False: no spare key.
    template <class Dealt> bool keyByRemap(char32_t c, Dealt dealt) {
        const int code = remapSpare(dpy_, c);
        if (!code) return false;
        strikeCode(code);
        dealt();
        remapSpare(dpy_, 0, code);
        return true;
    }
    // The same at a typing tool's own pace, from a connection of its own: the key is given back its empty
    // mapping `holdMs` after the stroke whether or not the program has read it (`meanwhile` runs the program
    // until then). False: no spare key or no connection.
    bool keyByRemapPaced(char32_t c, int holdMs, const std::function<void()>& meanwhile);

    // Waits until every request and input so far has been handled: the X server has it, the window manager
    // has acted on it (it answered a request sent after it) and the program's Qt has read the events that
    // came of it. "" or why not (bounded waits).
    std::string sync();
    // Sends the input so far to the X server without waiting for anyone to deal with it.
    void flush();

    // Windows (X ids). The manager's frame of a client window: the child of the root holding it.
    unsigned long frameOf(unsigned long window) const;
    // The children of the root, back to front, as the X server stacks them.
    std::vector<unsigned long> stacking() const;
    bool viewable(unsigned long window) const;
    // A window's area on the screen (root coordinates); empty when it is gone.
    QRect rectOf(unsigned long window) const;
    // A point of a window in root coordinates.
    QPoint toRoot(unsigned long window, QPoint at) const;
    // The root's child shown at a point of the screen (a frame, a pop-up), 0 for the bare root.
    unsigned long topAt(QPoint rootAt) const;
    // Frame extents the manager gives a client: left, right, top, bottom (all 0 when undecorated).
    std::vector<long> frameExtents(unsigned long client) const;
    // The names of the atoms of an atom-list property (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
    std::vector<std::string> atomList(unsigned long window, const char* property) const;
    // The least size of its client area a window asks the manager to keep (its size hints), 0 by 0 when none.
    QSize leastSize(unsigned long client) const;
    // ICCCM WM_STATE: 1 normal, 3 iconic, 0 withdrawn or none.
    long wmState(unsigned long window) const;

    // Requests to the window manager, as a task bar or pager sends them.
    void requestState(unsigned long client, bool add, const char* atom1, const char* atom2 = nullptr);
    void requestIconify(unsigned long client);
    void requestActivate(unsigned long client);
    // The client area moved and/or resized (a negative value stays as it is).
    void requestMoveResize(unsigned long client, int x, int y, int width, int height);

    // What the screen shows.
    QImage grab(QRect area) const;

private:
    // Maps the spare key `code` (0: find one with no character) to character `c` (0: nothing); its code.
    static int remapSpare(void* dpy, char32_t c, int code = 0);
    void strikeCode(int code);
    Desktop() = default;
    bool barrier(std::string& error);
    unsigned long atom(const char* name) const;

    void* dpy_ = nullptr;  // Display*
    unsigned long root_ = 0;
    unsigned long probe_ = 0;  // the window the manager's answers are written to
    int xvfb_ = -1, wm_ = -1;   // process ids
    int width_ = 0, height_ = 0;
    long marks_ = 0;  // the last mark sent to the program's windows
};

}  // namespace scn
