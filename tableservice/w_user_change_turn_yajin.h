// The deposit handed over with a shift: one amount, returned as a number when accepted (Enter or OK; an
// empty or unreadable text is 0; a negative one is refused with a word and the window stays). Cancel
// returns no amount. Besides the number parameter the answer carries the exact amount as an rt::Decimal in
// the message's object parameter, so that the hand-over can tell "no amount" (cancelled) from a deposit of
// 0: read it with depositAnswer().
#pragma once

#include <optional>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "tableservice/w_prompt_dialog.h"
#include "runtime/sys/decimal.h"

namespace tableservice {

class w_user_change_turn_yajin : public w_prompt_dialog {
public:
    w_user_change_turn_yajin();

    rt::CommandButton* cb_1;  // no action
    rt::EditMask* em_1;       // the amount

    void accept();
};

inline constexpr const char* kNegativeDeposit = "交班押金不能为负数,请重新输入.";

// The deposit the window answered, nullopt when it was cancelled or closed without an answer.
std::optional<rt::Decimal> depositAnswer(const rt::Message& m = rt::message());

}  // namespace tableservice
