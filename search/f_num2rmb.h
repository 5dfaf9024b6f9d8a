// An amount in Chinese capital money words (receipts, vouchers, cheques): 零..玖, 拾 佰 仟 万 亿, 元 角 分,
// "整" when there are no decimals, "负" before a negative amount. Results of 1 or more keep one leading
// space (after "负" for a negative one). The words are those of the amount rounded to the cent: 0.999 is
// 壹元整, and an amount that rounds to 0 is "零元整" (no "负").
//
// An amount whose integer part has more than 13 digits has no place word: the run-time error "Array
// boundary exceeded" (which stops the calling script and reaches the error window), no text.
#pragma once

#include <string>

#include "runtime/sys/decimal.h"

namespace search {

std::string f_num2rmb(const rt::Decimal& amount);

}  // namespace search
