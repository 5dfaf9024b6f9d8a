// Row selection: which rows of the requestor are selected when the user clicks rows or moves the current
// row. Styles: 0 single (the clicked row alone), 1 multiple (each click toggles), 2 extended (plain click
// selects alone and anchors, Ctrl toggles and anchors, Shift selects from the anchor, Ctrl+Shift adds that
// range). The selection is the grid's own selected flag; the service keeps only its anchor and the state of
// a click deferred until the button goes up.
#pragma once

#include <optional>
#include <vector>

#include "widgets/wfc_n_cst_dwsrv.h"

namespace widgets {

class wfc_n_cst_dwsrv_rowselection : public wfc_n_cst_dwsrv {
public:
    wfc_n_cst_dwsrv_rowselection();

    int of_clicked(int x, int y, std::optional<long> row, const ClickedObject* dwo);
    int ue_on_clicked(int x, int y, long row, const ClickedObject* dwo) override { return of_clicked(x, y, row, dwo); }
    void of_mouse_down();
    void of_mouse_up();
    void of_row_mouse_down(int x, int y, std::optional<long> row, const ClickedObject* dwo);
    void of_row_mouse_up(int x, int y, std::optional<long> row, const ClickedObject* dwo);
    int of_row_focus_changed(long currentrow);
    int of_apply_pending_click();
    int of_get_selection_style() const { return ii_selection_style; }
    int of_invert_selection();
    int of_select_on_focus(std::optional<long> row);
    int of_process_key_move(std::optional<long> row, bool ctrl, bool shift);
    int of_process_click(long row);
    int of_select_extended(std::optional<long> row, bool ctrl, bool shift);
    int of_toggle_row(std::optional<long> row);
    int of_select_single_row(std::optional<long> row);
    long of_get_selected_rows(std::vector<long>& rows);
    int of_set_follow_row_focus(std::optional<bool> on);
    int of_set_selection_style(std::optional<int> style);

    long anchorRow() const { return il_anchor_row; }

private:
    rt::dw::DataWindow& dw() const { return *idw_requestor; }
    void focusStep(long row);
    void rangeStep(long target);
    void clearPending();

    int ii_selection_style = 0;
    long il_pending_row = 0;
    long il_clicked_row = 0;
    long il_last_focus_row = 0;
    long il_last_row_count = 0;
    bool ib_pending_ctrl = false;
    bool ib_pending_shift = false;
    bool ib_follow_row_focus = false;
    long il_anchor_row = 0;
    bool ib_mouse_down = false;
    bool ib_row_mouse_down = false;
};

}  // namespace widgets
