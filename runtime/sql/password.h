// Passwords of users, operation passwords and card passwords: a salted one-way hash (argon2id).
#pragma once

#include <string>
#include <string_view>

#include "runtime/sys/value.h"

namespace rt {

// The stored form of a password typed by the operator.
std::string hashPassword(std::string_view plain);
// True when `typed` matches `stored`: a stored hash is verified; a stored value that is not a hash is an
// old plain-text password and is compared as text; a null stored value never matches.
bool verifyPassword(std::string_view typed, const Value& stored);
// True when the stored value is already a hash (so a caller can rewrite legacy plain values).
bool isPasswordHash(std::string_view stored);

}  // namespace rt
