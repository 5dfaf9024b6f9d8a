// Exchanging a card's points for redemption goods: the points a line costs, and the redemption itself,
// written inside the caller's unit of work (the card's points lowered only while they cover the total,
// the lines stored for the card charged, each goods' stock lowered by its whole quantity).
#pragma once

#include <optional>
#include <string>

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

// Why a line of that goods name cannot be redeemed: no redemption goods has the name ("没有找到为…的商品"),
// or it has no points per unit above zero ("没有找到为…的积分"); "" when it can, `perUnit` then its points.
// Both texts go under kLineGoodsTitle. `failed` is set when the read failed (the text is then empty).
inline constexpr const char* kLineGoodsTitle = "提示信息";
std::string lineGoodsRefusal(rt::sql::Transaction& tx, const std::string& goodsName, rt::Decimal* perUnit,
                             bool* failed);

// A line's points: its quantity times its goods' points per unit (0 while either is missing or the name
// is no redemption goods).
rt::Decimal linePoints(rt::sql::Transaction& tx, const rt::Value& goodsName, const rt::Value& quantity);

// The total of the lines' jf; nullopt when a line has none.
std::optional<rt::Decimal> redemptionTotal(const rt::dw::Engine& lines);

// The first line whose quantity is typed but not a whole quantity (a negative quantity would give points
// back and raise the stock, a fraction of a gift cannot be handed over, and no more can be handed over
// than the stock column holds); 0 when every line's quantity is one or missing.
long firstQuantityNotWhole(const rt::dw::Engine& lines);

// The name a redemption line's quantity is refused by as its cell is left.
inline constexpr const char* kRedemptionQuantity = "数量";

// The card's stored points (null counts as 0).
rt::Decimal cardPoints(rt::sql::Transaction& tx, const std::string& card);

enum class Redeemed { Done, Short, Refused, Failed };

// Inside the caller's unit: every line must be of redemption goods with points (else Refused, nothing
// written, `why` saying which and `line` its row); each line's jf becomes its quantity times its goods'
// points as read in the unit. Lowers the card's points by the lines' total while they cover it (else
// Short), stores every line (each one's bianhao set to the card) with its points line, and lowers the
// stock of each line's goods. `left` receives the card's points afterwards.
Redeemed redeemLines(rt::sql::Transaction& tx, const std::string& card, rt::dw::Engine& lines, rt::Decimal* left,
                     std::string* why = nullptr, long* line = nullptr);

}  // namespace card
