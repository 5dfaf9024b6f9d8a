// The alternative connection of the shared transaction: from an INI file's section "DATA", or (mode 1)
// through the data source "dine", registering it when the first attempt fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corefun {

// Installation settings of the "dine" data source's account (install.ini in the program directory,
// section [install]); never compiled into the program.
inline constexpr const char* kDineUserKey = "dine_user_id";
inline constexpr const char* kDinePasswordKey = "dine_password";

// Connects SQLCA and opens `followUp` (the login by default). Stores the INI file name (and, in INI mode,
// its "DATABASE") in globals().gstr_connect. When the connection cannot be made it shows "数据库连接失败"
// under "提示" and halts the program. A null mode is INI mode.
void f_connect(std::string_view iniFile, std::optional<long long> mode, std::string_view followUp = "w_login");

}  // namespace corefun
