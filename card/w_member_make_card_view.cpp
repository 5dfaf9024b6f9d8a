/*
 * Turns a generic grid list into the card list by giving its buttons handlers that open card
 * windows, query, delete or export. Inherited buttons are reused, so a control's name need not
 * match its action: cb_保存 opens w_member_card_paymoney and cb_导入excel exports. The record window
 * calls retrieveMemberCardLists as it closes, which brings its changes back into each open list.
 */
#include "card/w_member_make_card_view.h"

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace card {

// The comma expression registers the card definitions before the base constructor runs; a call in
// the body would come only after the base was built.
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
        deleteCard();
        return 0L;
    });
    cb_导入excel->on("clicked", [this](rt::EventArgs&) {
        exportExcel();
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs&) {
        cb_修改->triggerEvent("clicked");
        return 0L;
    });
}

void w_member_make_card_view::deleteCard() {
    // A card with money, points or records stays: said before the question, and checked again in the unit.
    const auto keptBy = [this](long row) {
        const rt::Value no = dw_1->GetItem(row, "会员卡号");
        return cardKeptBy(corefun::sqlca(), no.isNull() ? std::string() : no.toString());
    };
    const long row = dw_1->GetRow();
    // With no current row the early check is skipped, and confirmedDelete is left to handle that
    // case.
    if (row > 0 && row <= dw_1->RowCount()) {
        const std::string kept = keptBy(row);
        if (!kept.empty()) {
            rt::messageBox("注意", kept, rt::Icon::Exclamation);
            return;
        }
    }
    widgets::confirmedDelete(*dw_1, keptBy);
}

void retrieveMemberCardLists() {
    for (const auto& w : rt::app().openWindows()) {
        // The cast yields null for windows of other classes, so only valid card lists are read
        // again.
        auto* list = dynamic_cast<w_member_make_card_view*>(w.get());
        if (!list || !list->isValid()) continue;
        list->dw_1->SetTransObject(&corefun::sqlca());
        list->dw_1->Retrieve();
    }
}

}  // namespace card
