/*
 * Builds the points redemption window: banner, card button, goods lines and their buttons. The
 * clicks lead to the ancestor's wf_add_line(), deleteLine() and redeem(), while cardButton()
 * either checks a card or shows the points of the one held in is_card_no. The protected
 * constructor takes the class name, so that a derived window such as w_dj_oup1 is declared under
 * its own.
 */
#include "card/w_dj_oup.h"

#include "card/card_definitions.h"
#include "card/points_redemption.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"
#include "widgets/w_banner_window.h"

namespace card {

w_dj_oup::w_dj_oup() : w_dj_oup("w_dj_oup") {}

w_dj_oup::w_dj_oup(const char* cls)
    : w_points_redemption_autosize({"dw_1", nullptr, "该卡积分不够兑换 ...", false, false}) {
    declareClass(cls);
    setTitle("卡积分兑现");
    // The banner of the card windows, placed once: the proportional resize keeps it across the width.
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(widgets::kBannerPicture);
    // The picture ends at the right edge: in a window 2400 wide it starts at 1900 and covers 500.
    p_1->move(width() - 500, 0);
    p_1->resize(500, 200);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(0, 0);
    r_1->resize(width(), 200);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 190);
    gb_2->resize(width(), 20);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(60, 60);
    st_3->resize(1400, 90);
    st_3->setBackColor(rt::rgb(255, 255, 255));
    st_3->setText("卡积分兑现");
    // No new control: dw_1 points to the ancestor's line list. It has to be set in this
    // constructor, because w_dj_oup1 attaches a handler to it straight afterwards.
    dw_1 = &lines();
    st_4 = add<rt::StaticText>("st_4");
    st_4->setText("兑换商品：");
    st_4->move(80, 720);
    st_4->resize(400, 70);
    auto button = [this](const char* name, const char* text, int x, int y) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, y);
        b->resize(360, 110);
        return b;
    };
    cb_2 = button("cb_2", "读卡", 1960, 270);
    cb_6 = button("cb_6", "增加商品", 300, 1450);
    cb_5 = button("cb_5", "删除商品", 700, 1450);
    cb_7 = button("cb_7", "兑换", 1500, 1450);
    cb_8 = button("cb_8", "关闭", 1900, 1450);
    // Enter in the card number runs the card button as a test; a click only shows the points again.
    sle_1->overrideEvent("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cardButton(true);
        return 1L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        cardButton(false);
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        wf_add_line();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        deleteLine();
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        // Without lines the click does nothing and shows no message.
        if (dw_1->RowCount() > 0) redeem();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

// A click does not look at the text in sle_1. It reads the points of is_card_no again, so a number
// typed without Enter has no effect on them, and while is_card_no is empty em_1 keeps what it
// shows.
void w_dj_oup::cardButton(bool fromEnter) {
    if (fromEnter) {
        checkCard();
        return;
    }
    if (!is_card_no.empty()) em_1->setText(rt::formatDecimal(cardPoints(corefun::sqlca(), is_card_no), "0.00"));
}

}  // namespace card
