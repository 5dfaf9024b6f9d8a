// Tables keep their room type by its name: a room type renamed carries its tables along (bills and the
// history keep the name they were written with).
#pragma once

#include <string>

namespace rt::sql {
class Transaction;
}

namespace sysmanager {

// Inside the caller's unit: 0, or -1 with the transaction's error text.
int renameRoomTypeOfTables(rt::sql::Transaction& tx, const std::string& was, const std::string& now);

}  // namespace sysmanager
