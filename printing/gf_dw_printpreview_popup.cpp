/*
 * Passes the caller's own grid, by address and not as a copy, to the preview windows and the print
 * services.
 */
#include "printing/gf_dw_printpreview_popup.h"

#include "runtime/core/system.h"
#include "runtime/dw/present_print.h"
#include "widgets/print_services.h"

namespace printing {

void gf_dw_printpreview_popup(rt::dw::DataWindow& dw) { rt::openWithParm("w_dw_print_preview_popup", rt::Parm(&dw)); }

void gf_dw_printpreview_popup_danju(rt::dw::DataWindow& dw) {
    rt::openWithParm("w_dw_print_preview_popup_danju", rt::Parm(&dw));
}

int sys_print_report(rt::dw::Engine& dw) { return widgets::printGridTelling(dw); }

int sys_print_danju(rt::dw::Engine& dw) {
    // The array holds five set-up bytes and a closing zero; 6 - 1 = 5 keeps that zero out of the
    // job.
    return widgets::printGridAfterTelling(dw, std::string_view(kReceiptSetup, sizeof kReceiptSetup - 1));
}

}  // namespace printing
