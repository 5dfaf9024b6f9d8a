// The user and rights records as the users' windows read and write them: the grid definitions of the
// lists and forms, the stored password of a user and its one comparison, the four extra rights, and the
// password column of a list written in its stored (hashed) form.
#pragma once

#include "corefun/listed_users.h"
#include "corefun/password_column.h"

#include <array>
#include <string>
#include <string_view>

#include "runtime/sys/value.h"

namespace rt::sql {
class Transaction;
}
namespace rt::dw {
class Engine;
}

namespace sysadmin {

// Registers the grid definitions of the users' windows: "dw_right" (one user's rights rows, argument the
// user id; the frame's definition), "d_user_list" (the rights window's user list),
// "d_rybm" (the operator list) and "d_user_manage" (the add-user form).
void registerDefinitions();
// The filter of the users' lists ("sys" listed nowhere).
using corefun::kListedUsersFilter;
// What the users' lists say of a 使用权限 they do not take.
inline constexpr const char* kUseRightHint = "使用权限请填1（可以登录使用）或0（不能登录使用），admin只能为1！";

// The stored password of `userId` as the database holds it now; a null text when there is no such user
// or the read fails. Read at every check: nothing keeps it.
rt::Value storedPassword(rt::sql::Transaction& tx, const std::string& userId);
// True when `typed` matches the stored password of `userId` (hash verified, an old plain value compared
// as text, a null or a missing user never matches). Nothing is written.
bool checkUserPassword(rt::sql::Transaction& tx, const std::string& userId, std::string_view typed);
// The same for a sign-in (the screen lock's unlock): an old plain value that matches is stored hashed at once.
bool signInUserPassword(rt::sql::Transaction& tx, const std::string& userId, std::string_view typed);

// The four extra rights of a user (index 0 is right 1): true where the stored value is "1".
std::array<bool, 4> readExtraRights(rt::sql::Transaction& tx, const std::string& userId);
// Replaces the four stored extra rights of a user ("1" granted, "0" not). No commit; the SQL code.
long writeExtraRights(rt::sql::Transaction& tx, const std::string& userId, const std::array<bool, 4>& rights);
// Deletes the rights rows of a user (menu rights and the extra rights) inside the caller's unit, so that a
// user added later under the same id starts without them. -1 on a database error.
long deleteUserRights(rt::sql::Transaction& tx, const std::string& userId);

// Before a list's pending rows are written: every password typed into `column` (changed or new, not
// empty, not already stored) becomes its hashed form, so no clear password reaches the database. False
// when one is too long to be stored.
inline bool hashPasswordColumn(rt::dw::Engine& dw, std::string_view column = "u_password") {
    return corefun::hashPasswordColumn(dw, column);
}

// A user without a password could log in with an empty entry, so none is saved: the first row about to be
// written (new, or its password changed) whose password is empty or missing, row `apart` (about to be
// deleted) left out; 0 when there is none.
long rowWithoutPassword(rt::dw::Engine& dw, long apart = 0);
inline std::string userPasswordMissing(const std::string& id) {
    return "用户<" + id + ">的密码不能为空，请输入密码后再保存!";
}
// The first row about to be written whose password may not be saved (row `apart` left out), and why:
// none typed, or one longer than any password may be. Row 0 when every one may.
struct PasswordRefusal {
    long row = 0;
    std::string text;
};
PasswordRefusal passwordRefusal(rt::dw::Engine& dw, long apart = 0);

// A new row of a users' list whose 用户名 is empty or another user's already (row, and the words that
// refuse it); row 0 when there is none. A failed read refuses too.
struct UserIdRefusal {
    long row = 0;
    std::string text;
};
UserIdRefusal newUserIdRefusal(rt::sql::Transaction& tx, rt::dw::Engine& dw);

}  // namespace sysadmin
