/*
 * Registers the check-out windows by class name, together with the grids they use, as a side
 * effect of initialising a constant at start-up.
 */
#include "tableservice/checkout_registration.h"

#include "runtime/core/object.h"
#include "tableservice/checkout_definitions.h"
#include "tableservice/w_customer_tale_check_out_leave.h"
#include "tableservice/w_customer_tale_check_out_leave1.h"
#include "tableservice/w_customer_tale_leave_debt_part.h"

namespace tableservice {

void registerCheckoutClasses() {
    registerCheckoutDefinitions();
    rt::registerClass<w_customer_tale_check_out_leave1>("w_customer_tale_check_out_leave1", "window");
    rt::registerClass<w_customer_tale_check_out_leave>("w_customer_tale_check_out_leave", "window");
    rt::registerClass<w_customer_tale_leave_debt_part>("w_customer_tale_leave_debt_part", "window");
}

namespace {
// The comma runs the registration first and then gives the constant its value.
const bool registered = (registerCheckoutClasses(), true);
}

}  // namespace tableservice
