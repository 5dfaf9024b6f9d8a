// Setting a table's state by hand: "可供" (the dialog's second button) or "停用" (`cb_1`); leaving "预定"
// deletes the table's bookings. An occupied table cannot be changed here.
#pragma once

#include "runtime/core/controls.h"
#include "tableservice/w_dialog_base.h"

namespace tableservice {

class w_edit_table_case : public w_dialog_base {
public:
    w_edit_table_case();

    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;  // the table number
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_2;  // the state read at open
    rt::CommandButton* cb_1;    // "停用"
    rt::CommandButton* cb_4;    // close

    void setState(const char* state);

private:
    void openDialog();
};

}  // namespace tableservice
