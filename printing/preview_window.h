// The preview window design of the report preview (w_dw_print_preview_popup) and the receipt preview
// (w_dw_print_preview_popup_danju), opened with the grid to preview as the object parameter. The window
// works on its own complete copy of the grid (definition, rows of every buffer, statuses), so nothing done
// here (zoom, rulers, page range, copies, printing) reaches the caller's grid. A grid without rows is refused with a
// message and the window closes before it is shown.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/present_view.h"

namespace printing {

inline constexpr const char* kNothingToPrint = "没有数据,不能打印！";

class preview_window : public rt::Window {
public:
    ~preview_window() override;

    rt::dw::DataWindow* dw_print;
    rt::StaticText* st_scale;
    rt::CheckBox* cbx_rule;
    rt::StaticText* st_1;
    rt::EditMask* em_page;
    rt::StaticText* st_font;
    rt::DropDownListBox* ddlb_pre;
    rt::CommandButton* cb_font_1;
    rt::CommandButton* cb_font_2;
    rt::EditMask* em_font;
    rt::CommandButton* cb_first;
    rt::CommandButton* cb_prior;
    rt::CommandButton* cb_next;
    rt::CommandButton* cb_last;
    rt::CommandButton* cb_option;
    rt::CommandButton* cb_printer;
    rt::CommandButton* cb_print;
    rt::CommandButton* cb_exit;

    int ii_print_range = 1;
    std::string is_page_range = "0";
    int ii_copies = 1;
    rt::Ref<rt::dw::DataWindow> idw_source;
    int ii_page_count = 0;
    double idb_zoom = 1.0;
    // Mouse modes: a drag pans from the open; the click zooms are off until a caller turns them on. A
    // right-button press turns every mode off.
    bool ib_pan_mode = true;
    bool ib_zoom_in_mode = false;
    bool ib_zoom_out_mode = false;
    bool ib_dragging = false;
    long il_drag_x = 0, il_drag_y = 0;
    long il_hscroll_base = 0, il_vscroll_base = 0;
    std::string is_pan_pointer = "SizeAll!";

    // The current page of the preview (the page its first shown row prints on).
    long current_page();
    void ue_set_page();
    // ScrollToRow of the preview; a row below the first is the first, one past the last the last.
    void wf_scroll_to_row(long row);
    // A zoom request: "smooth"/"user" (100), a line feed then the percentage, or a ratio "1:2".
    void ue_zoom(const std::string& request);
    void wf_click_zoom();
    void wf_drag_start(long x, long y);
    void wf_drag_move(long x, long y);
    void wf_list_zoom();
    void wf_typed_zoom();
    void wf_print_options();

protected:
    explicit preview_window(bool receipt);
    virtual void wf_print() = 0;

private:
    void layout(long w, long h);
    bool receipt_;
    // Paper pages for the copy when no screen presentation pages it (headless runs).
    std::unique_ptr<rt::dw::Presenter> own_paging_;
};

}  // namespace printing
