#include "reminders/w_member_card_money_buzhu_tixing.h"

#include "corefun/globals.h"
#include "runtime/sys/format.h"

namespace reminders {

w_member_card_money_buzhu_tixing::w_member_card_money_buzhu_tixing()
    : w_reminder_list("w_member_card_money_buzhu_tixing", "卡余额不足提醒", "以下会员卡余额不足", "d_member_card_money_buzhu") {
    on("open", [this](rt::EventArgs&) {
        rt::Value threshold;
        if (!readSetting("switch_3", "threshold_3", threshold)) return 0L;
        // The balance is compared with the amount set, to the cent; the heading writes a whole amount as its
        // plain digits ("以下卡不足50元") and one with cents with them.
        const rt::Decimal below = threshold.isNull() ? rt::Decimal(0) : threshold.toDecimal();
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve({rt::Value(below)});
        st_3->setText("以下卡不足" + rt::formatDecimal(below, below.round(0) == below ? "0" : "0.00") + "元");
        return 0L;
    });
}

}  // namespace reminders
