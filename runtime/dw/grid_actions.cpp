/*
 * Turns presses, keystrokes, Esc and Tab into calls and events on a grid, and answers what a cell
 * accepts or still holds. Event handlers can destroy the grid, so code that touches it after
 * raising an event holds a Ref and asks isValid() first. rowBeforeEdit has to run before the
 * typing does, because cancelTyping can only put back what that snapshot holds. Column attributes
 * are read as text through Describe(), and attributeOnRow settles those that depend on the row.
 */
#include "runtime/dw/grid_actions.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "runtime/core/number_edit.h"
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
        // SetRow can run handlers, hence the check before the grid is used again. An object that
        // is no column, such as a heading, leaves the current column alone.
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
    // Taken after SetText, so that the comparison at the end sees only what the handlers did and
    // not the keystroke itself.
    const std::string before = grid.GetText();
    const auto selected = grid.SelectedTextRange();
    grid.triggerEvent("editchanged", rt::EventArgs{rt::Value(row), rt::Value(static_cast<long>(grid.columnNumber(column))),
                                                   rt::Value(shown)});
    return ref.isValid() && (grid.GetText() != before || grid.SelectedTextRange() != selected);
}

std::string attributeOnRow(DataWindow& grid, const std::string& value, long row) {
    size_t at = value.find('\t'), skip = 1;
    // With "0~tif(x > 1, 1, 0)" at is 1 and skip is 2, so the expression starts at index 3, and
    // row 0 gets "0". A real tab is looked for first and wins over a "~t".
    if (at == std::string::npos) at = value.find("~t"), skip = 2;
    if (at == std::string::npos) return value;
    return row > 0 ? grid.evaluate(value.substr(at + skip), row) : value.substr(0, at);
}

bool cellTakesTyping(DataWindow& grid, long row, const std::string& column) {
    if (grid.readOnly() || !grid.enabled() || grid.columnNumber(column) <= 0) return false;
    if (!isTabStop(grid.Describe(column + ".TabSequence"))) return false;
    // Protect is compared only after it has been worked out for this row, so the same column can
    // take typing on one row and refuse it on the next.
    if (attributeOnRow(grid, grid.Describe(column + ".Protect"), row) == "1") return false;
    const std::string displayOnly = rt::lower(grid.Describe(column + ".Edit.DisplayOnly"));
    return displayOnly != "yes" && displayOnly != "true";
}

bool holdsTypedText(DataWindow& grid) { return grid.GetText() != grid.GetItemString(grid.GetRow(), grid.GetColumn()); }

std::string columnHeading(Engine& grid, const std::string& column) {
    std::string heading = grid.Describe(column + "_t.Text");
    if (heading == "?" || heading == "!") return {};
    // The length is counted in bytes, since the full-width colon takes three in UTF-8. Colons go
    // before spaces, so "Name :" ends as "Name".
    for (const char* tail : {"：", ":", " "})
        while (heading.ends_with(tail)) heading.erase(heading.size() - std::string_view(tail).size());
    return heading;
}

std::string figurePlacesRefusal(Engine& grid, const std::string& column, std::string_view typed) {
    const std::string type = lower(grid.Describe(column + ".ColType"));
    // Stays -1 where the type sets no limit, such as a decimal without parentheses, and then
    // nothing is refused. "decimal(2)" gives 2.
    int places = -1;
    if (type.starts_with("long") || type.starts_with("int") || type.starts_with("ulong")) places = 0;
    else if (type.starts_with("decimal") && type.find('(') != std::string::npos)
        places = std::atoi(type.c_str() + type.find('(') + 1);
    if (places < 0) return {};
    const std::optional<Decimal> figure = typedFigure(typed);
    // A figure that fits is unchanged by rounding: with 2 places 1.25 passes, while 1.255 is
    // refused.
    if (!figure || figure->round(places) == *figure) return {};
    std::string field = columnHeading(grid, column);
    if (field.empty()) field = "此栏";
    return places > 0 ? field + "只能输入最多 " + std::to_string(places) + " 位小数。" : field + "只能输入整数。";
}

RowBeforeEdit rowBeforeEdit(DataWindow& grid, long row) {
    RowBeforeEdit before;
    before.row = row;
    before.status = grid.GetItemStatus(row, 0);
    for (int c = 1; c <= grid.columnCount(); ++c) {
        before.values.push_back(grid.GetItem(row, c));
        before.changed.push_back(grid.GetItemStatus(row, c) == RowStatus::DataModified);
    }
    return before;
}

void cancelTyping(DataWindow& grid, const RowBeforeEdit& before, const std::string& column) {
    if (grid.GetRow() != before.row || grid.GetColumnName() != rt::lower(column)) return;
    const int edited = grid.columnNumber(column);
    // The column count may differ from the one at the snapshot; the smaller of the two keeps both
    // the grid and the saved values within range.
    const int columns = std::min(grid.columnCount(), static_cast<int>(before.values.size()));
    for (int c = 1; c <= columns; ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        // The edited cell is set even when its value is the same: that drops the grid's edit text, which
        // AcceptText would otherwise take (and call the row changed).
        if (c != edited && grid.GetItem(before.row, c) == before.values[i]) continue;
        grid.SetItem(before.row, c, before.values[i]);
        // Only cells unmodified before the edit are reset. One changed earlier stays modified,
        // because that earlier change still has to be saved.
        if (!before.changed[i]) grid.SetItemStatus(before.row, c, Buffer::Primary, RowStatus::NotModified);
    }
    // A new row that only the cancelled typing had changed is an untouched new row again.
    if (before.status == RowStatus::New && grid.GetItemStatus(before.row, 0) == RowStatus::NewModified)
        grid.SetItemStatus(before.row, 0, Buffer::Primary, RowStatus::New);
}

void tabFromCell(DataWindow& grid, int flags) {
    rt::Ref<rt::Object> ref(&grid);
    const rt::EventArgs args{rt::Value(static_cast<long>(rt::KeyTab)), rt::Value(static_cast<long>(flags))};
    rt::EventResult r = grid.triggerEvent("key", args);
    // Validity is tested before the answer: once a handler has destroyed the grid, neither its
    // window nor its own key handling may be reached.
    if (!ref.isValid() || (r.handled && r.value == 1)) return;
    if (rt::Window* w = grid.window()) {
        r = w->triggerEvent("key", args);
        if (!ref.isValid() || (r.handled && r.value == 1)) return;
    }
    if (!grid.handleKey(rt::KeyTab, flags)) tabToColumn(grid, (flags & rt::KeyFlagShift) != 0);
}

}  // namespace rt::dw
