#include "printing/registration.h"

#include "printing/w_printtool.h"
#include "printing/w_dw_prnpreview.h"
#include "printing/w_dw_prnpreview_printer.h"
#include "printing/printinger.h"
#include "printing/printinger_1.h"
#include "printing/w_printer.h"
#include "printing/uo_splitbar.h"
#include "printing/w_query.h"
#include "printing/printer_system.h"
#include "runtime/core/object.h"
#include "runtime/dw/present_view.h"

namespace printing {

void registerPrintToolClasses() {
    rt::registerClass<w_printtool>("w_printtool", "window");
    rt::registerClass<w_query>("w_query", "window");
    rt::registerClass<uo_splitbar>("uo_splitbar", "userobject");
    rt::registerClass<w_printer>("w_printer", "window");
    rt::registerClass<w_dw_prnpreview>("w_dw_prnpreview", "window");
    rt::registerClass<w_dw_prnpreview_printer>("w_dw_prnpreview_printer", "window");
    rt::registerClass<printinger>("printinger", "dropdownlistbox");
    rt::registerClass<printinger_1>("printinger_1", "nonvisualobject");
    // Reports on the printer's default paper print on the paper the printer set-up stored for the
    // program's default printer.
    rt::dw::setDefaultPaperSource([] { return storedDefaultPaper(programDefaultPrinter()); });
    // The scripts' paper-size call sets that paper.
    rt::dw::setDefaultPaperSetter([](unsigned code, unsigned length, unsigned width) {
        return storeDefaultPaperSize(programDefaultPrinter(), code, length, width);
    });
}

namespace {
const bool registered = (registerPrintToolClasses(), true);
}

}  // namespace printing
