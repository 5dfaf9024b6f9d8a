// Double-click row values: a double-click on a detail row collects, for every column, its name and the text
// the row shows in it.
#pragma once

#include <vector>

#include "widgets/wfc_n_cst_dwsrv.h"

namespace widgets {

struct RowValue {
    std::string column_name;
    std::string column_text;
};

class wfc_n_cst_dwsrv_doubleclickedlist : public wfc_n_cst_dwsrv {
public:
    wfc_n_cst_dwsrv_doubleclickedlist();

    int of_doubleclicked(int x, int y, long row, const ClickedObject* dwo);
    int ue_on_doubleclicked(int x, int y, long row, const ClickedObject* dwo) override {
        return of_doubleclicked(x, y, row, dwo);
    }
    // The number of entries after the collection, -1 when a column had no name.
    int of_collect_row_values();

    // Entries 1..n of the last collection (index 0 is entry 1). Entries beyond the grid's current width stay
    // from an earlier, wider collection.
    const std::vector<RowValue>& rowValues() const { return istr_row_values; }

private:
    std::vector<RowValue> istr_row_values;
};

}  // namespace widgets
