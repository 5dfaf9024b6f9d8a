// The kinds of a cash_handover row: cash the operator on duty handed in, or had handed out to him. The cash
// windows write them, his cash on hand counts them and the shift report lists them; the names are the
// database's own (database/takings.h, where the cash on hand is summed).
#pragma once

#include "database/takings.h"

namespace corefun {

inline constexpr const char* kHandIn = db::kCashHandIn;
inline constexpr const char* kHandOut = db::kCashHandOut;

}  // namespace corefun
