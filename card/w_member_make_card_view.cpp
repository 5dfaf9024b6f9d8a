#include "card/w_member_make_card_view.h"

#include "card/card_definitions.h"

namespace card {

w_member_make_card_view::w_member_make_card_view()
    : widgets::w_grid_list("会员卡发卡", (registerCardDefinitions(), kMemberListDataObject)) {
    declareClass("w_member_make_card_view");
    cb_1->setText("发卡");
    cb_保存->setText("卡上存钱");
    on("open", [this](rt::EventArgs&) {
        openListMode();
        return 0L;
    });
    cb_查询->on("clicked", [this](rt::EventArgs&) {
        conditionQuery();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        plainOpen("w_member_make_card_start");
        return 0L;
    });
    cb_修改->on("clicked", [this](rt::EventArgs&) {
        modifyByKey("会员卡号", "w_member_make_card_start");
        return 0L;
    });
    cb_保存->on("clicked", [this](rt::EventArgs&) {
        plainOpen("w_member_card_paymoney");
        return 0L;
    });
    cb_删除->on("clicked", [this](rt::EventArgs&) {
        confirmedDelete();
        return 0L;
    });
    cb_导入excel->on("clicked", [this](rt::EventArgs&) {
        exportExcel(true);
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs&) {
        cb_修改->triggerEvent("clicked");
        return 0L;
    });
}

}  // namespace card
