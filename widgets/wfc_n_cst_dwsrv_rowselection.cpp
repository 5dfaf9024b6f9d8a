/*
 * Turns clicks, key moves and focus changes into SelectRow and SetRow calls on the requestor. A
 * click enters through of_clicked or of_row_mouse_down, and of_process_click picks the rule for
 * the style. In the extended style the button flags can put a click off: of_select_extended then
 * stores the row and keys, and the button-up methods replay them through of_apply_pending_click.
 * of_row_focus_changed relies on the row and row count it saw last, so it has to be told of every
 * move.
 */
#include "widgets/wfc_n_cst_dwsrv_rowselection.h"

namespace widgets {

wfc_n_cst_dwsrv_rowselection::wfc_n_cst_dwsrv_rowselection() { declareClass("wfc_n_cst_dwsrv_rowselection"); }

void wfc_n_cst_dwsrv_rowselection::clearPending() {
    il_pending_row = 0;
    ib_pending_ctrl = false;
    ib_pending_shift = false;
}

void wfc_n_cst_dwsrv_rowselection::focusStep(long row) {
    if (dw().GetRow() != row) dw().SetRow(row);
}

// Selects from the anchor to t in either direction: anchor 5 and t 3 select 5, 4 and 3. The anchor
// stays, so repeated Shift clicks pivot on the same row, and rows outside the range keep their
// state unless the caller cleared them. Without an anchor only t is selected.
void wfc_n_cst_dwsrv_rowselection::rangeStep(long t) {
    const long a = il_anchor_row;
    if (a == 0) {
        dw().SelectRow(t, true);
        return;
    }
    rt::setRedraw(dw(), false);
    if (a > t) {
        for (long r = a; r >= t; --r) dw().SelectRow(r, true);
    } else {
        for (long r = a; r <= t; ++r) dw().SelectRow(r, true);
    }
    rt::setRedraw(dw(), true);
}

int wfc_n_cst_dwsrv_rowselection::of_clicked(int, int, std::optional<long> row, const ClickedObject* dwo) {
    if (!requestor() || !dwo || !row || *row < 1) return -1;
    // Recorded before the click is processed, because processing can move the current row and
    // of_row_focus_changed must recognise that move as the click's own.
    il_clicked_row = *row;
    return of_process_click(*row);
}

void wfc_n_cst_dwsrv_rowselection::of_mouse_down() {
    ib_mouse_down = true;
    ib_row_mouse_down = false;
}

void wfc_n_cst_dwsrv_rowselection::of_mouse_up() {
    // Both flags must drop before the replay, or of_select_extended would defer a Ctrl click a
    // second time and it would be lost.
    ib_mouse_down = false;
    ib_row_mouse_down = false;
    of_apply_pending_click();
}

void wfc_n_cst_dwsrv_rowselection::of_row_mouse_down(int, int, std::optional<long> row, const ClickedObject*) {
    ib_row_mouse_down = true;
    ib_mouse_down = false;
    if (requestor() && row && *row >= 1) {
        il_clicked_row = *row;
        of_process_click(*row);
    }
}

void wfc_n_cst_dwsrv_rowselection::of_row_mouse_up(int, int, std::optional<long>, const ClickedObject*) {
    ib_mouse_down = false;
    ib_row_mouse_down = false;
    of_apply_pending_click();
}

int wfc_n_cst_dwsrv_rowselection::of_row_focus_changed(long currentrow) {
    if (!requestor()) return -1;
    int result = 1;
    if (ib_follow_row_focus) {
        const long count = dw().RowCount();
        // One row fewer, with the current row one up or at 1, is taken as a deletion and selects
        // nothing: from row 5 of 10 to row 4 of 9.
        const bool deleted =
            (currentrow == il_last_focus_row - 1 || currentrow == 1) && count == il_last_row_count - 1;
        const bool clicked = currentrow == il_clicked_row;
        if (!deleted && !clicked) result = of_select_on_focus(currentrow);
    }
    // Kept up to date even while following is off, so the first comparison after switching it on
    // uses current values.
    il_clicked_row = 0;
    il_last_focus_row = currentrow;
    il_last_row_count = dw().RowCount();
    return result;
}

int wfc_n_cst_dwsrv_rowselection::of_apply_pending_click() {
    if (!requestor()) return -1;
    int result = 1;
    if (ii_selection_style == 2 && il_pending_row > 0)
        result = of_select_extended(il_pending_row, ib_pending_ctrl, ib_pending_shift);
    clearPending();
    return result;
}

int wfc_n_cst_dwsrv_rowselection::of_invert_selection() {
    if (!requestor()) return -1;
    const long n = dw().RowCount();
    rt::setRedraw(dw(), false);
    for (long r = 1; r <= n; ++r) dw().SelectRow(r, !dw().IsSelected(r));
    rt::setRedraw(dw(), true);
    return 1;
}

int wfc_n_cst_dwsrv_rowselection::of_select_on_focus(std::optional<long> row) {
    if (ii_selection_style != 0) return -1;
    return of_select_single_row(row);
}

// A plain move selects the row and anchors it, Shift replaces the selection with the range from
// the anchor, and Ctrl moves only the current row. The selection style is not consulted, and a
// requestor must be bound.
int wfc_n_cst_dwsrv_rowselection::of_process_key_move(std::optional<long> row, bool ctrl, bool shift) {
    if (!row || *row < 1) return -1;
    clearPending();
    if (shift) {
        dw().SelectRow(0, false);
        rangeStep(*row);
    } else if (!ctrl) {
        of_select_single_row(*row);
        il_anchor_row = *row;
    }
    focusStep(*row);
    return 1;
}

int wfc_n_cst_dwsrv_rowselection::of_process_click(long row) {
    switch (ii_selection_style) {
        case 0: return of_select_single_row(row);
        case 1: return of_toggle_row(row);
        case 2: {
            const bool ctrl = rt::keyDown(rt::KeyControl);
            const bool shift = rt::keyDown(rt::KeyShift);
            return of_select_extended(row, ctrl, shift);
        }
        default: return -1;
    }
}

// Rows below 1 are refused: row 0 would reach SelectRow, where it stands for every row.
int wfc_n_cst_dwsrv_rowselection::of_select_extended(std::optional<long> row, bool ctrl, bool shift) {
    if (!row || *row < 1) return -1;
    const long r = *row;
    const bool selected = dw().IsSelected(r);
    // Put off until the button goes up: a Ctrl click under either flag, and a plain click on a
    // selected row under ib_mouse_down, which would otherwise drop the other selected rows at
    // once.
    const bool defer = ((ib_mouse_down || ib_row_mouse_down) && ctrl && !shift) ||
                       (selected && ib_mouse_down && !ctrl && !shift);
    if (defer) {
        il_pending_row = r;
        ib_pending_ctrl = ctrl;
        ib_pending_shift = shift;
        return 1;
    }
    clearPending();
    // Under ib_row_mouse_down a plain press on a selected row keeps the whole selection, and
    // nothing is left to replay on release.
    if (selected && ib_row_mouse_down && !ctrl && !shift) return 1;
    if (ctrl && !shift) {
        dw().SelectRow(r, !dw().IsSelected(r));
        il_anchor_row = r;
    } else if (shift) {
        // Ctrl+Shift skips the clearing, so the range is added to what is already selected.
        if (!ctrl) dw().SelectRow(0, false);
        rangeStep(r);
    } else {
        of_select_single_row(r);
        il_anchor_row = r;
    }
    focusStep(r);
    return 1;
}

int wfc_n_cst_dwsrv_rowselection::of_toggle_row(std::optional<long> row) {
    if (!row || *row < 1) return -1;
    dw().SelectRow(*row, !dw().IsSelected(*row));
    focusStep(*row);
    return 1;
}

// Leaves the anchor alone; callers that need one set it afterwards.
int wfc_n_cst_dwsrv_rowselection::of_select_single_row(std::optional<long> row) {
    if (!row || *row < 1) return -1;
    dw().SelectRow(0, false);
    dw().SelectRow(*row, true);
    focusStep(*row);
    return 1;
}

long wfc_n_cst_dwsrv_rowselection::of_get_selected_rows(std::vector<long>& rows) {
    if (!requestor()) return -1;
    long n = 0;
    // rows grows when needed but never shrinks, so only the first n entries count: with 5 entries
    // passed in and 2 rows selected, the last 3 are old.
    for (long r = dw().GetSelectedRow(0); r > 0; r = dw().GetSelectedRow(r)) {
        if (static_cast<long>(rows.size()) <= n) rows.resize(n + 1);
        rows[n++] = r;
    }
    return n;
}

int wfc_n_cst_dwsrv_rowselection::of_set_follow_row_focus(std::optional<bool> on) {
    if (!on) return -1;
    ib_follow_row_focus = *on;
    return 1;
}

int wfc_n_cst_dwsrv_rowselection::of_set_selection_style(std::optional<int> style) {
    if (!style || *style < 0 || *style > 2) return -1;
    ii_selection_style = *style;
    return 1;
}

}  // namespace widgets
