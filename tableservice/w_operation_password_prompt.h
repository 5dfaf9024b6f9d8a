// The password prompt window the four operation-password prompts share: a masked entry, OK and Cancel.
// OK answers "ok" when the typed text matches the desk's stored password of the prompt's operation (verified
// by the password helper); an empty entry, a password that is not set and a wrong password keep the prompt
// open. Cancel and the close box answer nothing. Nothing is written.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "tableservice/w_prompt_dialog.h"

namespace tableservice {

class w_operation_password_prompt : public w_prompt_dialog {
public:
    // `column`: the column of `operation_password` holding the guarded operation's password;
    // `notSetMessage`: what the prompt says when that password is not set.
    w_operation_password_prompt(std::string column, std::string notSetMessage, bool enterPressesOk);

    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;  // the password (masked)

    void check();

    const std::string& passwordColumn() const { return column_; }
    const std::string& notSetMessage() const { return notSet_; }

private:
    std::string column_;
    std::string notSet_;
};

inline constexpr const char* kPasswordEmpty = "请输入密码.";
inline constexpr const char* kPasswordWrong = "密码不正确,无法继续操作请重新输入.";

}  // namespace tableservice
