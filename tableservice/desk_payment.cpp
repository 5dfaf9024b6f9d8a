/*
 * Writes a joint or member-card payment into a unit the caller has already opened. Neither
 * function commits or rolls back; the caller decides from the answer. The member path stores the
 * row, checks the password, then charges the card, and stops at the first step that does not
 * succeed.
 */
#include "tableservice/desk_payment.h"

#include "card/card_account.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/value.h"

namespace tableservice {

bool writeJointPayment(rt::sql::Transaction& tx, const std::string& number, const JointPayment& p) {
    tx.execute(
        "insert into joint_payment (\"单号\", \"应收金额\", \"方式一金额\", \"方式二金额\", \"信用卡金额\", "
        "\"信用卡号\", \"储蓄卡金额\", \"储蓄卡号\", \"找零\", \"备注\", \"付款时间\", \"操作员\") "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {rt::Value(number), rt::Value(p.due), rt::Value(p.way1), rt::Value(p.way2), rt::Value(p.credit),
         rt::Value(p.creditNo), rt::Value(p.savings), rt::Value(p.savingsNo), rt::Value(p.change),
         rt::Value(p.remark), rt::Value(p.when), rt::Value(p.operatorName)});
    // Only -1 counts as failure; any other code is success.
    return tx.SQLCode != -1;
}

MemberPaid writeMemberPayment(rt::sql::Transaction& tx, const std::string& number, const MemberPayment& p,
                              rt::Decimal* points) {
    tx.execute(
        "insert into member_payment (\"单号\", \"会员卡号\", \"折前金额\", \"折扣率\", \"付款时间\", \"折后金额\", "
        "\"操作员\", \"会员姓名\") values (?, ?, ?, ?, ?, ?, ?, ?)",
        {rt::Value(number), rt::Value(p.card), rt::Value(p.amount), rt::Value(p.rate), rt::Value(p.when),
         rt::Value(p.discounted), rt::Value(p.operatorId), rt::Value(p.member)});
    if (tx.SQLCode == -1) return MemberPaid::Failed;
    // A password still stored as typed is stored hashed with the payment.
    if (!card::checkCardPassword(tx, p.card, p.typedPassword, card::NoPassword::Refuse))
        return tx.SQLCode == -1 ? MemberPaid::Failed : MemberPaid::PasswordWrong;
    // The card pays the discounted amount, not `p.amount`: with 100 before and 88 after discount,
    // 88 is charged. `points` is passed on as given, null by default.
    switch (card::chargeCard(tx, p.card, p.discounted, number, points, rt::Decimal(0), p.when)) {
        case card::Charge::Done: return MemberPaid::Done;
        case card::Charge::Short: return MemberPaid::Short;
        case card::Charge::NotInUse: return MemberPaid::NotInUse;
        // Leaves the switch for the shared Failed answer below.
        case card::Charge::Failed: break;
    }
    return MemberPaid::Failed;
}

}  // namespace tableservice
