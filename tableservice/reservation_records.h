// The bookings (`reservation`) as the booking windows read and write them: the grid definitions of the
// booking lists, the look-ups of the booking form (specs are the tables' room types) and the one unit of
// work that saves a booking together with its table's state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/sys/value.h"

namespace rt::sql {
class Transaction;
}

namespace tableservice {

// Grid definitions: the bookings of one table (argument as_table), and every booking.
inline constexpr const char* kDwTableBookings = "d_customer_due_remind";
inline constexpr const char* kDwAllBookings = "d_customer_due_list";
void registerReservationDefinitions();

// One booking as the form shows it, in the record's order.
struct Booking {
    std::string guest;     // bkxm
    std::string contact;   // 联系方式, the second guest text
    std::string spec;      // 预定规格, the table's room type
    std::string table;     // spbh
    rt::Value start = rt::Value::null(rt::Kind::DateTime);
    rt::Value end = rt::Value::null(rt::Kind::DateTime);
    std::string remark;
    std::string flag;      // "是" / "否"
};

std::vector<std::string> bookingSpecs(rt::sql::Transaction& tx);
std::string tableSpec(rt::sql::Transaction& tx, const std::string& table);
std::vector<std::string> tablesOfSpec(rt::sql::Transaction& tx, const std::string& spec);
// The bookings of the table and spec whose start lies on the day of `start` (a date-time text).
long long clashCount(rt::sql::Transaction& tx, const std::string& table, const std::string& spec,
                     const std::string& start);
// The booking with key `key`, nullopt when none.
std::optional<Booking> findBooking(rt::sql::Transaction& tx, const std::string& key);

// Writes the booking (a new row, or the row `key` when given) and reserves its table, in one unit of work:
// only a free table ("可供") turns "预定", so an occupied or disabled table keeps its state. When an amended
// booking leaves its former table, that table is freed if it holds no booking any more and is still "预定".
// Commits on success; on a database error rolls back and returns false with the database's text in *error.
bool saveBooking(rt::sql::Transaction& tx, const Booking& b, const std::optional<std::string>& key,
                 std::string* error);

// Returns to "可供" every reserved table that holds no booking (statement without inputs).
int releaseTablesWithoutBookings(rt::sql::Transaction& tx);

}  // namespace tableservice
