// Passwords of users, operation passwords and card passwords: a salted one-way hash (argon2id).
#pragma once

#include <string>
#include <string_view>

#include "runtime/sys/value.h"

namespace rt::sql {
class Transaction;
}

namespace rt {

// The stored form of a password typed by the operator.
std::string hashPassword(std::string_view plain);
// True when `typed` matches `stored`: a stored hash is verified; a stored value that is not a hash is an
// old plain-text password and is compared as text; a null stored value never matches.
bool verifyPassword(std::string_view typed, const Value& stored);
// Two secrets compared in constant time: both are digested to one length first, so neither the position of
// the first difference nor a difference in length shows in the time taken.
bool secretsEqual(std::string_view a, std::string_view b);
// True when the stored value is already a hash (so a caller can rewrite legacy plain values).
bool isPasswordHash(std::string_view stored);

// Where a password is kept: a text column of a table and the key of its row (no key column: a table of one
// row). The names come from the program, never from what was typed.
struct PasswordPlace {
    std::string_view table;
    std::string_view column;
    std::string_view keyColumn;
    Value key;
};
// verifyPassword, and a stored plain value that matched is replaced by its hash in the same step (only while
// the row still holds that plain value): in the unit of work pending when there is one, else in a unit of its
// own. A rewrite that cannot run or fails leaves the plain value for the next time and does not change the
// answer.
bool verifyAndUpgradePassword(sql::Transaction& tx, std::string_view typed, const Value& stored,
                              const PasswordPlace& at);

}  // namespace rt
