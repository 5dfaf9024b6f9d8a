#include "reminders/w_member_birthday_tixing.h"

#include "corefun/globals.h"
#include "corefun/server_time.h"

namespace reminders {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The birthday in `year`: a 29 February birthday kept on the 28th in a year without one.
rt::Date birthdayIn(const rt::Date& birthday, int year) {
    rt::Date b{year, birthday.month, birthday.day};
    if (b.month == 2 && b.day == 29 && !leapYear(year)) b.day = 28;
    return b;
}

}  // namespace

// The next birthday, today's or a later one in the calendar as it is (this year's, else next year's), and
// the days to it: within the window when at most `days` away. (Counted in the leap year 2000 the window was
// a day short after February of any other year: 28 February 2027 within one day missed 1 March.)
bool birthdayInWindow(const rt::Date& birthday, const rt::Date& today, long days) {
    if (days < 0) return false;
    rt::Date next = birthdayIn(birthday, today.year);
    if (next < today) next = birthdayIn(birthday, today.year + 1);
    return rt::daysAfter(today, next) <= days;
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
