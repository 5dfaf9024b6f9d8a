// Confirms a member card's password: opened with the card number as its text parameter, answers "ok" when
// the typed text matches the card's stored password (verified by the password helper). A card that does not
// exist, or has no password stored, is never confirmed. Cancel and the close box answer nothing.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "tableservice/w_prompt_dialog.h"

namespace tableservice {

class w_customer_member_password : public w_prompt_dialog {
public:
    w_customer_member_password();

    rt::CommandButton* cb_1;    // no action
    rt::SingleLineEdit* sle_1;  // the password (masked)

    void check();

    std::string is_card_no;
};

inline constexpr const char* kMemberPasswordEmpty = "请输入原会员密码.";
inline constexpr const char* kMemberPasswordWrong = "输入会员原密码不正确,请重新输入.";

}  // namespace tableservice
