/*
 * Exchanges a card's points for goods. The ancestor supplies the line list and the steps for
 * adding, deleting and redeeming; this window adds the card panel dw_1, the buttons and the entry
 * keys. The opening parameter decides whether the panel starts blank or with a card's record, and
 * showCard() fills the same panel for a card given later.
 */
#include "card/w_member_card_goods_duixian.h"

#include "card/card_definitions.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/controls.h"
#include "widgets/grid_behaviour.h"

namespace card {

w_member_card_goods_duixian::w_member_card_goods_duixian()
    : w_points_redemption({"dw_2", "注意", "该卡积分不够，请检查卡积分后再试", true, true}) {
    declareClass("w_member_card_goods_duixian");
    setTitle("会员卡兑换商品");
    // The same line list the ancestor works on, not a second one, so handlers attached to dw_2 act
    // on the lines that are redeemed.
    dw_2 = &lines();
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(kMemberCardDataObject);
    dw_1->move(60, 420);
    dw_1->resize(2280, 340);
    auto button = [this](const char* name, const char* text, int x) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, 1450);
        b->resize(360, 110);
        return b;
    };
    cb_1 = button("cb_1", "增加商品", 300);
    cb_4 = button("cb_4", "删除商品", 700);
    cb_3 = button("cb_3", "兑换", 1500);
    cb_2 = button("cb_2", "关闭", 1900);
    on("open", [this](rt::EventArgs&) {
        dw_1->Modify("datawindow.readonly=yes");
        // The parameter arrives in the global message object, so it is copied into the window as
        // it opens.
        is_open_parm = rt::message().stringParm;
        dw_1->SetTransObject(&corefun::sqlca());
        if (is_open_parm.empty()) {
            dw_1->Reset();
            dw_1->InsertRow(0);
            dw_1->SetColumn("会员卡号");
            st_3->setText("积分兑现添加");
        } else {
            dw_1->Retrieve({rt::Value(is_open_parm)});
            st_3->setText("积分兑现修改");
        }
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        wf_add_line();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        deleteLine();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        redeem();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // A list about to open is read again, so goods added meanwhile are offered.
    dw_2->on("dropdown", [this](rt::EventArgs&) {
        dw_2->triggerEvent("ue_dropdown");
        return 0L;
    });
    dw_2->on("ue_dropdown", [this](rt::EventArgs&) {
        rt::dw::DataWindowChild* child = nullptr;
        // GetChild() succeeds only for a column that has a drop-down list; on any other there is
        // nothing to read again.
        if (dw_2->GetChild(dw_2->GetColumnName(), child) != 1 || !child) return 0L;
        child->SetTransObject(&corefun::sqlca());
        child->Retrieve();
        return 0L;
    });
    // Enter up to the quantity goes on to the next column; beyond it, to the first column of the next row.
    dw_2->overrideEvent("ue_enter_pressed", [this](rt::EventArgs&) {
        // Enter in column 4 moves to column 5; Enter in column 5 goes to column 1 of the next row.
        if (dw_2->GetColumn() <= 4) {
            widgets::gridTab(*dw_2);
            return 1L;
        }
        // The column is set before gridEnter() changes the row, so entry goes on at the start of
        // the next line.
        dw_2->SetColumn(1);
        widgets::gridEnter(*dw_2);
        return 0L;
    });
}

// An empty number shows one blank row instead of a bare panel. Reset() comes first because
// InsertRow(0) appends and would leave the former card's record above the blank row. A number that
// is not found leaves the panel without rows.
void w_member_card_goods_duixian::showCard(const std::string& card) {
    dw_1->SetTransObject(&corefun::sqlca());
    if (card.empty()) {
        dw_1->Reset();
        dw_1->InsertRow(0);
    } else {
        dw_1->Retrieve({rt::Value(card)});
    }
}

}  // namespace card
