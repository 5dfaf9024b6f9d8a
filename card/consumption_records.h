// Member consumption: the purchase being entered (the current-card globals the card check fills and the
// purchase id), the ids of headers and lines, and a line's amounts.
#pragma once

#include <string>
#include <vector>

#include "runtime/sql/transaction.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace rt::dw {
class DataWindow;
class Engine;
}

namespace card {

struct ConsumptionGlobals {
    std::string gs_consumption_id;
    std::string gs_card_no;
    std::string gs_card_type;
    rt::Decimal gdec_card_balance = rt::Decimal(0);
    std::string gs_card_count_limited;
    rt::Value gdec_card_uses_left = rt::Value::null(rt::Kind::Decimal);
    rt::Decimal gdec_zk = rt::Decimal(100);  // the discount percentage of the line being worked on
};

ConsumptionGlobals& consumptionGlobals();

// "yymmddhhmmssff" of the workstation's clock, strictly increasing within the process: two ids asked for
// within one hundredth of a second are one hundredth apart.
std::string nextConsumptionId(const rt::DateTime& now = rt::DateTime::now());

// The sales point's goods-out numbers have the same form and are its lines' ids in member_consumption_line:
// an id made by the clock here may already belong to a sale (or to another workstation's purchase), and a
// line whose purchase id names a member purchase is read as that purchase's line. `id`, or the first id
// after it that no member purchase, purchase line (as line or purchase) or goods-out document holds and
// that is not among `alsoTaken`; "" when the read fails.
std::string freeConsumptionId(rt::sql::Transaction& tx, std::string id,
                              const std::vector<std::string>& alsoTaken = {});

// The id one after `id`, as a number of the same digits ("…0199" -> "…0200").
std::string idAfter(std::string id);

struct LineAmounts {
    rt::Decimal jine;     // shu x jia x zk / 100
    rt::Decimal zk_jine;  // jia x zk / 100
};
// A line's amounts, each to the cent (a missing value gives 0).
LineAmounts computeLine(const rt::Value& shu, const rt::Value& jia, const rt::Decimal& zk);
// Row `row` of member purchase lines takes the amounts of its own shu, jia and zk (a rate not given: 100).
void computeLineOf(rt::dw::Engine& lines, long row);

// The figures of a member purchase's goods line as they mean: 单价 money not below zero, 数量 above zero
// (a line without one sells nothing: refused too), 折扣% a percentage.
void givePurchaseLineMeanings(rt::dw::DataWindow& lines);
// Why a goods line cannot be sold as it stands (the column and the words), or no text: the same meanings,
// where the purchase is stored.
struct LineRefusal {
    std::string column;
    std::string text;
};
LineRefusal purchaseLineRefusal(const rt::Value& jia, const rt::Value& shu, const rt::Value& zk);

// What a goods line was paid, in stored units, as an SQL expression over the line `l` and its member
// consumption head `h` (joined; null for a sales point line, whose own amount is what was paid). The head
// holds what the purchase was paid after the card level's discount: its lines share that to the cent in
// proportion to their amounts over running totals, so the shares add up to the head's amount. A select
// using it must hold every line of each head it reads.
std::string paidLineAmount();

}  // namespace card
