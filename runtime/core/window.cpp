/*
 * Moves the keyboard focus among a window's controls, looks after its menu, sheets and shape, and
 * sorts a value passed to a window into text, number or other. focusNext() builds the tab sequence
 * afresh from the control tree and hands its choice to setFocusTo(), which raises the focus events
 * and tells the renderer. Handlers of those events can move the focus themselves, so focus_ is
 * read again after they run.
 */
#include "runtime/core/window.h"

#include <algorithm>
#include <climits>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/error.h"
#include "runtime/core/menu.h"

namespace rt {

Window::Window() {
    declareClass("window");
    setWidth(1600);
    setHeight(1200);
}

Window::~Window() = default;

void Window::setMenu(std::shared_ptr<Menu> m) {
    // Setting the same menu again skips the detach but still sets its parent and reports the
    // change.
    if (menu_ && menu_ != m) menu_->setParentWindow(nullptr);
    menu_ = std::move(m);
    if (menu_) menu_->setParentWindow(this);
    changed("Menu");
}

Menu* Window::changeMenu(std::string_view cls) {
    auto m = createObject<Menu>(cls);
    setMenu(m);
    return m.get();
}

// Entries whose window is gone are skipped, not erased, so sheets_ can be longer than the result.
std::vector<Window*> Window::sheets() const {
    std::vector<Window*> r;
    for (const auto& s : sheets_)
        if (s.isValid()) r.push_back(s.get());
    return r;
}

// Without a live active sheet, the live one opened last stands in.
Window* Window::activeSheet() const {
    if (Window* w = activeSheet_.get()) return w;
    auto s = sheets();
    return s.empty() ? nullptr : s.back();
}

Window* Window::firstSheet() const {
    auto s = sheets();
    return s.empty() ? nullptr : s.front();
}

// No wrapping: the last sheet and a window that is not a sheet here both give nullptr.
Window* Window::nextSheet(const Window* after) const {
    auto s = sheets();
    auto it = std::find(s.begin(), s.end(), after);
    if (it == s.end() || ++it == s.end()) return nullptr;
    return *it;
}

int Window::workSpaceWidth() const { return width(); }
int Window::workSpaceHeight() const { return height(); }

void Window::setFocusTo(Control* c) {
    Control* old = focus_.get();
    if (old == c) return;
    if (c && c->window() != this) return;
    if (old) {
        old->focusLeaving();  // a pending user edit raises "modified" first
        if (focus_.get() != old) return;  // the modified script moved the focus itself
        // Cleared before the event, so a losefocus handler sees no focused control.
        focus_.reset();
        old->triggerEvent("losefocus");
    }
    focus_ = Ref<Control>(c);
    if (Renderer* r = app().renderer()) r->focusChanged(*this, c);
    // The events above may have destroyed c; a null c just clears the focus.
    if (c && c->isValid()) c->triggerEvent("getfocus");
}

namespace {
void collectTab(const GraphicObject& container, std::vector<Control*>& out) {
    std::vector<Control*> kids;
    for (const auto& c : container.controls())
        if (c->isValid()) kids.push_back(c.get());
    std::stable_sort(kids.begin(), kids.end(), [](Control* a, Control* b) {
        // Orders of 0 or less sort last: 20, 0, 10 becomes 10, 20, 0. The stable sort keeps ties
        // in the container's own order.
        int ta = a->tabOrder() > 0 ? a->tabOrder() : INT_MAX;
        int tb = b->tabOrder() > 0 ? b->tabOrder() : INT_MAX;
        return ta < tb;
    });
    for (Control* c : kids) {
        // Skipping a hidden or disabled container drops everything inside it too.
        if (!c->visible() || !c->enabled()) continue;
        if (auto* tab = dynamic_cast<Tab*>(c)) {
            // Only the selected page adds stops; the Tab control itself is never one.
            if (TabPage* p = tab->page(tab->selectedTab())) collectTab(*p, out);
            continue;
        }
        // A user object that takes the focus itself (an owner-drawn button) is a stop of its own.
        if (c->acceptsFocus()) out.push_back(c);
        if (c->isContainer()) collectTab(*c, out);
    }
}

// Depth first in the containers' own order, not tab order; the first match wins.
CommandButton* findButton(const GraphicObject& g, bool wantDefault) {
    for (const auto& c : g.controls()) {
        if (!c->isValid() || !c->visible()) continue;
        if (auto* b = dynamic_cast<CommandButton*>(c.get()))
            if ((wantDefault ? b->isDefault() : b->isCancel()) && b->enabled()) return b;
        if (c->isContainer())
            if (CommandButton* b = findButton(*c, wantDefault)) return b;
    }
    return nullptr;
}
}  // namespace

std::vector<Control*> Window::tabSequence() const {
    std::vector<Control*> r;
    collectTab(*this, r);
    return r;
}

Control* Window::focusNext(bool backwards) {
    auto seq = tabSequence();
    if (seq.empty()) return nullptr;
    Control* cur = focus_.get();
    auto it = std::find(seq.begin(), seq.end(), cur);
    Control* next;
    if (it == seq.end()) {
        next = backwards ? seq.back() : seq.front();
    } else {
        std::size_t i = static_cast<std::size_t>(it - seq.begin());
        // Adding the size first keeps the unsigned index from going below zero: of 3 stops, back
        // from 0 gives (0 + 3 - 1) % 3 = 2.
        next = backwards ? seq[(i + seq.size() - 1) % seq.size()] : seq[(i + 1) % seq.size()];
    }
    // The old value is put back, so a nested call from a focus handler does not clear the flag for
    // the outer one.
    const bool was = tabbing_;
    tabbing_ = true;
    setFocusTo(next);
    tabbing_ = was;
    // Read again, since a handler may have put the focus elsewhere than next.
    return focus_.get();
}

CommandButton* Window::defaultButton() const { return findButton(*this, true); }
CommandButton* Window::cancelButton() const { return findButton(*this, false); }

int Window::timer(double seconds) {
    if (!isValid()) return -1;
    app().setTimer(*this, seconds);
    return 1;
}

double Window::timerInterval() const { return app().timerInterval(*this); }

Control* Window::openUserObject(std::string_view cls, std::string n, int ox, int oy) {
    auto o = createObject(cls);
    auto c = std::dynamic_pointer_cast<Control>(o);
    if (!c) runtimeError(kErrBadCall, "Not a user object class: " + std::string(cls));
    c->setX(ox);
    c->setY(oy);
    Control* raw = adopt(c, n.empty() ? c->className() : std::move(n));
    // Raised after adopt(), so the handler runs with the control placed, named and in the window.
    raw->triggerEvent("constructor");
    return raw;
}

int Window::closeUserObject(Control* c) {
    if (!c) return -1;
    GraphicObject* p = c->parentObject();
    // Removal goes through the direct parent, which may be a container inside the window.
    return p && p->removeControl(c) ? 1 : -1;
}

void Window::activate() {
    if (isValid()) app().setActiveWindow(this);
}

void Window::setShape(std::vector<ShapeRect> rects) {
    if (rects == shape_) return;
    shape_ = std::move(rects);
    changed("Shape");
}

void Window::moveWithPointer() {
    if (!isValid()) return;
    if (Renderer* r = app().renderer()) r->windowFollowsPointer(*this);
}

void Window::destroy() {
    if (!isValid()) return;
    open_ = false;
    GraphicObject::destroy();
    if (menu_) menu_->destroy();
}

Parm::Parm(const Value& v) {
    // A null of any kind matches no branch and stays None. Text "12" becomes String, the number 12
    // becomes Number 12.0.
    if (v.kind() == Kind::String && !v.isNull()) {
        kind_ = String;
        s_ = v.str();
    } else if (v.isNumeric() && !v.isNull()) {
        kind_ = Number;
        d_ = v.toDouble();
    } else if (!v.isNull()) {
        kind_ = Any;
        // a_ holds a Value here but a Ref<Object> in object(), and std::any_cast needs the exact
        // type.
        a_ = v;
    }
}

Parm Parm::object(Object* o) {
    Parm p;
    p.kind_ = Any;
    p.a_ = Ref<Object>(o);
    return p;
}

}  // namespace rt
