/*
 * On opening, turns the threshold into a span of calendar days and retrieves the cards for it;
 * when readSetting returns false, the list stays unfilled.
 */
#include "reminders/w_member_card_daoqi_tixing.h"

#include "corefun/globals.h"
#include "corefun/server_time.h"

namespace reminders {

w_member_card_daoqi_tixing::w_member_card_daoqi_tixing()
    : w_reminder_list("w_member_card_daoqi_tixing", "会员卡到期提醒", "以下会员卡到期提醒", "d_member_card_daoqi") {
    on("open", [this](rt::EventArgs&) {
        rt::Value days;
        if (!readSetting("switch_2", "threshold_2", days)) return 0L;
        const long n = wholeNumber(days);
        const rt::Date today = corefun::f_getdatetime().date;
        st_3->setText("以下会员卡将在" + std::to_string(n) + "天内到期：");
        const rt::DateTime start{today, rt::Time{0, 0, 0, 0}};
        // With 7 set, on 1 March the range runs to 8 March 23:59.
        const rt::DateTime end{today.addDays(n), rt::Time{23, 59, 0, 0}};
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve({rt::Value(start), rt::Value(end)});
        return 0L;
    });
}

}  // namespace reminders
