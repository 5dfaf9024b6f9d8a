// The rights question any window may ask: is a right granted to a user?
#pragma once

#include <string>

namespace sysadmin {

// 1 while the logged-in operator is "admin" (no database read); otherwise 1 when the stored flag of
// `userId`'s rights row for the menu item captioned `right` is "1", else 0 (no row, another value, null,
// a failed read). Reads through the shared transaction; writes, commits and shows nothing.
int uf_get_qx(const std::string& userId, const std::string& right);

}  // namespace sysadmin
