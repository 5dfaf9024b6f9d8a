#include "runtime/core/user.h"
#include "runtime/core/user_keys.h"

#include "runtime/core/application.h"
#include "runtime/core/renderer.h"
#include "runtime/core/window.h"

namespace rt::user {

namespace {
// Reachable by the user: valid, visible and enabled up to its window, which is open.
bool usable(const Control& c) {
    if (!c.isValid()) return false;
    for (const GraphicObject* g = &c; g; g = g->parentObject()) {
        if (!g->isValid() || !g->visible() || !g->enabled()) return false;
        if (auto* w = dynamic_cast<const Window*>(g)) return w->isOpen();
    }
    return false;
}

// Kinds that a mouse click or the keyboard does not focus (a user object only when it takes the focus itself,
// as the owner-drawn buttons do).
bool takesFocus(const Control& c) {
    return !dynamic_cast<const StaticText*>(&c) && !dynamic_cast<const Picture*>(&c) &&
           !dynamic_cast<const Shape*>(&c) && !dynamic_cast<const GroupBox*>(&c) &&
           (!dynamic_cast<const UserObject*>(&c) || c.acceptsFocus()) && !dynamic_cast<const Tab*>(&c) &&
           !dynamic_cast<const MdiClient*>(&c) && !dynamic_cast<const ScrollBar*>(&c);
}

// Whether the user may leave the window's focused field for `to` (nullptr: by a key): its leave check
// passes, or `to` is a button, whose own script checks what it stores (so 关闭 and 取消 always answer).
// Refused, the field keeps the focus, on the screen too (a press on another field has moved it there).
bool leaveAllowed(Window& w, const Control* to) {
    auto* field = dynamic_cast<EditControl*>(w.focusedControl());
    if (!field || field == to) return true;
    if (dynamic_cast<const CommandButton*>(to) || dynamic_cast<const CheckBox*>(to) ||
        dynamic_cast<const RadioButton*>(to) || dynamic_cast<const UserObject*>(to))
        return true;
    Ref<EditControl> kept(field);
    if (field->leavePasses()) return true;
    if (kept.isValid() && w.isValid())
        if (Renderer* r = app().renderer()) r->focusChanged(w, field);
    return false;
}

// False when the field the focus is in refused to be left.
bool focusIfNeeded(Control& c) {
    if (takesFocus(c) && !c.hasFocus())
        if (Window* w = c.window()) {
            if (!leaveAllowed(*w, &c)) return false;
            w->setFocusTo(&c);
        }
    return true;
}

void clickButtonLike(Control& c) {
    if (auto* cb = dynamic_cast<CheckBox*>(&c)) cb->userClick();
    else if (auto* rb = dynamic_cast<RadioButton*>(&c)) rb->userClick();
    else c.triggerEvent("clicked");
}

template <class F>
bool act(Control& c, F f) {
    if (!usable(c)) return false;
    return app().deliver([&] {
        if (!focusIfNeeded(c)) return;
        // The focus change may run scripts that disable or close it.
        if (usable(c)) f();
    });
}

// True when the program took the key: a key event answered 1, or the control or the window acted on it
// (a button pressed, the focus moved on); the platform's widget must not act on it a second time.
bool keyIn(Window& w, Control* c, int key, int flags) {
    Application& a = app();
    a.setKeyDown(key, true);
    if (flags & KeyFlagShift) a.setKeyDown(KeyShift, true);
    if (flags & KeyFlagCtrl) a.setKeyDown(KeyControl, true);
    struct Up {
        Application& a;
        int key;
        ~Up() {
            a.setKeyDown(key, false);
            a.setKeyDown(KeyShift, false);
            a.setKeyDown(KeyControl, false);
        }
    } up{a, key};
    Ref<Window> wref(&w);
    Ref<Control> cref(c);
    // Tab and Enter leave a field only with a figure its check takes; no script hears them otherwise.
    if ((key == KeyTab || key == KeyEnter) && c && c == w.focusedControl() && !dynamic_cast<MultiLineEdit*>(c))
        if (!leaveAllowed(w, nullptr)) return true;
    bool consumed = false;
    // What Enter or Tab does reads the figure typed as leaving the field reads it.
    if (auto* e = dynamic_cast<EditControl*>(c); e && (key == KeyEnter || key == KeyTab)) e->readTypedFigure();
    if (c && cref.isValid()) {
        EventResult r = c->triggerEvent("key", {key, flags});
        consumed = r.handled && r.value == 1;
    }
    if (!consumed && wref.isValid()) {
        EventResult r = w.triggerEvent("key", {key, flags});
        consumed = r.handled && r.value == 1;
    }
    if (consumed || !wref.isValid()) return true;
    // A control's own key handling acted on the key (Space pressed a button), except a multi-line edit's
    // Enter, which only keeps the key from the window: the field itself types it as a new line.
    if (cref.isValid() && c->handleKey(key, flags)) return !dynamic_cast<MultiLineEdit*>(c);
    if (!wref.isValid()) return true;
    if (key == KeyTab) {
        w.focusNext((flags & KeyFlagShift) != 0);
        return true;
    }
    if (key == KeyEnter) {
        if (CommandButton* b = w.defaultButton(); b && usable(*b)) return b->triggerEvent("clicked"), true;
    } else if (key == KeyEscape) {
        if (CommandButton* b = w.cancelButton(); b && usable(*b)) return b->triggerEvent("clicked"), true;
    }
    return false;
}
}  // namespace

bool click(Control& c) { return act(c, [&] { clickButtonLike(c); }); }
bool doubleClick(Control& c) { return act(c, [&] { c.triggerEvent("doubleclicked"); }); }
bool rightClick(Control& c) { return act(c, [&] { c.triggerEvent("rbuttondown"); }); }
bool focus(Control& c) { return act(c, [] {}); }

bool type(Control& c, std::string_view text) {
    if (!dynamic_cast<EditControl*>(&c) && !dynamic_cast<DropDownListBox*>(&c)) return false;
    return act(c, [&] {
        if (auto* e = dynamic_cast<EditControl*>(&c)) e->userEdit(std::string(text));
        else if (auto* d = dynamic_cast<DropDownListBox*>(&c)) d->userEdit(std::string(text));
    });
}

bool key(Control& c, int k, int flags, bool& taken) {
    taken = false;
    return act(c, [&] {
        if (Window* w = c.window()) taken = keyIn(*w, &c, k, flags);
    });
}

bool key(Window& w, int k, int flags, bool& taken) {
    taken = false;
    if (!w.isValid() || !w.isOpen()) return false;
    return app().deliver([&] { taken = keyIn(w, w.focusedControl(), k, flags); });
}

bool key(Control& c, int k, int flags) {
    bool taken = false;
    return key(c, k, flags, taken);
}

bool key(Window& w, int k, int flags) {
    bool taken = false;
    return key(w, k, flags, taken);
}

bool select(ListControl& l, int index) { return act(l, [&] { l.userSelect(index); }); }
bool selectTab(Tab& t, int index) { return act(t, [&] { t.userSelectTab(index); }); }
bool clickItem(ListView& v, int index) { return act(v, [&] { v.userClickItem(index); }); }
bool doubleClickItem(ListView& v, int index) { return act(v, [&] { v.userDoubleClickItem(index); }); }
bool rightClickItem(ListView& v, int index) { return act(v, [&] { v.userRightClickItem(index); }); }
bool clickColumn(ListView& v, int column) { return act(v, [&] { v.userClickColumn(column); }); }
bool clickItem(TreeView& t, long handle) { return act(t, [&] { t.userClickItem(handle); }); }
bool doubleClickItem(TreeView& t, long handle) { return act(t, [&] { t.userDoubleClickItem(handle); }); }
bool rightClickItem(TreeView& t, long handle) { return act(t, [&] { t.userRightClickItem(handle); }); }
bool setDate(DatePicker& d, const DateTime& v) { return act(d, [&] { d.userSetValue(v); }); }
bool scroll(ScrollBar& s, std::string_view how, int position) {
    return act(s, [&] { s.userScroll(how, position); });
}

bool expandItem(TreeView& t, long handle, bool expand) {
    return act(t, [&] {
        if (expand) t.expandItem(handle);
        else t.collapseItem(handle);
    });
}

namespace {
int sizeType(WindowState s) { return s == WindowState::Maximized ? 1 : s == WindowState::Minimized ? 2 : 0; }
}  // namespace

bool resizeWindow(Window& w, int width, int height) {
    if (!w.isValid()) return false;
    return app().deliver([&] {
        w.resize(width, height);
        w.triggerEvent("resize", {sizeType(w.windowState()), width, height});
    });
}

bool setWindowState(Window& w, WindowState state) {
    if (!w.isValid()) return false;
    return app().deliver([&] {
        w.setWindowState(state);
        w.triggerEvent("resize", {sizeType(state), w.width(), w.height()});
    });
}

bool choose(Menu& item) {
    if (!item.isValid()) return false;
    return app().deliver([&] { item.userClick(); });
}

bool closeWindow(Window& w) {
    if (!w.isValid()) return false;
    int r = -1;
    bool ok = app().deliver([&] { r = app().close(w); });
    return ok && r == 1;
}

}  // namespace rt::user
