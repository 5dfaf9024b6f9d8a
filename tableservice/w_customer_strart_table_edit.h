// Amending an open bill's registration: shows it as the opening wrote it (the room type on the first line,
// the bill's table on the second) and saves the number of guests and the remark; the other fields are shown
// only.
#pragma once

#include "runtime/core/controls.h"
#include "tableservice/w_bill_form.h"

namespace tableservice {

class w_customer_strart_table_edit : public w_bill_form {
public:
    w_customer_strart_table_edit();

private:
    void openDialog() override;
    void ok() override;
};

}  // namespace tableservice
