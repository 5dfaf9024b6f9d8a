/*
 * Sorts the grid when a header text is clicked. of_clicked derives the column from the header's
 * name, updates the remembered column and direction, and builds the criteria; of_set_sort must
 * hand these over before of_sort applies them. Header sorting is off until of_set_header_sort
 * switches it on.
 */
#include "widgets/wfc_n_cst_dwsrv_sort.h"

#include "runtime/sys/text.h"

namespace widgets {

wfc_n_cst_dwsrv_sort::wfc_n_cst_dwsrv_sort() { declareClass("wfc_n_cst_dwsrv_sort"); }

int wfc_n_cst_dwsrv_sort::of_set_header_sort(std::optional<bool> on) {
    if (!on) return -1;
    ib_header_sort = *on;
    return 1;
}

int wfc_n_cst_dwsrv_sort::of_set_display_sort(std::optional<bool> on) {
    if (!on) return -1;
    ib_display_sort = *on;
    return 1;
}

int wfc_n_cst_dwsrv_sort::of_set_sort(const std::optional<std::string>& criteria) {
    rt::dw::DataWindow* dw = requestor();
    if (!dw || !criteria) return -1;
    return dw->SetSort(*criteria);
}

int wfc_n_cst_dwsrv_sort::of_sort() { return (*idw_requestor).Sort(); }

bool wfc_n_cst_dwsrv_sort::of_has_display_value(const std::optional<std::string>& column) {
    if (!column || rt::trim(*column).empty()) return false;
    rt::dw::DataWindow& dw = *idw_requestor;
    const std::string style = rt::lower(dw.Describe(*column + ".Edit.Style"));
    // Other edit styles count too when they carry a code table; for style "edit" the property
    // asked for is column.edit.CodeTable.
    const std::string codetable = rt::lower(dw.Describe(*column + "." + style + ".CodeTable"));
    return style == "dddw" || style == "ddlb" || codetable == "yes";
}

int wfc_n_cst_dwsrv_sort::of_clicked(int, int, long, const ClickedObject* dwo) {
    if (!dwo) return -1;
    if (!of_get_header_sort()) return 0;
    if (dwo->name == "datawindow") return 0;
    if (dwo->band != "header") return 0;
    const std::string& h = dwo->name;
    const std::string& s = is_header_suffix;
    // The header must end in the suffix and leave a name before it: "city_t" gives "city", while
    // "city" and a bare "_t" give -1.
    if (h.size() < s.size() || h.compare(h.size() - s.size(), s.size(), s) != 0) return -1;
    const std::string c = h.substr(0, h.size() - s.size());
    if (rt::trim(c).empty()) return -1;
    // The remembered direction changes before the grid is touched, even when the sort then fails.
    if (is_sort_column && *is_sort_column == c) {
        // The order text carries its own leading space, so "city" gives "city A" on the first
        // click and "city D" on the second.
        is_sort_order = (is_sort_order && *is_sort_order == " A") ? " D" : " A";
    } else {
        is_sort_column = c;
        is_sort_order = " A";
    }
    const bool display = of_get_display_sort();
    const bool looked = of_has_display_value(c);
    const std::string criteria =
        display && looked ? "LookUpDisplay(" + c + ") " + *is_sort_order : *is_sort_column + *is_sort_order;
    // A negative answer from either step is passed on unchanged, and the sort is not run on
    // refused criteria.
    if (int r = of_set_sort(criteria); r < 0) return r;
    if (int r = of_sort(); r < 0) return r;
    return 1;
}

}  // namespace widgets
