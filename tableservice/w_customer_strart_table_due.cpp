/*
 * Opens a bill on a booked table: openDialog keeps the booking's key and fills the base form, and
 * the base's ok calls writeWithBill to delete that booking before the bill row is inserted.
 */
#include "tableservice/w_customer_strart_table_due.h"

#include "runtime/core/application.h"
#include "runtime/sql/transaction.h"

namespace tableservice {

w_customer_strart_table_due::w_customer_strart_table_due() {
    declareClass("w_customer_strart_table_due");
    setTitle("预定开单");
    st_title->setText("预定开单");
}

void w_customer_strart_table_due::openDialog() {
    if (const BookingToOpen* b = rt::message().valueAs<BookingToOpen>()) {
        booking_ = b->booking;
        openOn(b->table);
        return;
    }
    // With a bare table number there is no booking, and null makes writeWithBill succeed without a
    // delete.
    booking_ = rt::Value::null(rt::Kind::Long);
    w_customer_strart_table::openDialog();
}

bool w_customer_strart_table_due::writeWithBill(rt::sql::Transaction& tx) {
    // A booking already gone (taken at another desk) holds nothing back.
    if (booking_.isNull()) return true;
    return tx.execute("delete from reservation where \"预定自编号\" = ?", {booking_}) != -1;
}

}  // namespace tableservice
