// What the waiters' set-up reads of a waiter's service: a waiter (by name) is serving while his attendant
// row is on the clock ("上钟").
#pragma once

#include <string>

namespace rt::sql {
class Transaction;
}

namespace sysmanager {

// "1" while the waiter named `name` is serving, "" otherwise (also when nothing is found).
std::string waiterServiceState(rt::sql::Transaction& tx, const std::string& name);

}  // namespace sysmanager
