// Header-click sort: the first click on a column's header sorts it ascending, each further click on the same
// header reverses the order; columns with a looked-up text sort by what the user sees.
#pragma once

#include <optional>

#include "widgets/wfc_n_cst_dwsrv.h"

namespace widgets {

class wfc_n_cst_dwsrv_sort : public wfc_n_cst_dwsrv {
public:
    wfc_n_cst_dwsrv_sort();

    int of_clicked(int x, int y, long row, const ClickedObject* dwo);
    int ue_on_clicked(int x, int y, long row, const ClickedObject* dwo) override { return of_clicked(x, y, row, dwo); }

    bool of_get_header_sort() const { return ib_header_sort; }
    bool of_get_display_sort() const { return ib_display_sort; }
    int of_set_header_sort(std::optional<bool> on);
    int of_set_display_sort(std::optional<bool> on);
    // The criteria to the requestor's SetSort (no sort yet); -1 without a requestor or criteria.
    int of_set_sort(const std::optional<std::string>& criteria);
    int of_sort();
    bool of_has_display_value(const std::optional<std::string>& column);

    const std::optional<std::string>& sortColumn() const { return is_sort_column; }
    const std::optional<std::string>& sortOrder() const { return is_sort_order; }

private:
    bool ib_header_sort = false;
    bool ib_display_sort = false;
    std::optional<std::string> is_sort_column;
    std::optional<std::string> is_sort_order;
};

}  // namespace widgets
