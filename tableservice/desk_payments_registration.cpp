/*
 * Enters the payment, password-prompt and shift-deposit windows in the runtime's class table, each
 * under its own name and with the name of its ancestor. A namespace-scope constant makes the call
 * while the program initialises, so no start-up code has to name this function.
 */
#include "tableservice/desk_payments_registration.h"

#include "runtime/core/object.h"
#include "tableservice/w_customer_exit_passord.h"
#include "tableservice/w_customer_free_passord.h"
#include "tableservice/w_customer_member_password.h"
#include "tableservice/w_customer_signature_passord.h"
#include "tableservice/w_customer_union_pay.h"
#include "tableservice/w_customer_union_pay2.h"
#include "tableservice/w_customer_write_password.h"
#include "tableservice/w_user_change_turn_yajin.h"

namespace tableservice {

void registerDeskPaymentClasses() {
    rt::registerClass<w_customer_union_pay>("w_customer_union_pay", "window");
    rt::registerClass<w_customer_union_pay2>("w_customer_union_pay2", "window");
    // These four prompts name an ancestor that is not a plain window and that this table does not
    // register itself.
    rt::registerClass<w_customer_exit_passord>("w_customer_exit_passord", "w_operation_password_prompt");
    rt::registerClass<w_customer_free_passord>("w_customer_free_passord", "w_operation_password_prompt");
    rt::registerClass<w_customer_signature_passord>("w_customer_signature_passord", "w_operation_password_prompt");
    rt::registerClass<w_customer_write_password>("w_customer_write_password", "w_operation_password_prompt");
    rt::registerClass<w_customer_member_password>("w_customer_member_password", "window");
    rt::registerClass<w_user_change_turn_yajin>("w_user_change_turn_yajin", "window");
}

namespace {
// The comma expression runs the void call, then yields true to initialise the constant.
const bool registered = (registerDeskPaymentClasses(), true);
}

}  // namespace tableservice
