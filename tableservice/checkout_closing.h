// The closing of a check-out: the statements that copy a group's bill lines into the history, write the
// check-out row, and remove the group's bill and free its tables, for the three kinds of check-out. The
// caller commits after a success, or shows the failure and rolls back: nothing is committed here, so the
// payment recorded just before (joint or member card) and the closing form one unit of work.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"
#include "tableservice/checkout_quote.h"

namespace rt::sql {
class Transaction;
}

namespace tableservice {

enum class CheckoutKind { Ordinary, Joint, Member };

struct ClosingInput {
    CheckoutKind kind = CheckoutKind::Ordinary;
    std::string number;               // the check-out number written into every row
    rt::DateTime time;                // check-out time (server time taken at the click)
    std::string type;                 // 现金 签单 挂帐 免费 退单 联合结帐 会员结帐
    rt::Decimal due, received, paid, change;
    rt::Value remark = rt::Value::null(rt::Kind::String);  // as typed
    std::string operatorName;
    std::string table;                // open-time read and the check-out row's table
    std::string groupTable;           // the table the group statements are keyed by
    bool withCreditUnit = false;      // ordinary check-out: the row's charge-account unit is written
    std::string creditUnit;
    rt::DateTime releaseTime;         // workstation time stamped on the group's service rows
};

// Runs the statements of the closing on `tx` for the lines and bill records of the quote. True when all succeeded (nothing committed yet); false after the
// first failing statement, with the database's error text in *errorText (the board's refusal when the table
// has no open bill; empty when a statement that must change a row changed none).
bool runClosingStatements(rt::sql::Transaction& tx, const ClosingInput& in, const CheckoutQuote& q,
                          std::string* errorText);

// The closing's refusal when the group's lines in the database are no longer the lines shown.
inline constexpr const char* kLinesChanged = "帐单已有变动,请重新打开结帐窗口.";

// Test seam: called after each statement of the closing with its running number (1 = the open-time read).
using ClosingStatementHook = std::function<void(int statement)>;
void setClosingStatementHook(ClosingStatementHook hook);

// A payment box's amount as the box reads it (grouping dropped, a lone sign or point 0) for the amounts
// shown beside it: a text that is no number shows as 0.
rt::Decimal amountOfText(const std::string& text);
// The same for the settlement: an emptied box is 0 (none paid), a text that is no number nullopt (the
// window refuses it).
std::optional<rt::Decimal> amountOfBox(const std::string& text);

}  // namespace tableservice
