/*
 * Registers the booking windows by name and ancestor, together with the grid definitions their
 * lists use. A namespace-scope constant triggers this during program initialisation.
 */
#include "tableservice/reservations_registration.h"

#include "runtime/core/object.h"
#include "tableservice/reservation_records.h"
#include "tableservice/w_customer_due.h"
#include "tableservice/w_customer_due_edit.h"
#include "tableservice/w_customer_due_manage.h"
#include "tableservice/w_customer_due_remind.h"
#include "tableservice/w_customer_due_remind_list.h"
#include "tableservice/w_customer_strart_table_due.h"

namespace tableservice {

void registerReservationClasses() {
    // Comes first, so the definitions exist once the window classes can be created by name.
    registerReservationDefinitions();
    rt::registerClass<w_customer_due>("w_customer_due", "w_dialog_base");
    // Builds on the class registered just above.
    rt::registerClass<w_customer_due_edit>("w_customer_due_edit", "w_customer_due");
    // The ancestor named here is entered by the table-operations registration, not by this
    // function.
    rt::registerClass<w_customer_strart_table_due>("w_customer_strart_table_due", "w_customer_strart_table");
    rt::registerClass<w_customer_due_remind>("w_customer_due_remind", "window");
    rt::registerClass<w_customer_due_remind_list>("w_customer_due_remind_list", "window");
    rt::registerClass<w_customer_due_manage>("w_customer_due_manage", "w_parent_xf");
}

namespace {
const bool registered = (registerReservationClasses(), true);
}

}  // namespace tableservice
