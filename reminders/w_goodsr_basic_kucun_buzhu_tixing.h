// The goods stock reminder: the goods whose stock is below the threshold in units.
#pragma once

#include "reminders/w_reminder_list.h"

namespace reminders {

class w_goodsr_basic_kucun_buzhu_tixing : public w_reminder_list {
public:
    w_goodsr_basic_kucun_buzhu_tixing();
};

}  // namespace reminders
