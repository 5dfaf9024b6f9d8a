/*
 * Fills a drop-down list with the installed printers when its constructor event runs, then shows
 * the default printer through showPrinterName.
 */
#include "printing/printinger.h"

#include "printing/printer_system.h"
#include "runtime/sys/ini.h"

namespace printing {

// Items are counted from 1 and the first exact match wins; index 0 clears the selection before the
// bare name is set as text.
void showPrinterName(rt::DropDownListBox& list, const std::string& name) {
    for (int i = 1; i <= list.totalItems(); ++i)
        if (list.item(i) == name) {
            list.selectItem(i);
            return;
        }
    list.selectItem(0);
    list.setText(name);
}

printinger::printinger() {
    declareClass("printinger");
    on("constructor", [this](rt::EventArgs&) {
        const std::string ini = of_getwindowsdirectory() + "\\win.ini";
        // Without printers the event ends here: the list stays empty and no name is shown.
        if (!of_loadprinters()) return 0L;
        std::string device = trimBlanks(rt::profileString(ini, "windows", "device", ""));
        // Until the program has chosen one, the print service's default printer is the default.
        if (device.empty() && !systemDefaultPrinter().empty()) device = systemDefaultPrinter() + ",";
        const size_t comma = device.find(',');
        // A device text without a comma gives no name here and so leads to the first item; that is
        // why the print service's name gets a comma added above.
        const std::string name = trimBlanks(comma == std::string::npos ? std::string() : device.substr(0, comma));
        if (!name.empty()) showPrinterName(*this, name);
        else selectItem(1);
        return 0L;
    });
}

std::string printinger::of_getwindowsdirectory() const { return settingsDirectory(); }

bool printinger::of_loadprinters() {
    const auto printers = installedPrinters();
    if (!printers || printers->empty()) return false;
    for (const PrinterDevice& p : *printers) addItem(p.name);
    return true;
}

}  // namespace printing
