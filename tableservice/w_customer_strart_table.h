// Opening a bill on a free dining table: the dialog shows the table, takes the bill's registration (fee,
// guests, waiter, remark) and on OK writes the bill row, the room-fee line, the table's state "占用" and
// the waiter's service row in one unit of work; then the add-consumption window may follow for the same
// table, and the board reloads.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "tableservice/w_dialog_base.h"

namespace tableservice {

class w_customer_strart_table : public w_dialog_base {
public:
    w_customer_strart_table();

    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;   // the table's name (shown only)
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_2;   // the table number
    rt::StaticText* st_4;
    rt::EditMask* em_1;          // the initial fee ("#####.00")
    rt::StaticText* st_5;
    rt::EditMask* em_2;          // the number of guests
    rt::StaticText* st_6;
    rt::DropDownListBox* ddlb_1; // the waiter serving the table
    rt::StaticText* st_7;
    rt::MultiLineEdit* mle_1;    // remark
    rt::CheckBox* cbx_1;         // add consumption next

    std::string is_table_no;
    rt::Decimal idb_initial_fee;  // the fee read at open: it alone decides whether a room-fee line is written

private:
    void openDialog();
    void ok();
};

}  // namespace tableservice
