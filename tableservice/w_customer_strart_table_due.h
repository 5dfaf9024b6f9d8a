// Opening a bill on a booked table whose guests have arrived (after the booking was executed): the plain
// open-bill dialog, writing the bill, the room-fee line, the table's state "占用" and the service row in one
// unit of work. It leaves the table's other bookings alone.
#pragma once

#include "tableservice/w_customer_strart_table.h"

namespace tableservice {

class w_customer_strart_table_due : public w_customer_strart_table {
public:
    w_customer_strart_table_due();
};

}  // namespace tableservice
