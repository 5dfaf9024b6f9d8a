// The two default operation passwords of the installation: [install] operation_password_1 and
// operation_password_2 of install.ini in the database's folder. They open a kind of operation password
// only while the kind has none; the first serves 挂帐 and 退单, the second 赠单, 签单 and 免费.
#pragma once

#include <string>

namespace sysmanager {

inline constexpr const char* kOperationDefaultKey1 = "operation_password_1";
inline constexpr const char* kOperationDefaultKey2 = "operation_password_2";

// The default of operation `column` (a column of operation_password); "" when the setting is missing, and
// an empty default opens nothing.
std::string defaultOperationPassword(const std::string& column);

// Where that default is set, for the message of a kind that has no password yet: the file of the program
// directory, its section and key. Never the value.
std::string defaultOperationPasswordPlace(const std::string& column);

}  // namespace sysmanager
