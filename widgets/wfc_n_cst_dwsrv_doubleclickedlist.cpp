/*
 * Walks all columns of the grid after a double-click on a detail row and stores each name and
 * text; a failed collection is answered as 0, not -1.
 */
#include "widgets/wfc_n_cst_dwsrv_doubleclickedlist.h"

namespace widgets {

wfc_n_cst_dwsrv_doubleclickedlist::wfc_n_cst_dwsrv_doubleclickedlist() {
    declareClass("wfc_n_cst_dwsrv_doubleclickedlist");
}

int wfc_n_cst_dwsrv_doubleclickedlist::of_doubleclicked(int, int, long row, const ClickedObject* dwo) {
    if (!dwo) return -1;
    if (dwo->name == "datawindow") return 0;
    if (dwo->band != "detail") return 0;
    if (row == 0) return 0;
    return of_collect_row_values() == -1 ? 0 : 1;
}

int wfc_n_cst_dwsrv_doubleclickedlist::of_collect_row_values() {
    rt::dw::DataWindow& dw = *idw_requestor;
    const int n = std::atoi(dw.Describe("datawindow.column.count").c_str());
    for (int i = 1; i <= n; ++i) {
        // GetColumnName and GetText answer for the current column, so it moves first; the grid is
        // left on the last column visited.
        dw.SetColumn(i);
        std::string name = dw.GetColumnName();
        std::string text = dw.GetText();
        if (name.empty()) return -1;
        if (static_cast<int>(istr_row_values.size()) < i) istr_row_values.resize(i);
        istr_row_values[i - 1] = {std::move(name), std::move(text)};
    }
    return static_cast<int>(istr_row_values.size());
}

}  // namespace widgets
