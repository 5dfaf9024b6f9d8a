/*
 * Keeps the tree of visual objects and the lookups that run over it. A parent owns its children
 * through shared pointers, while each child holds a plain pointer back, and window(), focus and
 * renderer notices all work by climbing those back pointers. Destroyed children may remain in the
 * list, so the name searches skip invalid ones. Key names and unit conversion are free functions
 * beside the tree.
 */
#include "runtime/core/graphic.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace rt {

GraphicObject::GraphicObject() { declareClass("graphicobject"); }
GraphicObject::~GraphicObject() = default;

void GraphicObject::move(int nx, int ny) {
    setX(nx);
    setY(ny);
}

void GraphicObject::resize(int w, int h) {
    setWidth(w);
    setHeight(h);
}

Window* GraphicObject::window() const {
    for (GraphicObject* p = parent_; p; p = p->parent_)
        if (auto* w = dynamic_cast<Window*>(p)) return w;
    return nullptr;
}

Control* GraphicObject::control(std::string_view n) const {
    for (const auto& c : children_)
        if (c->isValid() && sameName(c->name(), n)) return c.get();
    return nullptr;
}

// A child is compared before its own descendants, and its whole subtree before the next sibling.
// With duplicate names, one nested in an earlier child therefore wins over a later direct child.
// An invalid child hides everything below it.
Control* GraphicObject::findControl(std::string_view n) const {
    for (const auto& c : children_) {
        if (!c->isValid()) continue;
        if (sameName(c->name(), n)) return c.get();
        if (Control* d = c->findControl(n)) return d;
    }
    return nullptr;
}

Control* GraphicObject::adopt(std::shared_ptr<Control> c, std::string n) {
    if (!c) return nullptr;
    if (!n.empty()) c->setName(std::move(n));
    // The parent link must be set before window() is called below. An empty name leaves the
    // control's present name alone.
    c->parent_ = this;
    Control* raw = c.get();
    children_.push_back(std::move(c));
    Window* w = window();
    if (w && w->isOpen())
        if (Renderer* r = app().renderer()) r->controlAdded(*raw);
    return raw;
}

bool GraphicObject::removeControl(Control* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
    if (it == children_.end()) return false;
    // A second owner keeps the object alive past the erase, because destroy() and keepUntilIdle()
    // still need it.
    std::shared_ptr<Control> keep = *it;
    Window* w = window();
    if (w && w->focusedControl() && (w->focusedControl() == c)) w->setFocusTo(nullptr);
    if (w && w->isOpen())
        if (Renderer* r = app().renderer()) r->controlRemoved(*c);
    children_.erase(it);
    keep->destroy();
    app().keepUntilIdle(keep);
    return true;
}

void GraphicObject::destroy() {
    // A repeated call on a destroyed object does nothing. Children are destroyed first, while this
    // object is still valid, and stay in the list.
    if (!isValid()) return;
    for (auto& c : children_) c->destroy();
    Object::destroy();
}

// ---- keys ----

int keyByName(std::string_view name) {
    std::string n = lowerName(name);
    struct K {
        const char* n;
        int k;
    };
    static const K table[] = {{"enter", KeyEnter},   {"return", KeyEnter},    {"tab", KeyTab},
                              {"esc", KeyEscape},    {"escape", KeyEscape},   {"space", KeySpace},
                              {"back", KeyBack},     {"backspace", KeyBack},  {"delete", KeyDelete},
                              {"del", KeyDelete},    {"insert", KeyInsert},   {"home", KeyHome},
                              {"end", KeyEnd},       {"pageup", KeyPageUp},   {"pagedown", KeyPageDown},
                              {"up", KeyUp},         {"down", KeyDown},       {"left", KeyLeft},
                              {"right", KeyRight},   {"shift", KeyShift},     {"ctrl", KeyControl},
                              {"control", KeyControl}, {"alt", KeyAlt}};
    for (const auto& k : table)
        if (n == k.n) return k.k;
    // A lone "f" is too short for this branch and is treated as a letter below. "f9" gives 112 + 9
    // - 1 = 120, while "f13" and "fx" give KeyNone.
    if (n.size() >= 2 && n[0] == 'f') {
        int f = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (n[i] < '0' || n[i] > '9') return KeyNone;
            f = f * 10 + (n[i] - '0');
        }
        if (f >= 1 && f <= 12) return KeyF1 + f - 1;
        return KeyNone;
    }
    if (n.size() == 1) {
        char c = n[0];
        if (c >= 'a' && c <= 'z') return KeyA + (c - 'a');
        if (c >= '0' && c <= '9') return Key0 + (c - '0');
    }
    return KeyNone;
}

// ---- controls ----

Control::Control() { declareClass("dragobject"); }
Control::~Control() = default;

int Control::setFocus() {
    Window* w = window();
    // Only a missing window or a destroyed control gives -1; acceptsFocus() is not consulted here,
    // so a tab order of 0 does not stop a script.
    if (!w || !isValid()) return -1;
    w->setFocusTo(this);
    return 1;
}

bool Control::hasFocus() const {
    Window* w = window();
    return w && w->focusedControl() == this;
}

bool Control::acceptsFocus() const {
    if (!isValid() || !visible() || !enabled() || tabOrder() <= 0) return false;
    // Climbs up to the window but does not test the window itself. The step uses parentObject()
    // because a Control may not read the protected parent_ through a GraphicObject pointer.
    for (GraphicObject* p = parent_; p && !dynamic_cast<Window*>(p); p = p->parentObject()) {
        if (!p->visible() || !p->enabled()) return false;
        // Controls on a page that is not the selected one of its Tab cannot take the focus, even
        // when every visible flag is true.
        if (auto* page = dynamic_cast<TabPage*>(p))
            if (auto* tab = dynamic_cast<Tab*>(page->parentObject()))
                if (tab->page(tab->selectedTab()) != page) return false;
    }
    return true;
}

// ---- units ----

int unitsToPixelsX(int units) { return static_cast<int>(std::lround(units / app().unitsPerPixelX)); }
// Rounds to the nearest whole number, so a round trip can lose units: at 4 units per pixel, 9
// units become 2 pixels, which convert back to 8.
int unitsToPixelsY(int units) { return static_cast<int>(std::lround(units / app().unitsPerPixelY)); }
int pixelsToUnitsX(int pixels) { return static_cast<int>(std::lround(pixels * app().unitsPerPixelX)); }
int pixelsToUnitsY(int pixels) { return static_cast<int>(std::lround(pixels * app().unitsPerPixelY)); }

}  // namespace rt
