/*
 * Runs the prefix search for a find box and hands the picked row back to it. The box sets the text
 * and posts "showend", which wraps the list's own select in a LIKE filter, retrieves, and puts the
 * select back. Row changes and double-clicks then write the key and display text into the box.
 * Clicks on headings sort and draw an arrow, while clicks on rows maintain a multiple selection
 * whose anchor and pending release are shared between the press and the button-up handler.
 */
#include "search/uo_editfind_dw.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace search {

namespace {

std::string line(const std::string& name, long x1, const char* y1, long x2, const char* y2, const char* color) {
    return "create line(band=Foreground x1='" + std::to_string(x1) + "' y1='" + y1 + "' x2='" + std::to_string(x2) +
           "' y2='" + y2 + "' name=" + name + " pen.color='" + color + "')";
}

}  // namespace

uo_editfind_dw::uo_editfind_dw() {
    declareClass("uo_editfind_dw");
    on("constructor", [this](rt::EventArgs&) {
        setVisible(false);
        if (rt::sql::Transaction* tx = corefun::SQLCA()) SetTransObject(tx);
        return 0L;
    });
    on("showend", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    // Answering 1 stops the retrieval at the row whose number equals il_max_rows; a limit of 0
    // never stops it, so all rows come in.
    on("retrieverow", [this](rt::EventArgs& a) { return il_max_rows != 0 && a.argLong(0) == il_max_rows ? 1L : 0L; });
    on("rowfocuschanged", [this](rt::EventArgs& a) {
        // The flag set by Enter swallows one row change, so that change does not overwrite what
        // the box already holds.
        if (ib_enter_pressed) {
            ib_enter_pressed = false;
            return 0L;
        }
        if (a.argLong(0) > 0) of_choose_row(static_cast<long>(a.argLong(0)));
        return 0L;
    });
    on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.argLong(2) > 0) of_choose_row(static_cast<long>(a.argLong(2)));
        setVisible(false);
        return 0L;
    });
    on("clicked", [this](rt::EventArgs& a) {
        clicked(static_cast<long>(a.argLong(2)), a.argString(3));
        return 0L;
    });
    on("ue_lbuttonup", [this](rt::EventArgs&) {
        // Only a press on an already selected row leaves work for the release: with Ctrl that row
        // is deselected, otherwise it becomes the only selected one.
        if (!ib_select_on_release) return 0L;
        ib_select_on_release = false;
        if (rt::keyDown(rt::KeyControl)) {
            SelectRow(il_anchor_row, false);
        } else {
            SelectRow(0, false);
            SelectRow(il_anchor_row, true);
        }
        il_anchor_row = 0;
        return 0L;
    });
}

long uo_editfind_dw::search() {
    // The column must be one of the list's; the typed text goes into the LIKE pattern as a literal with its
    // quotes doubled (a typed % or _ keeps its LIKE meaning).
    const int col = columnNumber(is_find_column);
    if (col < 1) return -1;
    std::string column = Describe("#" + std::to_string(col) + ".dbname");
    // The outer select sees only the column's bare name, so a table prefix is dropped: "item.code"
    // becomes "code".
    if (const auto dot = column.rfind('.'); dot != std::string::npos) column = column.substr(dot + 1);
    std::string quoted;
    for (char c : is_find_text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    std::string doubled;
    for (char c : column) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string s = GetSQLSelect();
    // The host's select stays whole inside; its own WHERE, in whatever letter case, is never extended.
    SetSQLSelect("select * from (" + s + ") where \"" + doubled + "\" like '" + quoted + "%'");
    if (rt::sql::Transaction* tx = corefun::SQLCA()) SetTransObject(tx);
    const long rows = Retrieve();
    // Put back the unwrapped select, or the next search would nest this filter inside its own.
    SetSQLSelect(s);
    return rows;
}

// Enter closes the list and returns the focus to the box without choosing again, since moving to a
// row has already filled the box. The key is reported as handled and does not reach the
// DataWindow.
bool uo_editfind_dw::handleKey(int key, int flags) {
    if (key == rt::KeyEnter) {
        ib_enter_pressed = true;
        setVisible(false);
        if (uo_editfind* edit = iuo_edit.get()) edit->setFocus();
        return true;
    }
    return rt::dw::DataWindow::handleKey(key, flags);
}

// Needs iuo_edit to be set and row to be a real row. A null key empties il_key instead of becoming
// 0, and a null display value shows as empty text.
void uo_editfind_dw::of_choose_row(long row) {
    uo_editfind& edit = *iuo_edit;
    const rt::Value key = GetItem(row, is_key_column);
    if (key.isNull())
        edit.il_key.reset();
    else
        edit.il_key = static_cast<long>(key.toDouble());
    const rt::Value shown = GetItem(row, is_show_column);
    edit.setText(shown.isNull() ? std::string() : shown.toString());
}

// Replaces the selection with the rows from the anchor to this one, in either direction: anchor 5
// and row 2 select 5, 4, 3 and 2. Without an anchor the selection just ends up empty. Both exits
// must turn drawing on again.
int uo_editfind_dw::of_select_range(long row) {
    rt::setRedraw(*this, false);
    SelectRow(0, false);
    if (il_anchor_row == 0) {
        rt::setRedraw(*this, true);
        return 1;
    }
    if (il_anchor_row > row) {
        for (long r = il_anchor_row; r >= row; --r) SelectRow(r, true);
    } else {
        for (long r = il_anchor_row; r <= row; ++r) SelectRow(r, true);
    }
    rt::setRedraw(*this, true);
    return 1;
}

void uo_editfind_dw::of_draw_arrow_asc(int x) {
    // The three lines have fixed names, so the previous arrow goes first, whichever column and
    // direction it marked.
    for (const char* n : {"l_arrowLine_1", "l_arrowLine_2", "l_arrowLine_3"}) Modify(std::string("destroy ") + n);
    Modify(line("l_arrowLine_1", x, "24", x - 50, "24", "0"));
    Modify(line("l_arrowLine_3", x + 5, "24", x - 27, "52", "16777215"));
    Modify(line("l_arrowLine_2", x - 50, "24", x - 23, "48", "0"));
}

void uo_editfind_dw::of_draw_arrow_desc(int x) {
    for (const char* n : {"l_arrowLine_1", "l_arrowLine_2", "l_arrowLine_3"}) Modify(std::string("destroy ") + n);
    Modify(line("l_arrowLine_1", x, "24", x - 32, "52", "0"));
    Modify(line("l_arrowLine_3", x, "24", x + 32, "52", "16777215"));
    Modify(line("l_arrowLine_2", x + 27, "48", x - 27, "48", "16777215"));
}

void uo_editfind_dw::clicked(long row, const std::string& n) {
    if (row == 0 && !n.empty()) {
        // The arrow sits just inside the heading's right end: X 100 and Width 300 give 380.
        const int hx = static_cast<int>(rt::toLong(Describe(n + ".X")) + rt::toLong(Describe(n + ".Width")) - 20);
        if (Describe(n + ".Text") != "!" && Describe(n + ".Band") == "header") {
            // A heading is named after its column plus a two-character suffix, so "code_t" sorts
            // by "code".
            const std::string c = n.size() >= 2 ? n.substr(0, n.size() - 2) : std::string();
            if (is_sort_column != c) {
                is_sort_column = c;
                of_draw_arrow_asc(hx);
                is_sort_order = "A";
            } else if (is_sort_order == "A") {
                // The ascending arrow extends left from its x and the descending one spreads to
                // both sides, so the shift of 20 keeps them in about the same place.
                of_draw_arrow_desc(hx - 20);
                is_sort_order = "D";
            } else {
                of_draw_arrow_asc(hx);
                is_sort_order = "A";
            }
            SetSort(is_sort_column + " " + is_sort_order);
            Sort();
        }
    }
    if (row <= 0) return;
    if (rt::keyDown(rt::KeyShift)) {
        of_select_range(row);
    } else if (IsSelected(row)) {
        // The selection stays as it is until the button comes up, so pressing on one of several
        // selected rows does not drop the others at once.
        il_anchor_row = row;
        ib_select_on_release = true;
    } else if (rt::keyDown(rt::KeyControl)) {
        il_anchor_row = row;
        SelectRow(row, true);
    } else {
        il_anchor_row = row;
        SelectRow(0, false);
        SelectRow(row, true);
    }
}

}  // namespace search
