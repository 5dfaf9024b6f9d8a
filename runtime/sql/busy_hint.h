// A statement that waited past the busy timeout for another connection's lock: the code it leaves and the hint
// a message adds then (the database is in use; the operator may simply try again).
#pragma once

#include <string>

namespace rt::sql {

inline constexpr long kLockTimeoutCode = -210;  // BUSY and LOCKED in the program's error table
inline constexpr const char* kBusyHint = "\n(数据库正被其他程序使用,请稍后再试)";

// `text` with the hint when `sqlDbCode` is the lock timeout.
inline std::string withBusyHint(std::string text, long sqlDbCode) {
    if (sqlDbCode == kLockTimeoutCode) text += kBusyHint;
    return text;
}

}  // namespace rt::sql
