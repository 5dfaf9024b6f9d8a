// Receipts of the card windows. With a receipt printer set in the print settings (`小票打印机`: a CUPS queue
// taking raw jobs, or a device path starting with "/"), a receipt is raw bytes: ESC "2" (line spacing
// 1/6 inch), ESC "C" 22 (page length 22 lines), the lines in GB18030 each ended by CR LF, and a form feed.
// Without one, the lines print as a page through the page printer of the grids.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"

namespace card {

// The raw job of a receipt made of `lines` (UTF-8).
std::string receiptBytes(const std::vector<std::string>& lines);

// Sends raw bytes to a receipt printer; "" when delivered, else the reason. The front end installs one
// that reaches CUPS queues and devices; without it only device paths are written.
using ReceiptSender = std::function<std::string(const std::string& target, const std::string& bytes)>;
void setReceiptSender(ReceiptSender sender);

// The receipt printer of the print settings ("" when none is set).
std::string receiptPrinter();

// Prints the lines to the receipt printer, or through the page printer when none is set. "" when printed.
std::string printReceiptLines(const std::vector<std::string>& lines, const std::string& documentName);

// The four header lines of the print settings (f_print): title_1 .. title_4.
struct PrintTitles {
    std::string gs_print_title_1, gs_print_title_2, gs_print_title_3, gs_print_title_4;
};
PrintTitles& printTitles();
void f_print();

// The receipt of a top-up just committed: the header lines, the card, the amount, the balance now, the
// time and the operator.
std::vector<std::string> topUpReceiptLines(const std::string& card, const rt::Decimal& amount);
std::string printTopUpReceipt(const std::string& card, const rt::Decimal& amount);

}  // namespace card
