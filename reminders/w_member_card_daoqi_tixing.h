// Member cards whose expiry date lies within the configured number of days, today (the server's) included.
#pragma once

#include "reminders/w_reminder_list.h"

namespace reminders {

class w_member_card_daoqi_tixing : public w_reminder_list {
public:
    w_member_card_daoqi_tixing();
};

}  // namespace reminders
