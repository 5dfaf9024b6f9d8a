/*
 * Builds and walks a tree of menu items in which parents own their items and items point back up.
 * Only the root's window counts, so window calls on an item climb to the root first. A pop-up asks
 * the driver for a choice and passes it to userClick(), which decides whether "clicked" is raised.
 */
#include "runtime/core/menu.h"

#include "runtime/core/application.h"

namespace rt {

Menu::Menu() { declareClass("menu"); }
Menu::~Menu() = default;

#define RT_MENU_SETTER(fn, member, Name, Type) \
    void Menu::fn(Type v) {                    \
        if (member == v) return;               \
        member = std::move(v);                 \
        changed(Name);                         \
    }
RT_MENU_SETTER(setText, text_, "Text", std::string)
RT_MENU_SETTER(setTag, tag_, "Tag", std::string)
RT_MENU_SETTER(setEnabled, enabled_, "Enabled", bool)
RT_MENU_SETTER(setChecked, checked_, "Checked", bool)
RT_MENU_SETTER(setVisible, visible_, "Visible", bool)
RT_MENU_SETTER(setMicroHelp, microHelp_, "MicroHelp", std::string)
RT_MENU_SETTER(setToolbarItemName, tbName_, "ToolbarItemName", std::string)
RT_MENU_SETTER(setToolbarItemText, tbText_, "ToolbarItemText", std::string)
RT_MENU_SETTER(setToolbarItemVisible, tbVisible_, "ToolbarItemVisible", bool)
RT_MENU_SETTER(setToolbarItemOrder, tbOrder_, "ToolbarItemOrder", int)
RT_MENU_SETTER(setShortcut, shortcut_, "Shortcut", std::string)
#undef RT_MENU_SETTER

Menu* Menu::item(int index1) const {
    if (index1 < 1 || index1 > static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index1 - 1)].get();
}

Menu* Menu::addItem(std::string name, std::string text) {
    return adoptItem(std::make_shared<Menu>(), std::move(name), std::move(text));
}

Menu* Menu::adoptItem(std::shared_ptr<Menu> m, std::string name, std::string text) {
    m->setName(std::move(name));
    // Writes the text directly, so adding an item sends one "Items" notice and no "Text" notice.
    // The item must not be null.
    m->text_ = std::move(text);
    m->parent_ = this;
    Menu* raw = m.get();
    items_.push_back(std::move(m));
    changed("Items");
    return raw;
}

Menu* Menu::findItem(std::string_view n) const {
    for (const auto& i : items_) {
        if (sameName(i->name(), n)) return i.get();
        if (Menu* d = i->findItem(n)) return d;
    }
    return nullptr;
}

void Menu::forEach(const std::function<void(Menu&)>& f) {
    f(*this);
    // Walks a copy of the list, so f may add or remove items without breaking the loop, and the
    // copied pointers keep removed ones alive.
    for (auto& i : std::vector<std::shared_ptr<Menu>>(items_)) i->forEach(f);
}

Menu* Menu::rootMenu() {
    Menu* m = this;
    while (m->parent_) m = m->parent_;
    return m;
}

Window* Menu::parentWindow() const {
    const Menu* m = this;
    while (m->parent_) m = m->parent_;
    return m->window_.get();
}

void Menu::setParentWindow(Window* w) { rootMenu()->window_ = Ref<Window>(w); }

int Menu::popMenu(int x, int y) {
    if (!isValid()) return -1;
    // A window already set on the root is kept; otherwise the active window is stored there and
    // remains for later pop-ups.
    if (!parentWindow()) setParentWindow(app().activeWindow());
    UiDriver* d = app().driver();
    Menu* chosen = d ? d->popMenu(*this, x, y) : nullptr;
    if (chosen && chosen->isValid()) chosen->userClick();
    // A dismissed menu or an absent driver also returns 1; only a destroyed menu gives -1.
    return 1;
}

void Menu::userClick() {
    // Checks the item and every ancestor up to the root, so one hidden, disabled or destroyed
    // parent suppresses the click.
    for (const Menu* m = this; m; m = m->parent_)
        if (!m->enabled_ || !m->visible_ || !m->isValid()) return;
    triggerEvent("clicked");
}

void Menu::destroy() {
    if (!isValid()) return;
    for (auto& i : items_) i->destroy();
    Object::destroy();
}

}  // namespace rt
