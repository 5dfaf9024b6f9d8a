// Members whose birthday (month and day) falls within the configured number of days from today (the
// server's), counted in the calendar as it is, over the year's end. A 29 February birthday is reminded on
// 28 February in a year without one.
#pragma once

#include "reminders/w_reminder_list.h"
#include "runtime/sys/datetime.h"

namespace reminders {

class w_member_birthday_tixing : public w_reminder_list {
public:
    w_member_birthday_tixing();
};

// Whether a birthday is in the reminder window of `days` days from `today` (the marking of the open).
bool birthdayInWindow(const rt::Date& birthday, const rt::Date& today, long days);

}  // namespace reminders
