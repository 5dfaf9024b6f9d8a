/*
 * Keeps a list's selection equal to its current row by reapplying it on row changes and
 * retrievals.
 */
#include "corefun/current_row.h"

#include "runtime/dw/controls.h"

namespace corefun {

void showChosenRow(rt::dw::DataWindow& dw, long row) {
    // Row 0 stands for all rows: the old selection is cleared first, so at most one row remains
    // selected.
    dw.SelectRow(0, false);
    if (row >= 1 && row <= dw.RowCount()) dw.SelectRow(row, true);
}

void showCurrentRow(rt::dw::DataWindow& dw) {
    for (const char* event : {"rowfocuschanged", "retrieveend"})
        dw.on(event, [&dw](rt::EventArgs&) {
            showChosenRow(dw, dw.GetRow());
            return 0L;
        });
    showChosenRow(dw, dw.GetRow());
}

}  // namespace corefun
