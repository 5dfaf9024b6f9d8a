// Opening a bill on a free dining table: the dialog shows the table, takes the bill's registration (fee,
// guests, waiter, remark) and on OK writes the bill row, the room-fee line, the table's state "占用" and
// the waiter's service row in one unit of work; then the add-consumption window may follow for the same
// table, and the board reloads.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "tableservice/w_bill_form.h"

namespace tableservice {

class w_customer_strart_table : public w_bill_form {
public:
    w_customer_strart_table();

    rt::CheckBox* cbx_1;         // add consumption next

    std::string is_table_no;
    rt::Decimal idb_initial_fee;  // the fee read at open: it alone decides whether a room-fee line is written

protected:
    void openDialog() override;
    // The dialog shows this table and its fee.
    void openOn(const std::string& table);
    // What else the bill's unit of work writes (before the bill); false fails the unit.
    virtual bool writeWithBill(rt::sql::Transaction&) { return true; }

private:
    void ok() override;
};

}  // namespace tableservice
