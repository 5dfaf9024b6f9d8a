// A user's pointer and keys on a grid on screen, through the toolkit's input events: the tests of the grid
// widget and of the windows that place grids share them.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>

#include "runtime/qt/dw_widget.h"

namespace gridinput {

inline void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A point on object `name` of `row` (any row when negative), found through the presentation; (-1, -1) when
// it is not shown.
inline QPoint cellPoint(rt::qt::DataWindowWidget& grid, const std::string& name, long row) {
    const QRect area = grid.gridArea();
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 3) {
            const std::string hit = grid.presenter().objectAtPoint({x, y});
            if (row < 0 ? hit.rfind(name + "\t", 0) == 0 : hit == name + "\t" + std::to_string(row)) return {x, y};
        }
    return {-1, -1};
}

// A click as the user makes it: press, the toolkit's own work in between, release.
inline void userClick(QWidget* target, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(target, Qt::LeftButton, mods, at);
    settle();
    QTest::mouseRelease(target, Qt::LeftButton, mods, at);
    settle();
}

// The cell made current by a click, then its editor opened by a second one (nullptr when it has none).
inline QWidget* openCell(rt::qt::DataWindowWidget& grid, const std::string& name, long row) {
    const QPoint p = cellPoint(grid, name, row);
    if (p.x() < 0) return nullptr;
    userClick(&grid, p);
    if (!grid.editor()) userClick(&grid, p);
    return grid.editor();
}

}  // namespace gridinput
