#include "card/w_dj_oup1.h"

#include "card/card_definitions.h"
#include "card/points_redemption.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"

namespace card {

w_dj_oup1::w_dj_oup1() : w_dj_oup("w_dj_oup1") {
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->SetDataObject(kMemberCardDataObject);
    dw_2->move(60, 420);
    dw_2->resize(2280, 280);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_3 = add<rt::SingleLineEdit>("sle_3");
    sle_4 = add<rt::SingleLineEdit>("sle_4");
    for (rt::SingleLineEdit* e : {sle_2, sle_3, sle_4}) {
        e->setVisible(false);
        e->on("key", [this](rt::EventArgs& a) {
            if (a.argLong(0) != rt::KeyEnter) return 0L;
            cardButton(true);
            return 1L;
        });
    }
    cb_5->setText("增加商品");
    cb_6->setText("新行");
    // Both buttons add a line here (each with its id, so it can be stored); no button deletes one.
    cb_5->overrideEvent("clicked", [this](rt::EventArgs&) {
        wf_add_line();
        return 0L;
    });
    on("open", [this](rt::EventArgs&) {
        dw_2->SetTransObject(&corefun::sqlca());
        dw_2->Reset();
        dw_2->InsertRow(0);
        return 0L;
    });
    // A double-click on a line's column shows the redemption goods and their stock (read only, nothing
    // handed back); anywhere else, or on an empty list, it asks for a line first.
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        const std::string object = a.argString(3);
        if (object.empty() || dw_1->Describe(object + ".type") != "column" || dw_1->RowCount() < 1) {
            rt::messageBox(title(), "请先新增产品 !!!");
            dw_1->setFocus();
            return 0L;
        }
        rt::open("w_goods_basic_kucun_duihuan_search");
        return 0L;
    });
}

void w_dj_oup1::showCard(const std::string& card) {
    dw_2->SetTransObject(&corefun::sqlca());
    if (card.empty()) {
        dw_2->Reset();
        dw_2->InsertRow(0);
    } else {
        dw_2->Retrieve({rt::Value(card)});
    }
}

}  // namespace card
