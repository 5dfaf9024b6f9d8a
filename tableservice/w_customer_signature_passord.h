// The operation password prompt of an on-account (挂帐) check-out: compares the stored 挂帐 password. Enter in the entry does not press OK here; only the OK button checks.
#pragma once

#include "tableservice/w_operation_password_prompt.h"

namespace tableservice {

class w_customer_signature_passord : public w_operation_password_prompt {
public:
    w_customer_signature_passord();
};

inline constexpr const char* kSignaturePasswordNotSet = "没有设置密码,请设置后挂账密码后再记入帐单.";

}  // namespace tableservice
