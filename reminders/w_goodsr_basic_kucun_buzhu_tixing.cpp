#include "reminders/w_goodsr_basic_kucun_buzhu_tixing.h"

#include "corefun/globals.h"
#include "runtime/sys/format.h"

namespace reminders {

w_goodsr_basic_kucun_buzhu_tixing::w_goodsr_basic_kucun_buzhu_tixing()
    : w_reminder_list("w_goodsr_basic_kucun_buzhu_tixing", "库存不足提醒", "以下商品库存不足提醒", "d_goods_kucun_buzhu") {
    on("open", [this](rt::EventArgs&) {
        rt::Value threshold;
        if (!readSetting("switch_5", "threshold_5", threshold)) return 0L;
        // Stock is kept to two places: compared with the quantity set as it is (10.50 is not 10), and named
        // whole where it is whole.
        const rt::Decimal below = threshold.isNull() ? rt::Decimal(0) : threshold.toDecimal();
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve({rt::Value(below)});
        const bool whole = below.normalized().scale() <= 0;
        st_3->setText("以下商品库存不足" + rt::formatDecimal(below, whole ? "0" : "0.00") + "个");
        return 0L;
    });
}

}  // namespace reminders
