// The cash an operator holds: counted from his take-over (the latest shift handed over to him, else from the
// start), it is the cash his check-outs took (the cash part of every kind, change taken off), plus the cash
// handed out to him, less the cash he handed in and the amounts he handed over with a shift since, plus the
// deposit he took over with. Exact decimals.
#pragma once

#include <string>
#include <vector>

#include "corefun/cash_handover_kinds.h"
#include "runtime/sys/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace sysmanager {

using corefun::kHandIn;
using corefun::kHandOut;

rt::Decimal cashOnHand(rt::sql::Transaction& tx, const std::string& operatorId);

// The users an operator can hand cash or the shift to: everyone but himself and "sys", by id.
std::vector<std::string> handoverUsers(rt::sql::Transaction& tx, const std::string& operatorId);

}  // namespace sysmanager
