// Points redemption at the desk: the card's record in a panel, the lines in `dw_2`, a confirmed delete of
// a line; the redemption tells "数据保存成功！" and then the card's new points.
#pragma once

#include "card/w_points_redemption.h"

namespace card {

class w_member_card_goods_duixian : public w_points_redemption {
public:
    w_member_card_goods_duixian();

    rt::dw::DataWindow* dw_1;  // the card panel, read only
    rt::dw::DataWindow* dw_2;  // the lines
    rt::CommandButton* cb_1;   // add a line
    rt::CommandButton* cb_4;   // delete the current line
    rt::CommandButton* cb_3;   // redeem
    rt::CommandButton* cb_2;   // close
    std::string is_open_parm;

protected:
    void showCard(const std::string& card) override;
};

}  // namespace card
