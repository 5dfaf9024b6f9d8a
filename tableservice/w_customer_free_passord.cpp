/*
 * Sets up the shared password prompt with the 免费 title and its not-set message.
 */
#include "tableservice/w_customer_free_passord.h"

namespace tableservice {

w_customer_free_passord::w_customer_free_passord() : w_operation_password_prompt("免费密码", kFreePasswordNotSet, true) { declareClass("w_customer_free_passord"); }

}  // namespace tableservice
