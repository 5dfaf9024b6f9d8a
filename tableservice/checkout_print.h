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
// and prints it. 1 printed, -1 not.
int printCheckoutBill(rt::dw::Engine& bill, const std::string& number);

}  // namespace tableservice
