/*
 * Prints the preview's copy through the receipt routine, leaving the orientation as the copy has
 * it.
 */
#include "printing/w_dw_print_preview_popup_danju.h"

#include "printing/gf_dw_printpreview_popup.h"

namespace printing {

w_dw_print_preview_popup_danju::w_dw_print_preview_popup_danju() : preview_window(true) {
    declareClass("w_dw_print_preview_popup_danju");
}

void w_dw_print_preview_popup_danju::wf_print() { sys_print_danju(*dw_print); }

}  // namespace printing
