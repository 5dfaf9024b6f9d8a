#include "runtime/dw/grid_actions.h"

#include "runtime/core/user_keys.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/tab_order.h"
#include "runtime/sys/text.h"

namespace rt::dw {

void pressOnGrid(DataWindow& grid, long row, const std::string& object, long x, long y, bool right) {
    rt::Ref<rt::Object> ref(&grid);
    if (row > 0) {
        if (grid.GetRow() != row) grid.SetRow(row);
        if (ref.isValid() && !object.empty() && grid.columnNumber(object) > 0) grid.SetColumn(object);
    }
    if (!ref.isValid()) return;
    grid.triggerEvent(right ? "rbuttondown" : "clicked", rt::EventArgs{rt::Value(x), rt::Value(y), rt::Value(row), rt::Value(object)});
}

void doubleClickOnGrid(DataWindow& grid, long row, const std::string& object, long x, long y) {
    grid.triggerEvent("doubleclicked", rt::EventArgs{rt::Value(x), rt::Value(y), rt::Value(row), rt::Value(object)});
}

bool typeInCell(DataWindow& grid, long row, const std::string& column, const std::string& text,
                const std::string& shown) {
    if (grid.GetRow() == row && grid.GetColumnName() == rt::lower(column) && grid.GetText() != text)
        grid.SetText(text);
    rt::Ref<rt::Object> ref(&grid);
    const std::string before = grid.GetText();
    const auto selected = grid.SelectedTextRange();
    grid.triggerEvent("editchanged", rt::EventArgs{rt::Value(row), rt::Value(static_cast<long>(grid.columnNumber(column))),
                                                   rt::Value(shown)});
    return ref.isValid() && (grid.GetText() != before || grid.SelectedTextRange() != selected);
}

bool holdsTypedText(DataWindow& grid) { return grid.GetText() != grid.GetItemString(grid.GetRow(), grid.GetColumn()); }

void tabFromCell(DataWindow& grid, int flags) {
    rt::Ref<rt::Object> ref(&grid);
    const rt::EventArgs args{rt::Value(static_cast<long>(rt::KeyTab)), rt::Value(static_cast<long>(flags))};
    rt::EventResult r = grid.triggerEvent("key", args);
    if (!ref.isValid() || (r.handled && r.value == 1)) return;
    if (rt::Window* w = grid.window()) {
        r = w->triggerEvent("key", args);
        if (!ref.isValid() || (r.handled && r.value == 1)) return;
    }
    if (!grid.handleKey(rt::KeyTab, flags)) tabToColumn(grid, (flags & rt::KeyFlagShift) != 0);
}

}  // namespace rt::dw
