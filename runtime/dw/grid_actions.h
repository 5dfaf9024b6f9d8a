// What a user's clicks, typing and Tab do to a grid, step by step in the order the screen delivers them.
// The grid on the screen and the scenario runner's model mode both act through these, so a grid's handlers
// see the same row, column and edit text whichever of them drove it. Each runs inside the caller's delivery
// (rt::Application::deliver) and raises the grid's events itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/row_store.h"
#include "runtime/sys/value.h"

namespace rt::dw {

class DataWindow;
class Engine;

// A press of the left (or right) button on object `object` of row `row` (0: no detail row; at x, y in
// layout units): the row becomes current and, on a column, the column too, so that the press's handler
// sees them; then "clicked" (or "rbuttondown") [x, y, row, object].
void pressOnGrid(DataWindow& grid, long row, const std::string& object, long x, long y, bool right = false);

// The second press of a double-click (the first one was a press): "doubleclicked" [x, y, row, object].
void doubleClickOnGrid(DataWindow& grid, long row, const std::string& object, long x, long y);

// A keystroke in the cell of `row` and `column` being edited: the grid holds `text` as its edit text
// before its "editchanged" [row, column number, `shown`] handlers run (`shown`: the text as the cell shows
// it, `text` the one the grid takes, without an edit mask's literals). A cell that a script moved away
// from keeps the grid's edit text as it is. True when the handlers changed the edit text or its selection
// (a type-ahead completing what was typed).
bool typeInCell(DataWindow& grid, long row, const std::string& column, const std::string& text,
                const std::string& shown);

// A row's values and statuses as they stood when the editing of one of its cells began.
struct RowBeforeEdit {
    long row = 0;
    std::vector<rt::Value> values;
    std::vector<bool> changed;
    RowStatus status = RowStatus::NotModified;
};
RowBeforeEdit rowBeforeEdit(DataWindow& grid, long row);

// Esc in the cell of `column` being edited: the typing is dropped. The grid's edit text goes (the cell shows
// its own value, and no AcceptText takes anything), and every cell of the row that the typing's handlers
// wrote (a code made from the typed name) gets its value and status of `before` back, so that nothing of the
// cancelled typing is left to be saved. The cell must still be the current one of the same row.
void cancelTyping(DataWindow& grid, const RowBeforeEdit& before, const std::string& column);

// Whether the grid holds a text typed into its current cell and not yet taken into the row (a text the
// same as the cell's value is nothing to take).
bool holdsTypedText(DataWindow& grid);

// The heading the user reads over `column`: the text of its "<column>_t" heading, without a trailing colon;
// "" for a column without one.
std::string columnHeading(Engine& grid, const std::string& column);

// A figure typed into number column `column` with more places after the point than the column keeps (a
// point in a whole-number column): the refusal, naming the column by its heading ("数量只能输入整数。");
// "" when it fits, or is no figure. Such a figure stays in the cell as typed and is refused as the cell is
// left, never read as another.
std::string figurePlacesRefusal(Engine& grid, const std::string& column, std::string_view typed);

// An attribute given as default<TAB>expression (or default~texpression): the expression's value on `row`, the
// default where there is no row; any other value as it stands.
std::string attributeOnRow(DataWindow& grid, const std::string& value, long row);

// Whether the cell of `row` and `column` takes typing: a column of a grid that is neither read-only nor
// disabled, with a tab sequence, not protected on that row (the attribute may be an expression on it) and not
// display-only.
bool cellTakesTyping(DataWindow& grid, long row, const std::string& column);

// Tab (Shift+Tab in `flags`) from a cell whose text has gone in: the grid's "key" event, then its window's
// (a handler answering 1 keeps the key), then the grid's own Tab handling, else the walk to the next
// column that takes typing.
void tabFromCell(DataWindow& grid, int flags);

}  // namespace rt::dw
