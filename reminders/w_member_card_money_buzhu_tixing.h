// The card balance reminder: the cards whose balance is below the threshold in yuan.
#pragma once

#include "reminders/w_reminder_list.h"

namespace reminders {

class w_member_card_money_buzhu_tixing : public w_reminder_list {
public:
    w_member_card_money_buzhu_tixing();
};

}  // namespace reminders
