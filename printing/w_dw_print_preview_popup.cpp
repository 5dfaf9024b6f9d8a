/*
 * Prints the preview's copy through the report routine after setting its orientation to 0, so an
 * orientation set earlier does not survive.
 */
#include "printing/w_dw_print_preview_popup.h"

#include "printing/gf_dw_printpreview_popup.h"

namespace printing {

w_dw_print_preview_popup::w_dw_print_preview_popup() : preview_window(false) {
    declareClass("w_dw_print_preview_popup");
}

void w_dw_print_preview_popup::wf_print() {
    dw_print->Modify("DataWindow.Print.Orientation=0");
    sys_print_report(*dw_print);
}

}  // namespace printing
