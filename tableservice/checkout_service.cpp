#include "tableservice/checkout_service.h"

#include "corefun/server_time.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/checkout_closing.h"
#include "toolbar/m_main.h"

namespace tableservice {

std::optional<CheckoutQuote> quote(rt::sql::Transaction& tx, const std::string& table) {
    CheckoutQuote q;
    q.table = table;
    rt::Value head = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select 餐台类型 from bill where 主单餐台 = ?", {&head}, {rt::Value(table)}) == -1)
        return std::nullopt;
    // An empty group head would take in every line without one: the table alone stands for its group then.
    const rt::Value group(head.isNull() || head.toString().empty() ? table : head.toString());
    const rt::Value key(table);

    CheckoutLine l;
    l.id = rt::Value::null(rt::Kind::Long);
    l.table = l.item = l.operatorName = l.master = l.group = l.roomType = rt::Value::null(rt::Kind::String);
    l.price = l.amount = rt::Value::null(rt::Kind::Decimal);
    l.quantity = rt::Value::null(rt::Kind::Long);
    l.started = rt::Value::null(rt::Kind::DateTime);
    rt::sql::Cursor c = tx.open(
        "select id, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员, 主单餐台, 餐台类型, 包厢类型 from bill_item "
        "where 餐台编号 = ? or 餐台类型 = ? order by 餐台编号, id",
        {key, group});
    if (!c.isOpen()) return std::nullopt;
    rt::Decimal total(0);
    bool amountMissing = false;
    while (c.fetchInto({&l.id, &l.table, &l.item, &l.price, &l.quantity, &l.amount, &l.started, &l.operatorName,
                        &l.master, &l.group, &l.roomType}) == 0) {
        if (l.amount.isNull())
            amountMissing = true;
        else
            total += l.amount.toDecimal();
        q.lines.push_back(l);
    }
    const bool failed = tx.SQLCode == -1;
    c.close();
    if (failed) return std::nullopt;
    if (!amountMissing) q.total = rt::Value(total);

    rt::Value master = rt::Value::null(rt::Kind::String), billGroup = rt::Value::null(rt::Kind::String);
    rt::sql::Cursor b = tx.open(
        "select 主单餐台, 餐台类型 from bill where 主单餐台 = ? or 餐台类型 = ? order by 主单餐台", {key, group});
    if (!b.isOpen()) return std::nullopt;
    while (b.fetchInto({&master, &billGroup}) == 0)
        q.bills.push_back({master.isNull() ? std::string() : master.toString(),
                           billGroup.isNull() ? std::string() : billGroup.toString()});
    const bool billsFailed = tx.SQLCode == -1;
    b.close();
    if (billsFailed) return std::nullopt;
    return q;
}

PaymentFault paymentFault(const rt::Decimal& due, const rt::Decimal& paid, bool mustCover,
                          std::initializer_list<rt::Decimal> alsoTyped) {
    if (paid.isNegative()) return PaymentFault::Negative;
    for (const rt::Decimal& d : alsoTyped)
        if (d.isNegative()) return PaymentFault::Negative;
    if (mustCover && paid < due) return PaymentFault::Short;
    return PaymentFault::None;
}

const char* paymentFaultText(PaymentFault f) {
    switch (f) {
        case PaymentFault::Negative: return kNegativePayment;
        case PaymentFault::Short: return kShortPayment;
        case PaymentFault::None: break;
    }
    return "";
}

namespace {

Settlement failedIn(rt::sql::UnitOfWork& unit) {
    Settlement s;
    s.outcome = Settled::Failed;
    s.dbCode = unit.transaction().SQLDBCode;
    s.errorText = unit.rollback();
    return s;
}

Settlement refused(Settled outcome, std::string errorText = {}) {
    Settlement s;
    s.outcome = outcome;
    s.errorText = std::move(errorText);
    return s;
}

}  // namespace

Settlement settle(rt::sql::Transaction& tx, const CheckoutQuote& q, const CheckoutPayment& p) {
    const CheckoutKind kind = p.joint    ? CheckoutKind::Joint
                              : p.member ? CheckoutKind::Member
                                         : CheckoutKind::Ordinary;
    // Checks of what was typed, before any write. Only cash must cover the bill; no kind takes an amount
    // below zero (the change is what it comes to, below zero when a non-cash kind is paid short).
    const bool cash = kind == CheckoutKind::Ordinary && p.type == "现金";
    switch (paymentFault(p.due, p.paid, cash, {p.received})) {
        case PaymentFault::Negative: return refused(Settled::NegativePayment);
        case PaymentFault::Short: return refused(Settled::ShortPayment);
        case PaymentFault::None: break;
    }
    if (kind == CheckoutKind::Ordinary && p.type == "挂帐" && p.creditUnit.empty())
        return refused(Settled::NoCreditUnit);

    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) return failedIn(unit);
    // Inside the unit: a bill settled or moved by another desk since the quote is not settled again.
    rt::Value bills = rt::Value(0L);
    if (tx.selectInto("select count(*) from bill where 主单餐台 = ?", {&bills}, {rt::Value(q.table)}) == -1)
        return failedIn(unit);
    if (bills.isNull() || bills.toLong() == 0) {
        unit.rollback();
        return refused(Settled::NoBill, toolbar::kCheckoutRefusal);
    }

    Settlement s;
    // Read in the unit that stores it; a joint or card payment is filed under the check-out's own number,
    // so the payment and the cash reports meet on it.
    // One instant for the check-out: its number's day, its time, the payment's time and the card's points
    // (settled past midnight, it was numbered and its points dated the new day while timed the day before).
    s.number = corefun::f_getjzhma2(p.time);
    if (p.joint) {
        JointPayment joint = *p.joint;
        joint.when = p.time;
        if (!writeJointPayment(tx, s.number, joint)) return failedIn(unit);
    }
    if (p.member) {
        MemberPayment member = *p.member;
        member.when = p.time;
        const MemberPaid paid = writeMemberPayment(tx, s.number, member, &s.points);
        if (paid == MemberPaid::Failed) return failedIn(unit);
        if (paid != MemberPaid::Done) {
            unit.rollback();
            Settlement r = refused(Settled::CardRefused);
            r.card = paid;
            return r;
        }
    }

    ClosingInput in;
    in.kind = kind;
    in.number = s.number;
    in.time = p.time;
    in.type = kind == CheckoutKind::Joint ? "联合结帐" : kind == CheckoutKind::Member ? "会员结帐" : p.type;
    in.due = p.due;
    in.received = p.received;
    in.paid = p.paid;
    in.change = p.change;
    in.remark = p.remark;
    in.operatorName = p.operatorName;
    in.table = in.groupTable = q.table;
    in.withCreditUnit = kind == CheckoutKind::Ordinary;
    in.creditUnit = p.type == "挂帐" ? p.creditUnit : std::string();
    in.releaseTime = p.time;
    std::string error;
    if (!runClosingStatements(tx, in, q, &error)) {
        Settlement r = failedIn(unit);
        r.errorText = error;  // the closing's own reason (empty when a statement changed no row)
        if (error == toolbar::kCheckoutRefusal) r.outcome = Settled::NoBill;
        if (error == kLinesChanged) r.outcome = Settled::LinesChanged;
        return r;
    }
    if (unit.commit() != 0) {
        s.dbCode = tx.SQLDBCode;
        s.errorText = unit.rollback();
        s.outcome = Settled::Failed;
        s.number.clear();
        return s;
    }
    s.outcome = Settled::Done;
    return s;
}

}  // namespace tableservice
