// Points redemption with the card's data shown in `dw_2`; `cb_5` adds a line and no button deletes one.
#pragma once

#include "card/w_dj_oup.h"

namespace card {

class w_dj_oup1 : public w_dj_oup {
public:
    w_dj_oup1();

    rt::dw::DataWindow* dw_2;  // the card's data
    rt::SingleLineEdit *sle_2, *sle_3, *sle_4;

protected:
    void showCard(const std::string& card) override;
};

}  // namespace card
