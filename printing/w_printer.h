// The printer set-up dialog of a list: printer, orientation, collation and page range; the four margins
// in centimetres; the paper; scale, copies, even or odd pages and print to a file. OK writes the choices
// into the list's print properties (they stay with the list, so the next opening shows them again); the
// print button also prints.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"

namespace printing {

// The printers the workstation knows (the front end fills it from CUPS); empty: print to a file only.
using PrinterListProvider = std::function<std::vector<std::string>()>;
void setPrinterListProvider(PrinterListProvider provider);

class w_printer : public rt::Window {
public:
    w_printer();

    rt::CommandButton* cb_3 = nullptr;
    rt::CommandButton* cb_advance = nullptr;
    rt::Tab* tab_print = nullptr;
    rt::CommandButton* cb_2 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    // printer page
    rt::TabPage* tabpage_printer = nullptr;
    rt::DropDownListBox* ddlb_printer = nullptr;
    rt::RadioButton *rb_portrait = nullptr, *rb_landscape = nullptr;
    rt::CheckBox* cbx_collate = nullptr;
    rt::CheckBox* cbx_normal = nullptr;
    rt::RadioButton *rb_all = nullptr, *rb_current = nullptr, *rb_range = nullptr;
    rt::SingleLineEdit* sle_range = nullptr;
    // margins page
    rt::TabPage* tabpage_page = nullptr;
    rt::SingleLineEdit *sle_left = nullptr, *sle_top = nullptr, *sle_right = nullptr, *sle_bottom = nullptr;
    rt::VScrollBar *vsb_left = nullptr, *vsb_top = nullptr, *vsb_right = nullptr, *vsb_bottom = nullptr;
    // paper page
    rt::TabPage* tabpage_paper = nullptr;
    rt::DropDownListBox* ddlb_paper = nullptr;
    // other page
    rt::TabPage* tabpage_other = nullptr;
    rt::SingleLineEdit *sle_bili = nullptr, *sle_copies = nullptr;
    rt::VScrollBar *vsb_bile = nullptr, *vsb_copies = nullptr;
    rt::RadioButton *rb_allpages = nullptr, *rb_even = nullptr, *rb_odd = nullptr;
    rt::CheckBox* cbx_file = nullptr;
    rt::SingleLineEdit* sle_file = nullptr;

    rt::dw::Engine* idw_print = nullptr;

    void ue_postopen();
    // Writes the choices into the list; false (nothing written) when the page range is chosen but empty.
    bool of_apply_print_settings();

private:
    void spin(rt::VScrollBar* bar, rt::SingleLineEdit* edit, double step, double below, double above, bool tenths);
};

}  // namespace printing
