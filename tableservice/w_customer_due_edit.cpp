/*
 * Fills the inherited booking form from an existing booking: one lookup by the opening key decides
 * what ownTable() and replacedBooking() answer, so the inherited code works on that booking or,
 * when none was found, on a new one.
 */
#include "tableservice/w_customer_due_edit.h"

#include "runtime/core/application.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

w_customer_due_edit::w_customer_due_edit() {
    declareClass("w_customer_due_edit");
    setTitle("修改宾客预定");
    st_title->setText("修改宾客预定");
    ib_end_follows_start = false;
}

void w_customer_due_edit::openForm() {
    is_booking_key = rt::message().stringParm;
    rt::sql::Transaction& tx = sqlca();
    fillSpecs();
    const std::optional<Booking> b = findBooking(tx, is_booking_key);
    found_ = b.has_value();
    // The form opens on the booking's own spec and that spec's tables.
    ddlb_1->setText(b ? b->spec : std::string());
    // Must be set before wf_list_tables(), which puts the table box back on ownTable(), and that
    // reads this field.
    is_booking_table = b ? b->table : std::string();
    wf_list_tables();
    if (!b) {
        cbx_1->setChecked(false);
        return;
    }
    sle_1->setText(b->guest);
    sle_2->setText(b->contact);
    em_1->setText(b->start.isNull() ? std::string() : rt::formatDateTime(b->start.toDateTime(), kDateTimeMask));
    em_2->setText(b->end.isNull() ? std::string() : rt::formatDateTime(b->end.toDateTime(), kDateTimeMask));
    mle_1->setText(b->remark);
    cbx_1->setChecked(b->flag == "是");
}

}  // namespace tableservice
