// The grid control ancestor of the card library's lists. Bound to the shared transaction and with header
// sorting on from its construction; it owns four list services that its switches create and destroy
// (header sort, row selection, drop-down search, double-click row values) and hands its clicks, double
// clicks and typing to the ones present; database errors go to f_listdberror.
//
//   auto* list = add<widgets::wfc_u_dw>("dw_1");
//   list->SetDataObject("d_x");
//   list->of_set_row_selection(true);      // 1 created, 0 already there, -1 null switch
//   list->of_set_row_colors(4);            // six fixed alternating schemes
//
// Hooks a placed list extends with on(): "ue_key_pressed" [key, flags] (raised for every key in the list),
// "ue_enter_pressed" (Enter in the list), "ue_mouse_event", "ue_notify". Each answers the Message object's
// return value when nothing else does.
#pragma once

#include <memory>
#include <optional>

#include "runtime/dw/controls.h"
#include "widgets/wfc_n_cst_dwsrv_doubleclickedlist.h"
#include "widgets/wfc_n_cst_dwsrv_dropdownsearch.h"
#include "widgets/wfc_n_cst_dwsrv_rowselection.h"
#include "widgets/wfc_n_cst_dwsrv_sort.h"

namespace widgets {

class wfc_u_dw : public rt::dw::DataWindow {
public:
    wfc_u_dw();
    ~wfc_u_dw() override;

    // "当前行数 <first> - <last>    总行数 <rows>" handed to the display's text.
    void of_row_status_text(rt::Control& display);
    void of_set_row_colors(std::optional<int> scheme);
    int of_set_doubleclick_list(std::optional<bool> on);
    int of_set_dropdown_search(std::optional<bool> on);
    int of_set_row_selection(std::optional<bool> on);
    int of_set_sort(std::optional<bool> on);
    int of_set_user_flag(std::optional<bool> flag);

    std::pair<long, long> selectedText() const { return SelectedTextRange(); }

    bool handleKey(int key, int flags) override;

    // The front end raises "editchanged" before the grid holds the keystroke, so a handler that works out
    // the current row from its values first takes the text the event carries and accepts it. A number
    // column takes it only while it reads as a number (or is empty) that the column's meaning takes; anything
    // else waits for the cell to be left, where the grid refuses it with its message. True when taken.
    bool takeTypedText(const std::string& typed);

    wfc_n_cst_dwsrv_sort* sort_service() const { return sort_.get(); }
    wfc_n_cst_dwsrv_rowselection* row_selection_service() const { return rowSelection_.get(); }
    wfc_n_cst_dwsrv_doubleclickedlist* doubleclick_service() const { return doubleClick_.get(); }
    wfc_n_cst_dwsrv_dropdownsearch* dropdown_search_service() const { return dropdownSearch_.get(); }
    std::optional<int> dropdown_search_result() const { return dropdownSearchResult_; }
    bool user_flag() const { return userFlag_; }

private:
    static long defaultResult();
    void switchOffAll();

    std::optional<int> dropdownSearchResult_ = 0;
    std::shared_ptr<wfc_n_cst_dwsrv_doubleclickedlist> doubleClick_;
    std::shared_ptr<wfc_n_cst_dwsrv_dropdownsearch> dropdownSearch_;
    std::shared_ptr<wfc_n_cst_dwsrv_rowselection> rowSelection_;
    std::shared_ptr<wfc_n_cst_dwsrv_sort> sort_;
    bool userFlag_ = false;
};

}  // namespace widgets
