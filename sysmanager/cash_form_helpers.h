// What the cash form and the hand-over windows on it read the same way: a box's text without its blanks, a
// user's stored password, an amount as a message names it.
#pragma once

#include <string>

#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace sysmanager {

// Spaces and tabs off both ends.
std::string trimmed(const std::string& s);
// The user's stored password; null when there is no such user or it cannot be read.
rt::Value storedPassword(const std::string& userId);
// To the cent.
std::string money(const rt::Decimal& d);

}  // namespace sysmanager
