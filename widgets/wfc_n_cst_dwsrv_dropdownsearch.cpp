/*
 * Completes the text typed into a drop-down column from the entries of its list.
 * of_register_columns must run first, once the requestor is bound, to record which columns
 * qualify. Each focus change then goes through of_itemfocuschanged, which picks the record of the
 * entered column and remembers its text; of_editchanged works only while such a record is set. It
 * compares the new text with the remembered one to tell typing from deleting, and puts a match
 * into the grid through SetText and SelectText.
 */
#include "widgets/wfc_n_cst_dwsrv_dropdownsearch.h"

#include "runtime/sys/text.h"

namespace widgets {

namespace {

// lowerPrefix must already be in lower case: only s is folded here, and only A to Z, while other
// bytes must match exactly. An empty prefix matches every text.
bool startsWithIgnoringCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

// The first row (1-based) of the list whose text in `col` begins with `lowerPrefix`; 0 when none.
long firstStartingWith(const rt::dw::Engine& list, int col, const std::string& lowerPrefix) {
    const rt::dw::RowStore& store = list.rows();
    long n = 0;
    for (const rt::dw::Row& row : store.primary) {
        // Counted before the null test, so rows without a text still advance n and it stays a true
        // row number.
        ++n;
        const rt::dw::Cell cell = store.cell(row, col);
        if (!cell.isNull() && startsWithIgnoringCase(cell.text(), lowerPrefix)) return n;
    }
    return 0;
}

}  // namespace

wfc_n_cst_dwsrv_dropdownsearch::wfc_n_cst_dwsrv_dropdownsearch() {
    declareClass("wfc_n_cst_dwsrv_dropdownsearch");
}

int wfc_n_cst_dwsrv_dropdownsearch::of_register_columns() {
    rt::dw::DataWindow& dw = *idw_requestor;
    const int n = std::atoi(dw.Describe("datawindow.column.count").c_str());
    for (int i = 1; i <= n; ++i) {
        const std::string style = dw.Describe("#" + std::to_string(i) + ".Edit.Style");
        const std::string name = dw.Describe("#" + std::to_string(i) + ".Name");
        // A column that cannot be described ends the registration with -1; the entries appended
        // before it stay in istr_columns.
        if (name == "!" || style == "!") return -1;
        if (style == "dddw") {
            const std::string display = dw.Describe(name + ".dddw.displaycolumn");
            if (display == "!") return -1;
            rt::dw::DataWindowChild* child = nullptr;
            if (dw.GetChild(name, child) != 1) return -1;
            const std::string type = child->Describe(display + ".coltype");
            // A list whose display column is not of a char type is left out without an error,
            // since the search compares and proposes text.
            if (type.find("char") != std::string::npos) istr_columns.push_back({name, "dddw", child});
        } else if (style == "ddlb") {
            istr_columns.push_back({name, "ddlb", nullptr});
        }
    }
    return static_cast<int>(istr_columns.size());
}

// Positions are 1-based so that 0 can mean "not registered"; a null or blank name gives -1. The
// name must match in letter case too.
int wfc_n_cst_dwsrv_dropdownsearch::of_find_column(const std::optional<std::string>& name) const {
    if (!name || rt::trim(*name).empty()) return -1;
    for (std::size_t i = 0; i < istr_columns.size(); ++i)
        if (istr_columns[i].column_name == *name) return static_cast<int>(i) + 1;
    return 0;
}

void wfc_n_cst_dwsrv_dropdownsearch::of_itemfocuschanged(long row, const std::string& column) {
    // Switched off first, so that every early return below leaves of_editchanged idle until a
    // registered drop-down column gets the focus.
    ib_search = false;
    ii_current_column = 0;
    is_text_prev.clear();
    rt::dw::DataWindow* dw = requestor();
    if (!dw || column.empty() || row < 1) return;
    const std::string style = dw->Describe(column + ".Edit.Style");
    if (style != "dddw" && style != "ddlb") return;
    const std::string name = dw->Describe(column + ".Name");
    const int k = of_find_column(name);
    if (k < 1) return;
    ib_search = true;
    ii_current_column = k;
    Column& rec = istr_columns[k - 1];
    if (style == "dddw") {
        is_text_prev = dw->GetText();
        // A drop-down list the grid has since replaced is fetched again, so the search reads the live one.
        rt::dw::DataWindowChild* child = nullptr;
        if (dw->GetChild(name, child) == 1) rec.dropdown_child = child;
    } else {
        const std::string v = dw->GetValue(name, static_cast<int>(row));
        // The shown text stands before the tab: "Open\tO" has its tab at 5, so the first 4
        // characters, "Open", are remembered.
        is_text_prev = rt::left(v, rt::pos(v, "\t") - 1);
    }
}

int wfc_n_cst_dwsrv_dropdownsearch::ue_on_editchanged(long row, const std::string& column, std::string& text) {
    std::optional<std::string> data = text;
    const int r = of_editchanged(row, column, data);
    if (data) text = *data;
    return r;
}

void wfc_n_cst_dwsrv_dropdownsearch::selectText(long start, long length) {
    if (rt::dw::DataWindow* dw = requestor()) dw->SelectText(start, length);
}

int wfc_n_cst_dwsrv_dropdownsearch::of_editchanged(long, const std::string& column,
                                                   std::optional<std::string>& data) {
    rt::dw::DataWindow* dw = requestor();
    if (!dw || column.empty()) return 0;
    if (!ib_search || ii_current_column < 1) return 0;
    const std::string name = dw->Describe(column + ".Name");
    const long long len = data ? rt::len(*data) : -1;
    const std::string text = data ? *data : std::string();
    // Shorter text means the user deleted, and completing it would put the deleted part back. With
    // "Ber" remembered, "Be" only clears the memory, and the next longer text is searched again.
    // Null data counts as length -1 and ends here as well.
    if (len < rt::len(is_text_prev) || rt::lower(text) == rt::lower(is_text_prev)) {
        is_text_prev.clear();
        return 0;
    }
    // The typed text is kept, not the proposal. After "B" is completed to "Berlin", typing "e"
    // over the selected tail gives "Be"; measured against "Berlin" that would look like a
    // deletion.
    is_text_prev = text;
    const Column& r = istr_columns[ii_current_column - 1];
    bool found = false;
    std::string proposal;
    if (r.edit_style == "dddw") {
        // The first entry, in row order, whose shown text begins with the typed text, letter case aside:
        // what the find "Lower(Left(display, len)) = typed" answers, read straight from the list's rows so
        // that no typed character is ever read as part of an expression.
        const std::string display = dw->Describe(name + ".dddw.displaycolumn");
        if (rt::dw::DataWindowChild* child = r.dropdown_child) {
            const int col = child->columnNumber(display);
            const long f = col > 0 ? firstStartingWith(*child, col, rt::lower(text)) : 0;
            found = f > 0;
            if (found) proposal = child->GetItemString(f, col);
        }
    } else {
        // Entries are numbered from 1 and the first empty answer ends the list.
        for (int p = 1;; ++p) {
            const std::string v = dw->GetValue(name, p);
            if (v.empty()) break;
            if (rt::lower(rt::left(v, len)) == rt::lower(text)) {
                found = true;
                proposal = rt::left(v, rt::pos(v, "\t") - 1);
                break;
            }
        }
    }
    if (found) {
        ii_search_result = 0;
        dw->SetText(proposal);
        data = proposal;
        const long long plen = rt::len(proposal);
        // Text that is already complete gets the cursor behind its last character. Otherwise the
        // selection starts right after the typed part: "Be" completed to "Berlin" selects from
        // position 3.
        if (len == plen)
            selectText(static_cast<long>(plen + 1), 0);
        else
            selectText(static_cast<long>(len + 1), static_cast<long>(plen));
    } else {
        ii_search_result = 1;
        selectText(static_cast<long>(len), static_cast<long>(len));
    }
    return ii_search_result;
}

}  // namespace widgets
