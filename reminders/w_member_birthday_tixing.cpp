#include "reminders/w_member_birthday_tixing.h"

#include "corefun/globals.h"
#include "corefun/server_time.h"

namespace reminders {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Month and day compared as "mm-dd" texts compare.
int monthDay(const rt::Date& d) { return d.month * 100 + d.day; }

}  // namespace

// Month-days are placed in 2000, a leap year, so 29 February is a day of the window; the window goes on
// after 31 December with 1 January (an end in 2001), and a window ending in 2002 or later takes every day.
bool birthdayInWindow(const rt::Date& birthday, const rt::Date& today, long days) {
    const rt::Date start{2000, today.month, today.day};
    const rt::Date end = start.addDays(days);
    rt::Date b{2000, birthday.month, birthday.day};
    // Without a 29 February this year, its birthdays are kept on the 28th.
    if (b.month == 2 && b.day == 29 && !leapYear(today.year)) b.day = 28;
    if (b.dayNumber() >= start.dayNumber() && b.dayNumber() <= end.dayNumber()) return true;
    if (end.year == 2001 && monthDay(b) <= monthDay(end)) return true;
    return end.year >= 2002;
}

w_member_birthday_tixing::w_member_birthday_tixing()
    : w_reminder_list("w_member_birthday_tixing", "会员生日提醒", "以下会员将过生日", "d_member_birthday") {
    on("open", [this](rt::EventArgs&) {
        rt::Value days;
        if (!readSetting("switch_1", "threshold_1", days)) return 0L;
        const long n = wholeNumber(days);
        const rt::Date today = corefun::f_getdatetime().date;
        dw_1->SetTransObject(&corefun::sqlca());
        const long rows = std::max(0L, dw_1->Retrieve());
        for (long row = 1; row <= rows; ++row) {
            const rt::Value b = dw_1->GetItem(row, "hysr");
            if (b.isNull()) continue;
            if (birthdayInWindow(b.toDate(), today, n)) dw_1->SetItem(row, "bz", rt::Value("y"));
        }
        dw_1->SetFilter("bz='y'");
        dw_1->Filter();
        st_3->setText("以下会员将在" + std::to_string(n) + "天内生日：");
        return 0L;
    });
}

}  // namespace reminders
