// Menus: a tree of items; every item is a Menu. A menu class of the system derives from rt::Menu, declares
// its class name, builds its items and wires their "clicked" handlers in its constructor. Menus are created
// detached by class name (createObject) for pop-ups, or set on a window.
//
// Events: "clicked" (the user chose the item), "selected" (highlighted).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/object.h"

namespace rt {

class Window;

class Menu : public Object {
public:
    Menu();
    ~Menu() override;

    // Texts keep their "&" access keys and "\t" accelerators as written.
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool checked() const { return checked_; }
    void setChecked(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    const std::string& microHelp() const { return microHelp_; }
    void setMicroHelp(std::string t);
    const std::string& toolbarItemName() const { return tbName_; }
    void setToolbarItemName(std::string t);
    const std::string& toolbarItemText() const { return tbText_; }
    void setToolbarItemText(std::string t);
    bool toolbarItemVisible() const { return tbVisible_; }
    void setToolbarItemVisible(bool on);
    int toolbarItemOrder() const { return tbOrder_; }
    void setToolbarItemOrder(int n);
    // ToolbarItemSpace: above 0 the toolbar puts a separator in front of the item's button.
    int toolbarItemSpace() const { return tbSpace_; }
    void setToolbarItemSpace(int n) {
        if (tbSpace_ == n) return;
        tbSpace_ = n;
        changed("ToolbarItemSpace");
    }
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(std::string s);
    // ObjectName: the item's name ("m_exit"); same as name().
    const std::string& objectName() const { return name(); }

    // The Item[] array.
    const std::vector<std::shared_ptr<Menu>>& items() const { return items_; }
    Menu* item(int index1) const;  // 1-based; nullptr outside
    // Adds an item named `name` (text as shown); a separator is text "-".
    Menu* addItem(std::string name, std::string text);
    template <class T>
    T* addItem(std::string name, std::string text) {
        auto m = std::make_shared<T>();
        T* raw = m.get();
        adoptItem(std::move(m), std::move(name), std::move(text));
        return raw;
    }
    Menu* adoptItem(std::shared_ptr<Menu> m, std::string name, std::string text);
    // An item anywhere below by object name (case-insensitive), nullptr when absent.
    Menu* findItem(std::string_view name) const;
    // Visits this item and every item below, depth first.
    void forEach(const std::function<void(Menu&)>& f);

    Menu* parentMenu() const { return parent_; }
    Menu* rootMenu();
    // ParentWindow: the window the menu (or its root) is set on or popped up over.
    Window* parentWindow() const;
    void setParentWindow(Window* w);

    // PopMenu(x, y): asks the UI driver which item the user chooses and raises its "clicked". 1 / -1.
    int popMenu(int x, int y);
    // The user chose this item: raises "clicked" unless the item or a parent is disabled.
    void userClick();

    void destroy() override;

private:
    std::string text_, tag_, microHelp_, tbName_, tbText_, shortcut_;
    bool enabled_ = true, checked_ = false, visible_ = true, tbVisible_ = true;
    int tbOrder_ = 0;
    int tbSpace_ = 0;
    std::vector<std::shared_ptr<Menu>> items_;
    Menu* parent_ = nullptr;
    Ref<Window> window_;
};

}  // namespace rt
