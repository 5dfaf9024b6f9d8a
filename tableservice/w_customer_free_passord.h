// The operation password prompt of a free (免费) check-out: compares the stored 免费 password. Leaving it by Cancel or the close box answers the empty text.
#pragma once

#include "tableservice/w_operation_password_prompt.h"

namespace tableservice {

class w_customer_free_passord : public w_operation_password_prompt {
public:
    w_customer_free_passord();
};

inline constexpr const char* kFreePasswordNotSet = "没有设置密码,请设置免费密码后再记入帐单.";

}  // namespace tableservice
