// The kinds of a cash_handover row: cash the operator on duty handed in, or had handed out to him. The cash
// windows write them, his cash on hand counts them and the shift report lists them.
#pragma once

namespace corefun {

inline constexpr const char* kHandIn = "上缴营业款";
inline constexpr const char* kHandOut = "下放营业款";

}  // namespace corefun
