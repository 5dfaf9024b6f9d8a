/*
 * Sets up the shared password prompt with the 签单 title and its not-set message.
 */
#include "tableservice/w_customer_exit_passord.h"

namespace tableservice {

w_customer_exit_passord::w_customer_exit_passord() : w_operation_password_prompt("签单密码", kExitPasswordNotSet, true) { declareClass("w_customer_exit_passord"); }

}  // namespace tableservice
