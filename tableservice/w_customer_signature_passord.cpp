/*
 * Sets up the shared password prompt for 挂帐, passing false where the 签单 and 免费 prompts pass true.
 */
#include "tableservice/w_customer_signature_passord.h"

namespace tableservice {

w_customer_signature_passord::w_customer_signature_passord() : w_operation_password_prompt("挂帐密码", kSignaturePasswordNotSet, false) { declareClass("w_customer_signature_passord"); }

}  // namespace tableservice
