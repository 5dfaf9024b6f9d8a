// Opening a preview and printing a grid directly.
#pragma once

#include "runtime/dw/controls.h"

namespace printing {

// Opens the report / receipt preview of `dw` (a grid without rows is refused by the preview itself).
void gf_dw_printpreview_popup(rt::dw::DataWindow& dw);
void gf_dw_printpreview_popup_danju(rt::dw::DataWindow& dw);

// Prints the grid with the print settings it holds (page range, copies, orientation). 1 or -1.
int sys_print_report(rt::dw::Engine& dw);
// A receipt: one job on the current printer that starts with the set-up bytes ESC "2" (1/6 inch lines) and
// ESC "C" 22 (22-line pages), followed by the grid's pages. 1 or -1.
int sys_print_danju(rt::dw::Engine& dw);

inline constexpr const char kReceiptSetup[] = "\x1b" "2" "\x1b" "C" "\x16";

}  // namespace printing
