// Qt menus built from the runtime's menu model: texts with their "&" access keys and "\t" accelerators,
// enabled, checked and visible states, "-" separators. Each QAction keeps the item it stands for.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <functional>
#include <optional>

namespace rt {
class Menu;
}

namespace rt::qt {

// The runtime item behind an action (nullptr for actions of other origins or a destroyed item).
rt::Menu* menuItemOf(const QAction* a);

// Fills `menu` with the items of `model` (recursively).
void fillMenu(QMenu* menu, rt::Menu& model);
// Fills a menu bar with the top-level items of `model`; the drop-downs it held before are deleted.
void fillMenuBar(QMenuBar* bar, rt::Menu& model);
// Held while a command chosen from a menu runs: drop-downs replaced meanwhile (a window the command opens
// can change the menu and runs an event loop of its own) are deleted only once the outermost command has
// returned, never under the menu that dispatches it; one still open waits until it has closed.
class MenuCommandScope {
public:
    MenuCommandScope();
    ~MenuCommandScope();
    MenuCommandScope(const MenuCommandScope&) = delete;
    MenuCommandScope& operator=(const MenuCommandScope&) = delete;
};
// Brings one action in step with its item (text, enabled, checked, visible).
void syncAction(QAction* a, rt::Menu& item);

// Owner-drawn drop-down items: the program may install a painter that sizes and paints items itself.
// measure: the item's size in pixels given its native size, nullopt for the native size; draw: paints the item into `r` (in the
// menu's pixels), false for the native look. Items of the menu bar itself stay native.
struct MenuItemPainter {
    std::function<std::optional<QSize>(rt::Menu& item, QSize native)> measure;
    std::function<bool(rt::Menu& item, QPainter& p, const QRect& r, bool selected)> draw;
};
void setMenuItemPainter(MenuItemPainter painter);
// The item a drop-down menu shows at a point (nullptr for none).
rt::Menu* menuItemAt(const QMenu* menu, QPoint p);

}  // namespace rt::qt
