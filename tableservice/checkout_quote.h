// What a check-out settles: a table's group (the table's own bill and the bills merged under it), its
// lines and their total, as read when the check-out was quoted or as the check-out window shows them. The
// closing settles exactly these lines and refuses when the group's lines stored are no longer them.
#pragma once

#include <string>
#include <vector>

#include "runtime/sys/value.h"

namespace rt::dw {
class Engine;
}

namespace tableservice {

struct CheckoutLine {
    rt::Value id, table, item, price, quantity, amount, started, operatorName;
    // Carried into the history as the line holds them: its own bill's table, its group head, its room type.
    rt::Value master = rt::Value::null(rt::Kind::String), group = rt::Value::null(rt::Kind::String),
              roomType = rt::Value::null(rt::Kind::String);
};

struct CheckoutBill {
    std::string master, group;  // 主单餐台, 餐台类型
};

struct CheckoutQuote {
    std::string table;  // the table settled: the check-out row's table and the key of the group statements
    std::vector<CheckoutLine> lines;
    std::vector<CheckoutBill> bills;
    rt::Value total = rt::Value::null(rt::Kind::Decimal);  // sum of the lines' amounts; null once a line has none
};

// The quote of the lines and bills a check-out window shows (the bill-line and bill grids).
CheckoutQuote quoteOfShown(const std::string& table, const rt::dw::Engine& lines, const rt::dw::Engine& bills);

}  // namespace tableservice
