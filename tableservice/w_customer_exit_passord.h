// The operation password prompt of a signed-bill (签单) check-out: compares the stored 签单 password.
#pragma once

#include "tableservice/w_operation_password_prompt.h"

namespace tableservice {

class w_customer_exit_passord : public w_operation_password_prompt {
public:
    w_customer_exit_passord();
};

inline constexpr const char* kExitPasswordNotSet = "没有设置密码,请设置后签单密码后再记入帐单.";

}  // namespace tableservice
