// Qt menus built from the runtime's menu model: texts with their "&" access keys and "\t" accelerators,
// enabled, checked and visible states, "-" separators. Each QAction keeps the item it stands for.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace rt {
class Menu;
}

namespace rt::qt {

// The runtime item behind an action (nullptr for actions of other origins or a destroyed item).
rt::Menu* menuItemOf(const QAction* a);

// Fills `menu` with the items of `model` (recursively).
void fillMenu(QMenu* menu, rt::Menu& model);
// Fills a menu bar with the top-level items of `model`.
void fillMenuBar(QMenuBar* bar, rt::Menu& model);
// Brings one action in step with its item (text, enabled, checked, visible).
void syncAction(QAction* a, rt::Menu& item);

}  // namespace rt::qt
