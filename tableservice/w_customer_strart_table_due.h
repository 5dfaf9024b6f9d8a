// Opening a bill on a booked table whose guests have arrived (the booking executed): the plain open-bill
// dialog, writing the bill, the room-fee line, the table's state "占用" and the service row in one unit of
// work, and deleting the executed booking in that same unit: cancelled, the booking and the table's state
// stay as they were. It leaves the table's other bookings alone. Opened with a BookingToOpen, or with the
// table number alone (no booking to delete).
#pragma once

#include <string>

#include "runtime/sys/value.h"
#include "tableservice/w_customer_strart_table.h"

namespace tableservice {

struct BookingToOpen {
    std::string table;
    rt::Value booking;  // 预定自编号 of the executed booking
};

class w_customer_strart_table_due : public w_customer_strart_table {
public:
    w_customer_strart_table_due();

private:
    void openDialog() override;
    bool writeWithBill(rt::sql::Transaction& tx) override;
    rt::Value booking_;
};

}  // namespace tableservice
