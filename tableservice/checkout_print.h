// The printed check-out bill: the layout the print settings name, and its print from the stored
// check-out (the history lines and the check-out row of one number), so that what is printed is what
// was written.
#pragma once

#include <string>

namespace rt::dw {
class Engine;
}

namespace tableservice {

// The three bill header texts of the print settings.
struct BillTitles {
    std::string t1, t2, t3;
};
BillTitles readBillTitles();

// The layout of the printable bill as the print settings say at this moment: "dataw_a4" when their A4
// switch is "1", else their layout name ("" when none).
std::string billLayoutName();

// Gives `bill` the layout the print settings name now, retrieves it for the stored check-out `number`
// and prints it to the chosen printer (the default printer until one is chosen). 1 printed; -1 not, and
// the operator is told why and how to set a printer up.
int printCheckoutBill(rt::dw::Engine& bill, const std::string& number);

inline constexpr const char* kBillNotPrintedTitle = "提示";
inline constexpr const char* kBillNotPrinted = "结帐单没有打印：";
inline constexpr const char* kHowToSetUpPrinter =
    "请在系统的打印机设置中添加一台打印机并设为默认打印机（或在打印机设置窗口中选择一台），然后再打印。";
inline constexpr const char* kNoBillLayout = "没有设置结帐单格式，请在打印设置中选择结帐单格式。";

}  // namespace tableservice
