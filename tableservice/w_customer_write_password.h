// The operation password prompt of a cancelled-bill (退单) check-out: compares the stored 退单 password (its not-set message is the one this prompt has always shown).
#pragma once

#include "tableservice/w_operation_password_prompt.h"

namespace tableservice {

class w_customer_write_password : public w_operation_password_prompt {
public:
    w_customer_write_password();
};

inline constexpr const char* kWritePasswordNotSet = "没有设置密码,请设置后挂账密码后再记入帐单.";

}  // namespace tableservice
