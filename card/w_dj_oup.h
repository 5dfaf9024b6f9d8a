// Points redemption from the main menu: the card button tests the typed number on Enter and otherwise
// shows the card's points again; lines in `dw_1`, deleted without a question. The window may be sized by
// the user: its controls keep their places in proportion (the auto-size ancestor).
#pragma once

#include "card/w_points_redemption.h"

namespace card {

class w_dj_oup : public w_points_redemption_autosize {
public:
    w_dj_oup();

    rt::dw::DataWindow* dw_1;  // the lines
    rt::CommandButton* cb_2;   // card button
    rt::CommandButton* cb_8;   // close
    rt::CommandButton* cb_7;   // redeem
    rt::CommandButton* cb_6;   // add a line
    rt::CommandButton* cb_5;   // delete the current line
    rt::StaticText* st_4;
    rt::StaticText* st_3;  // the caption on the band
    rt::Picture* p_1;
    rt::Rectangle* r_1;    // the white band
    rt::GroupBox* gb_2;    // the rule under it

    void cardButton(bool fromEnter);

protected:
    explicit w_dj_oup(const char* cls);
};

}  // namespace card
