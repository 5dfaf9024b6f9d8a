/*
 * Sets up the shared operation password prompt with the 退单 password and its not-set message.
 */
#include "tableservice/w_customer_write_password.h"

namespace tableservice {

w_customer_write_password::w_customer_write_password() : w_operation_password_prompt("退单密码", kWritePasswordNotSet, true) { declareClass("w_customer_write_password"); }

}  // namespace tableservice
