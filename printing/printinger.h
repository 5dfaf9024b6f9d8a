// The printer list of the preview's printer dialog: a drop-down list that fills itself, when it is
// created, with the installed printers and shows the default printer (the name before the first comma of
// win.ini's "device" entry; with none, the first printer). Nothing refreshes it while the dialog is open.
#pragma once

#include <string>

#include "runtime/core/controls.h"

namespace printing {

class printinger : public rt::DropDownListBox {
public:
    printinger();

    std::string of_getwindowsdirectory() const;
    // Adds the installed printers (the list is not cleared first); false when there is none or they
    // cannot be listed.
    bool of_loadprinters();
};

// Shows a printer name as the list's text: its item when the list has one of that name, else the name
// alone with no item selected.
void showPrinterName(rt::DropDownListBox& list, const std::string& name);

}  // namespace printing
