/*
 * Moves the grid's current cell for Tab and Shift+Tab. Each call rebuilds the list of stops from
 * the column attributes, takes the pending edit, then steps one place from the current column,
 * crossing to the neighbouring row at either end. Nothing is kept between calls, so changed
 * attributes count at the next key.
 */
#include "runtime/dw/tab_order.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/controls.h"
#include "runtime/sys/format.h"

namespace rt::dw {

namespace {

constexpr long long kOutsideTabOrder = 32766;

// Columns the Tab key stops at, in tab order.
std::vector<int> tabColumns(DataWindow& dw) {
    std::vector<std::pair<long long, int>> cols;
    for (int c = 1; c <= dw.columnCount(); ++c) {
        const std::string name = "#" + std::to_string(c);
        const std::string seq = dw.Describe(name + ".TabSequence");
        if (!isTabStop(seq) || dw.Describe(name + ".Visible") == "0") continue;
        const long long n = toLong(seq);
        cols.emplace_back(n, c);
    }
    // Pairs compare by sequence, then column number: sequences 20, 10, 10 on columns 1 to 3 give
    // 2, 3, 1.
    std::stable_sort(cols.begin(), cols.end());
    std::vector<int> out;
    for (auto& [seq, c] : cols) out.push_back(c);
    return out;
}

void moveTo(DataWindow& dw, long row, int col) {
    if (row != dw.GetRow()) {
        // A refused row change ends the move here, so the column is not changed in the old row.
        if (dw.SetRow(row) != 1) return;
        dw.ScrollToRow(row);
    }
    dw.SetColumn(col);
}

}  // namespace

bool isTabStop(const std::string& tabSequence) {
    if (!isNumber(tabSequence)) return false;
    const long long n = toLong(tabSequence);
    return n > 0 && n != kOutsideTabOrder;
}

bool tabToColumn(DataWindow& dw, bool backwards) {
    const std::vector<int> cols = tabColumns(dw);
    if (cols.empty()) return false;
    if (dw.AcceptText() < 0) return true;
    const long row = dw.GetRow();
    if (row < 1) return true;
    // A current column that is no stop gives end(); the move then stays in the row, at its first
    // stop or, backwards, its last.
    const auto at = std::find(cols.begin(), cols.end(), dw.GetColumn());
    if (!backwards) {
        if (at != cols.end() && at + 1 != cols.end()) moveTo(dw, row, *(at + 1));
        else if (at == cols.end()) moveTo(dw, row, cols.front());
        else if (row < dw.RowCount()) moveTo(dw, row + 1, cols.front());
    } else {
        if (at != cols.end() && at != cols.begin()) moveTo(dw, row, *(at - 1));
        else if (at == cols.end()) moveTo(dw, row, cols.back());
        else if (row > 1) moveTo(dw, row - 1, cols.back());
    }
    return true;
}

}  // namespace rt::dw
