// Exchanging a card's points for redemption goods: the points a line costs, and the redemption itself,
// written inside the caller's unit of work (the card's points lowered only while they cover the total,
// the lines stored for the card charged, each goods' stock lowered by its whole quantity).
#pragma once

#include <optional>
#include <string>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"

namespace rt::dw {
class Engine;
}
namespace rt::sql {
class Transaction;
}

namespace card {

// The points one unit of the redemption goods of that name costs; 0 when it has none.
rt::Decimal pointsPerUnit(rt::sql::Transaction& tx, const std::string& goodsName);

// The total of the lines' jf; nullopt when a line has none.
std::optional<rt::Decimal> redemptionTotal(const rt::dw::Engine& lines);

// The first line whose quantity is typed but not a whole number above zero (a negative quantity would give
// points back and raise the stock, a fraction of a gift cannot be handed over); 0 when every line's
// quantity is one or missing.
long firstQuantityNotWhole(const rt::dw::Engine& lines);

// The card's stored points (null counts as 0).
rt::Decimal cardPoints(rt::sql::Transaction& tx, const std::string& card);

enum class Redeemed { Done, Short, NotInUse, Failed };

// Inside the caller's unit: the card must still be in use ("启用" or no state: one reported lost, disabled
// or returned since it was read redeems nothing, NotInUse); lowers its points by `total` while they cover
// it, stores every line
// (each one's bianhao set to the card) with its points line, and lowers the stock of each line's goods.
// `left` receives the card's points afterwards.
// `at` is the redemption's one instant: the lines are dated by its day and the points lines timed by it.
Redeemed redeemLines(rt::sql::Transaction& tx, const std::string& card, rt::dw::Engine& lines,
                     const rt::Decimal& total, rt::Decimal* left, const rt::DateTime& at);

}  // namespace card
