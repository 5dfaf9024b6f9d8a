// The check-out without its window: the quote of a table's group and its settlement for every kind of
// check-out (现金 签单 挂帐 免费 退单, the joint payment, the member card). The check-out window gathers
// the input, asks the operation passwords and shows the outcome; the rules and the writes are here.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"
#include "tableservice/checkout_quote.h"
#include "tableservice/desk_payment.h"

namespace rt::sql {
class Transaction;
}

namespace tableservice {

// The group of `table` as the check-out window opens on it: the table's bill and every bill merged under
// its group head (the table itself when it has none), their lines and total. A table without a bill gives
// an empty quote. Nullopt when a read failed (the transaction's SQLErrText says why).
std::optional<CheckoutQuote> quote(rt::sql::Transaction& tx, const std::string& table);

struct CheckoutPayment {
    std::string type = "现金";  // an ordinary check-out's type: 现金 签单 挂帐 免费 退单
    rt::Decimal due, received, paid, change;
    rt::Value remark = rt::Value::null(rt::Kind::String);
    std::string creditUnit;  // 挂帐: the unit charged
    std::string operatorName;
    rt::DateTime time;  // the check-out's one instant (server time as it is settled): its number's day, its
                        // time, its payment's and the tables' release
    // At most one of these: the check-out is then a joint (联合结帐) or a member-card (会员结帐) one.
    std::optional<JointPayment> joint;
    std::optional<MemberPayment> member;
};

// The one check of a payment typed at the desk (the check-out, its joint payment, the on-account
// settlement), before anything is written: no amount below zero, and where the kind takes the money, a
// payment `paid` that covers `due`.
enum class PaymentFault { None, Negative, Short };
PaymentFault paymentFault(const rt::Decimal& due, const rt::Decimal& paid, bool mustCover,
                          std::initializer_list<rt::Decimal> alsoTyped = {});
// The message of a fault (empty for None).
const char* paymentFaultText(PaymentFault f);

inline constexpr const char* kShortPayment = "宾客支付金额不足,不能结帐.";
inline constexpr const char* kNegativePayment = "支付金额不能为负数,请重新输入.";

enum class Settled {
    Done,
    ShortPayment,     // cash below the amount due: nothing written
    NegativePayment,  // an amount typed below zero: nothing written
    NoCreditUnit,  // on account without a unit: nothing written
    NoBill,        // the table has no open bill (any more)
    LinesChanged,  // the group's lines are no longer the quote's
    CardRefused,   // the card's password, balance or state changed since the card window checked it
    Failed,        // a database failure (errorText, dbCode)
};

struct Settlement {
    Settled outcome = Settled::Failed;
    std::string number;     // Done: the check-out number stored
    std::string errorText;  // the reason appended to the failure message (NoBill, LinesChanged, Failed)
    long dbCode = 0;        // the database's code of the failure, for the busy hint
    MemberPaid card = MemberPaid::Done;  // CardRefused: why
    rt::Decimal points;     // a card check-out: the points the card earned
};

// Settles the quote in one unit of work it opens and ends on `tx` (the desk's shared transaction: the
// check-out number is read on it): the group is read again inside the unit, then the payment (joint or by
// card), the history lines, the check-out row and the group statements are written under one number, and
// committed once. Anything but Done has written nothing.
Settlement settle(rt::sql::Transaction& tx, const CheckoutQuote& q, const CheckoutPayment& p);

}  // namespace tableservice
