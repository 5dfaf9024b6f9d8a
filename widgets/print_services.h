// What the library's print runs need of the platform: the print device a grid prints to (the front end
// installs one over its printers; tests install a recording device), the print of a grid through the
// print model, its page count on paper, and the outside print dialog `PFC_PrintDlg` over the UI driver.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/dw/present_print.h"
#include "widgets/s_printdlgattrib.h"

namespace widgets {

// Makes the device of one print job; nullptr when no printer can be reached.
using PrintDeviceProvider = std::function<std::unique_ptr<rt::dw::PrintDevice>()>;
void setPrintDeviceProvider(PrintDeviceProvider provider);
bool hasPrintDeviceProvider();

// Print() of a grid: its pages chosen by its print properties, to print.filename when set. 1 printed,
// -1 when no device is installed, the device refuses or the page range is malformed; `error` then gets
// the device's reason.
inline constexpr const char* kNoPrinter = "没有安装打印机";
int printGrid(rt::dw::Engine& grid, std::string* error = nullptr);
// The same job with `raw` sent to the printer unchanged ahead of the grid's pages (receipt printer set-up).
int printGridAfter(rt::dw::Engine& grid, std::string_view raw, std::string* error = nullptr);
// A print the user asked for in a window: on failure a "提示" box says why (no printer, a file that
// cannot be written, a range that selects nothing) so that a failed print never looks like a done one.
inline constexpr const char* kPrintFailed = "打印失败：";
int printGridTelling(rt::dw::Engine& grid);
int printGridAfterTelling(rt::dw::Engine& grid, std::string_view raw);

// A grid laid out for one paper lays itself out for the paper its print settings now name (its
// layOutForPaper hook); the prints and page counts below ask it first.
void readyForPaper(rt::dw::Engine& grid);

// The print scale the user chose for a grid (its chosenPrintScale hook, else its print scale), and the
// print settings' choice written back: a grid that fits itself to the paper keeps it as the user's own.
long chosenPrintScale(rt::dw::Engine& grid);
void choosePrintScale(rt::dw::Engine& grid, long scale);

// The sheet a grid would print on with `proposed` settings (the user's scale in `proposed.scale`): at the
// scale its fit to the paper picks (its printScaleOn hook) where it fits itself. What the print settings
// check the room of before they write anything.
rt::dw::PageSetup printedSheet(rt::dw::Engine& grid, rt::dw::PageSetup proposed);

// Describe() answered with the paper pages of the grid: page() and pageCount() in the described
// expressions count the pages the grid prints on, not its screen pages.
std::string describeOnPaper(rt::dw::Engine& grid, std::string_view paths);

}  // namespace widgets

// The print dialog for the window with handle `hwnd`: shows the UI driver's print dialog filled from the
// record and, when the user accepts, writes the choices back. The driver's answer (1 accepted, 0
// cancelled, -1 error); -1 for a zero handle or without a UI driver.
long PFC_PrintDlg(unsigned long hwnd, widgets::s_printdlgattrib& attrib);
