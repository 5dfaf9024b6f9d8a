// The grid as objects of the object model.
#include "runtime/dw/controls.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/uidriver.h"
#include "runtime/sys/format.h"

namespace rt::dw {

namespace {

// Columns the Tab key stops at, in tab order.
std::vector<int> tabColumns(DataWindow& dw) {
    std::vector<std::pair<long long, int>> cols;
    for (int c = 1; c <= dw.columnCount(); ++c) {
        const std::string name = "#" + std::to_string(c);
        const std::string seq = dw.Describe(name + ".TabSequence");
        if (!isNumber(seq)) continue;
        const long long n = toLong(seq);
        if (n <= 0 || dw.Describe(name + ".Visible") == "0") continue;
        cols.emplace_back(n, c);
    }
    std::stable_sort(cols.begin(), cols.end());
    std::vector<int> out;
    for (auto& [seq, c] : cols) out.push_back(c);
    return out;
}

void moveTo(DataWindow& dw, long row, int col) {
    if (row != dw.GetRow()) {
        if (dw.SetRow(row) != 1) return;
        dw.ScrollToRow(row);
    }
    dw.SetColumn(col);
}

}  // namespace

DataWindow::DataWindow() {
    declareClass("datawindow");
    setTabOrder(10);
}


int DataWindow::SaveAs() {
    if (hasSaveAsHook()) return Engine::SaveAs();
    UiDriver* d = app().driver();
    if (!d) return -1;
    FileDialogRequest r;
    r.title = "另存为";
    r.extension = "xls";
    r.filter = "Excel文件 (*.xls),*.xls,文本文件 (*.txt),*.txt,CSV文件 (*.csv),*.csv,HTML表格 (*.htm),*.htm";
    FileDialogAnswer a = d->getFileSaveName(r);
    if (a.result != 1 || a.path.empty()) return -1;
    std::string ext = lowerAscii(std::filesystem::path(a.path).extension().string());
    SaveAsType type = ext == ".xls" ? SaveAsType::Excel
                      : ext == ".csv" ? SaveAsType::CSV
                      : (ext == ".htm" || ext == ".html") ? SaveAsType::HTMLTable
                                                          : SaveAsType::Text;
    return Engine::SaveAs(a.path, type, true);
}

bool DataWindow::handleKey(int key, int flags) {
    return key == KeyTab && tabToColumn((flags & KeyFlagShift) != 0);
}

bool DataWindow::tabToColumn(bool backwards) {
    const std::vector<int> cols = tabColumns(*this);
    if (cols.empty()) return false;
    if (AcceptText() < 0) return true;
    const long row = GetRow();
    if (row < 1) return true;
    const auto at = std::find(cols.begin(), cols.end(), GetColumn());
    if (!backwards) {
        if (at != cols.end() && at + 1 != cols.end()) moveTo(*this, row, *(at + 1));
        else if (at == cols.end()) moveTo(*this, row, cols.front());
        else if (row < RowCount()) moveTo(*this, row + 1, cols.front());
    } else {
        if (at != cols.end() && at != cols.begin()) moveTo(*this, row, *(at - 1));
        else if (at == cols.end()) moveTo(*this, row, cols.back());
        else if (row > 1) moveTo(*this, row - 1, cols.back());
    }
    return true;
}

}  // namespace rt::dw
