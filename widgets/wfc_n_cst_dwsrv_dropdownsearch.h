// Type-ahead in drop-down columns ("dddw" and "ddlb"): while the user types, the first entry whose shown
// text begins with the typed text (letter case ignored) replaces the edit text, with the completed tail
// selected so the next keystroke overwrites it.
#pragma once

#include <optional>
#include <vector>

#include "widgets/wfc_n_cst_dwsrv.h"

namespace widgets {

class wfc_n_cst_dwsrv_dropdownsearch : public wfc_n_cst_dwsrv {
public:
    wfc_n_cst_dwsrv_dropdownsearch();

    struct Column {
        std::string column_name;
        std::string edit_style;  // "dddw" or "ddlb"
        rt::dw::DataWindowChild* dropdown_child = nullptr;
    };

    // 0 when nothing was searched or an entry was proposed, 1 when nothing matched.
    int of_editchanged(long row, const std::string& column, std::optional<std::string>& data);
    void of_itemfocuschanged(long row, const std::string& column);
    int of_register_columns();
    int of_find_column(const std::optional<std::string>& name) const;

    int ue_on_editchanged(long row, const std::string& column, std::string& text) override;
    void ue_on_itemfocuschanged(long row, const std::string& column) override { of_itemfocuschanged(row, column); }

    const std::vector<Column>& columns() const { return istr_columns; }
    bool searching() const { return ib_search; }
    int searchResult() const { return ii_search_result; }

private:
    void selectText(long start, long length);

    std::vector<Column> istr_columns;
    int ii_current_column = 0;
    bool ib_search = false;
    std::string is_text_prev;
    int ii_search_result = 0;
};

}  // namespace widgets
