// Amending an open bill's registration: shows it as the opening wrote it and saves the number of guests
// and the remark (the other fields are shown only).
#pragma once

#include "runtime/core/controls.h"
#include "tableservice/w_dialog_base.h"

namespace tableservice {

class w_customer_strart_table_edit : public w_dialog_base {
public:
    w_customer_strart_table_edit();

    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;    // the room type (shown only)
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_2;    // the table number: the registration's key
    rt::StaticText* st_4;
    rt::EditMask* em_1;           // the initial fee (shown only)
    rt::StaticText* st_5;
    rt::EditMask* em_2;           // the number of guests: saved
    rt::StaticText* st_6;
    rt::DropDownListBox* ddlb_1;  // the waiter (shown only)
    rt::StaticText* st_7;
    rt::MultiLineEdit* mle_1;     // the remark: saved

private:
    void openDialog();
    void ok();
};

}  // namespace tableservice
