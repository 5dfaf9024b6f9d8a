// The member card look-up of the member record window: every card, narrowed locally to the cards whose
// number contains the typed text; the chosen card becomes the referrer of the member being recorded.
#pragma once

#include "card/w_autosize_other.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_member_list : public w_autosize_other {
public:
    w_member_list();

    rt::CommandButton* cb_2;  // search
    rt::SingleLineEdit* sle_1;
    rt::StaticText* st_1;
    rt::CommandButton* cb_1;  // close
    rt::CommandButton* cb_save;  // choose
    widgets::wfc_u_dw* dw_1;

    void search();
    void choose();
};

}  // namespace card
