// A window's menu bar built from its menu, and the frame's list of open sheets in one of its drop-downs.
#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "runtime/core/user.h"
#include "runtime/qt/menus.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/renderer_support.h"

namespace rt::qt {

// Can run repeatedly for one window: it finds or creates the bar, refills it from the menu and
// connects the actions that are not connected yet.
void QtRenderer::rebuildMenu(rt::Window& w) {
    QWidget* top = topWidget(w);
    if (!top) return;
    QMenuBar* bar = nullptr;
    if (auto* mw = qobject_cast<QMainWindow*>(top)) {
        // QMainWindow creates its bar on demand; any other window gets one only through its
        // layout, and only when it has a menu.
        bar = mw->menuBar();
    } else if (top->layout()) {
        bar = qobject_cast<QMenuBar*>(top->layout()->menuBar());
        if (!bar && w.menu()) {
            bar = new QMenuBar(top);
            top->layout()->setMenuBar(bar);
        }
    }
    if (!bar) return;
    if (!w.menu()) {
        bar->clear();
        bar->hide();
        return;
    }
    bar->show();
    w.menu()->setParentWindow(&w);
    fillMenuBar(bar, *w.menu());
    for (QAction* a : bar->findChildren<QAction*>()) {
        // The property marks an action already connected, so one that survives a refill does not
        // run its command twice per click. Actions that open a submenu carry no command.
        if (!menuItemOf(a) || a->menu() || a->property("mdWired").toBool()) continue;
        a->setProperty("mdWired", true);
        connect(a, &QAction::triggered, this, [a] {
            MenuCommandScope running;
            if (rt::Menu* item = menuItemOf(a)) rt::user::choose(*item);
        });
    }
    if (w.isFrame()) {
        // The frame lists its open sheets at the end of one drop-down of its bar (see listSheets).
        rt::Ref<rt::Window> frame(&w);
        for (QAction* title : bar->actions()) {
            QMenu* drop = title->menu();
            if (!drop) continue;
            rt::Ref<rt::Menu> item(menuItemOf(title));
            // The list is refilled each time the drop-down opens, so it shows the sheets, titles
            // and active sheet of that moment.
            connect(drop, &QMenu::aboutToShow, this, [this, drop, item, frame] {
                if (frame && item) listSheets(*frame.get(), *item.get(), drop);
            });
        }
    }
}

void QtRenderer::listSheets(rt::Window& frame, rt::Menu& dropDown, QMenu* drop) {
    static const char* const kSheetEntry = "mdSheetEntry";
    // Old entries go before any of the early returns below, so a drop-down that no longer carries
    // the list loses it.
    for (QAction* a : drop->actions())
        if (a->property(kSheetEntry).toBool()) {
            drop->removeAction(a);
            delete a;
        }
    // The drop-down the last OpenSheet named (0: the next-to-last one), counted from the left from 1.
    rt::Menu* bar = frame.menu();
    if (!bar) return;
    const auto& tops = bar->items();
    int position = frame.sheetListPosition();
    // With four titles, 0 becomes 3, the third from the left at index 2. With a single title it
    // stays 0 and no list is shown.
    if (position == 0) position = static_cast<int>(tops.size()) - 1;
    if (position < 1 || position > static_cast<int>(tops.size()) || tops[position - 1].get() != &dropDown) return;
    const std::vector<rt::Window*> sheets = frame.sheets();
    if (sheets.empty()) return;
    if (!drop->actions().isEmpty()) {
        QAction* line = drop->addSeparator();
        // The separator is tagged like the entries so that the next opening removes it as well.
        line->setProperty(kSheetEntry, true);
    }
    rt::Window* active = frame.activeSheet();
    int n = 0;
    for (rt::Window* s : sheets) {
        // The number is filled in before the title, so a percent sign in a title is not taken for
        // a placeholder. The ampersand makes the digit after it the access key.
        QAction* a = drop->addAction(QStringLiteral("&%1 %2").arg(++n).arg(qs(s->title())));
        a->setProperty(kSheetEntry, true);
        a->setCheckable(true);
        a->setChecked(s == active);
        rt::Ref<rt::Window> sheet(s);
        connect(a, &QAction::triggered, this, [sheet] {
            if (sheet) sheet->activate();
        });
    }
}

// The rebuild waits for the event loop, so the code now running finishes before the menu's actions
// change. The reference is tested again when the timer fires.
void QtRenderer::scheduleMenuRebuild(rt::Window& w) {
    rt::Ref<rt::Window> ref(&w);
    QTimer::singleShot(0, this, [this, ref] {
        if (ref) rebuildMenu(*ref.get());
    });
}

}  // namespace rt::qt
