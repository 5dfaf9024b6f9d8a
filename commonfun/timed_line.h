// Extending a timed line in progress by a number of units: the one way both the table board's service
// check and the timed services windows write an extension.
#pragma once

#include <string>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace rt::sql {
class Transaction;
}

namespace commonfun {

// The line as the window shows it.
struct TimedLine {
    rt::Value id;             // bill_item.id: the line's key
    std::string itemCode;     // 项目编码 (its minutes per unit)
    std::string itemName;     // 消费项目 (names the commission rate)
    rt::Decimal unitPrice;    // the line's own 单价
    std::string attendant;    // the line's 服务员 ("" none)
    rt::Value end = rt::Value::null(rt::Kind::DateTime);  // its 消费结束时间 as shown
};

enum class ExtensionResult {
    Extended,  // the line, the attendant's end and the commission row are written
    LineGone,  // the line is no longer a timed line in progress (checked out, moved, ended): nothing written
    Refused,   // the units are more than the service can take (extensionRefusal says why): nothing written
    Failed,    // a statement failed: the transaction's SQLErrText says why
};

// Why `units` cannot extend the line, or "": whole units of at least one, carrying the service at most a
// day on (units x the item's minutes per unit), the words naming "加钟数量".
std::string extensionRefusal(rt::sql::Transaction& tx, const TimedLine& line, long long units);

// The end after `units` more: from the later of the line's end and `now`, units x the item's minutes per
// unit (consumption_item.计时分钟; none or negative adds nothing).
rt::DateTime extendedEnd(rt::sql::Transaction& tx, const TimedLine& line, const rt::DateTime& now, long long units);

// Credits `attendant` with the commission of `units` of the item (the rate of the item name for the
// attendant's grade, 0 when none) at `at`: one service_commission row in the caller's unit of work. The
// statement's code (0 written).
int writeCommission(rt::sql::Transaction& tx, const std::string& attendant, const std::string& itemCode,
                    const std::string& itemName, long long units, const rt::DateTime& at);

// Writes one extension into the caller's unit of work, which the caller ends (refused as extensionRefusal
// says, nothing written): the line's quantity, end and
// amount (its unit price x units), the attendant's end (attendant_status.xy_fwszt_dd) and the attendant's
// commission row (the rate of the item for the attendant's grade, at `now`). `newEnd` receives the new end.
ExtensionResult writeTimedExtension(rt::sql::Transaction& tx, const TimedLine& line, long long units,
                                    const rt::DateTime& now, rt::DateTime* newEnd = nullptr);

}  // namespace commonfun
