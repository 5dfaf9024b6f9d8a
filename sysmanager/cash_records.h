// The cash an operator holds and the records that move it (docs/ARCHITECTURE.md, "Cash hand-in and shift
// hand-over"): the sum of every movement of his cash (db::cashMovementsSelect: his check-outs' cash,
// hand-outs, less hand-ins, less what he handed over with a shift, plus what was handed over to him with its
// deposit). Exact decimals. The writers run inside the caller's unit of work and write only while the cash
// on hand is still the figure the window showed and checked the amount against.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "corefun/cash_handover_kinds.h"
#include "database/takings.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace sysmanager {

using corefun::kHandIn;
using corefun::kHandOut;

// The operator's cash on hand, counted from his latest hand-over that stands alone in its second; nullopt
// when it could not be read (inside a unit: the unit fails).
std::optional<rt::Decimal> readCashOnHand(rt::sql::Transaction& tx, const std::string& operatorId);
// The same for a window to show: a figure that cannot be read shows 0 (the writers read it again).
rt::Decimal cashOnHand(rt::sql::Transaction& tx, const std::string& operatorId);

// The cash on hand as the cash windows show it and compare it: to the cent.
inline rt::Decimal cashCents(const rt::Decimal& cash) { return cash.rescaled(2); }

enum class CashWrite { Done, CashChanged, Failed };

// A hand-in or hand-out row (`kind` kHandIn or kHandOut), inside the caller's unit: written only while the
// operator's cash on hand is `shown`. `now` receives the cash on hand as read (before the row).
CashWrite writeCashMovement(rt::sql::Transaction& tx, const char* kind, const std::string& operatorId,
                            const std::string& account, const rt::DateTime& when, const rt::Decimal& amount,
                            const std::string& remark, const rt::Decimal& shown, rt::Decimal* now = nullptr);

// The shift row of a hand-over, inside the caller's unit: written only while the outgoing operator's cash on
// hand is `shown`; it records that cash, the amount handed over (none: nothing), the deposit and the cash he
// keeps (the cash less the amount). `id` receives the row's id, `now` the cash on hand as read.
CashWrite writeShiftRow(rt::sql::Transaction& tx, const std::string& outgoing, const std::string& successor,
                        const rt::DateTime& when, const std::optional<rt::Decimal>& amount, const rt::Decimal& deposit,
                        const rt::Decimal& shown, long long* id = nullptr, rt::Decimal* now = nullptr);

// What a window says when the cash on hand moved after it showed it (another hand-in, a check-out): the
// cash as it is now.
std::string cashChangedText(const rt::Decimal& now);

// The users an operator can hand cash or the shift to: everyone but himself and "sys", by id.
std::vector<std::string> handoverUsers(rt::sql::Transaction& tx, const std::string& operatorId);

}  // namespace sysmanager
