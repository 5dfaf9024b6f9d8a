/*
 * Notes the current row's key values, runs the list's retrieve again with the same arguments, then
 * looks for the row with that key.
 */
#include "corefun/list_read_again.h"

#include <algorithm>
#include <vector>

#include "runtime/dw/datawindow.h"

namespace corefun {

void readListAgain(rt::dw::Engine& list) {
    const std::vector<rt::Value>* retrieved = list.retrievedWith();
    if (!retrieved || !list.GetTransObject()) return;
    // Copied before Retrieve runs, since the pointer leads to arguments the list itself holds.
    const std::vector<rt::Value> args = *retrieved;
    const long row = list.GetRow();
    const int column = list.GetColumn();
    std::vector<int> keyColumns;
    for (int c = 1; c <= list.columnCount(); ++c)
        if (list.definition().columns[static_cast<std::size_t>(c - 1)].isKey()) keyColumns.push_back(c);
    std::vector<rt::Value> key;
    if (row >= 1 && row <= list.RowCount())
        for (int c : keyColumns) key.push_back(list.GetItem(row, c));

    if (list.Retrieve(args) < 0) return;  // the grid told why

    long at = 0;
    for (long r = 1; !key.empty() && at == 0 && r <= list.RowCount(); ++r) {
        bool same = true;
        for (std::size_t i = 0; same && i < keyColumns.size(); ++i) same = list.GetItem(r, keyColumns[i]) == key[i];
        if (same) at = r;
    }
    // Also reached when the list has no key columns. If row 7 was current and 5 rows came back,
    // row 5 becomes current; with no rows, at is 0 and SetRow is skipped.
    if (at == 0) at = std::min(row, list.RowCount());
    if (at >= 1) list.SetRow(at);
    if (column >= 1) list.SetColumn(column);
}

}  // namespace corefun
