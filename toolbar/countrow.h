// Small shared functions: money totals of bill lists shown in three text controls, the bitwise OR of whole
// numbers, and a text's control characters and double quotes turned into blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/decimal.h"

namespace toolbar {

// The totals of jfdfk_endfk, jfdfk_qfk and totul over every row, shown with the mask "￥###,###,00" (a
// whole amount grouped by three, at least two digits). A null value makes its total null (an empty text).
void countrow(rt::dw::Engine& dw, rt::Control& first, rt::Control& second, rt::Control& third);
// The same over xshdshk_endshk, xshdshk_qshk and totul.
void countrow_xsh(rt::dw::Engine& dw, rt::Control& first, rt::Control& second, rt::Control& third);
std::string moneyMask(const rt::Decimal& total);

// bitor (a keyword of C++, hence the underscore): the OR of the values (a true 32-bit OR, negatives included); fewer than two values: "This function needs
// 2 values!" and -1.
int bitor_(const std::vector<int>& values);
// Tab, CR, LF and '"' become blanks, then leading and trailing blanks go; null stays null.
std::optional<std::string> f_strip(const std::optional<std::string>& text);

}  // namespace toolbar
