// The payments a check-out takes through its payment windows (joint payment, member card). A payment window
// only gathers and checks what the cashier types; the rows are written by the functions here inside a unit
// that is opened after the window has closed, so no write lock is held while a person types. The opener
// that settles a bill asks for the gathered payment (`PaymentRequest`); opened with a bare amount, the
// window writes its payment in a unit of its own.
#pragma once

#include <string>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace tableservice {

// The parameter of a payment window opened to gather only: it answers the gathered payment as its value.
struct PaymentRequest {
    rt::Decimal due;
};

struct JointPayment {
    rt::Decimal due, way1, way2, credit, savings, change;
    std::string creditNo, savingsNo, remark, operatorName;
    rt::DateTime when;
};

// The joint payment row under `number`, inside the caller's unit. False on a database error.
bool writeJointPayment(rt::sql::Transaction& tx, const std::string& number, const JointPayment& p);

struct MemberPayment {
    std::string card, member, typedPassword, operatorId;
    rt::Decimal amount, rate, discounted;
    rt::DateTime when;
};

enum class MemberPaid { Done, PasswordWrong, Short, NotInUse, Failed };

// The member-card payment under `number`, inside the caller's unit: its row, the password checked again
// (another desk may have changed it since), and the charge of the card with its points. Anything but Done
// leaves the unit for the caller to roll back.
MemberPaid writeMemberPayment(rt::sql::Transaction& tx, const std::string& number, const MemberPayment& p,
                              rt::Decimal* points = nullptr);

}  // namespace tableservice
