/*
 * Works on single rows of member_card through the caller's transaction, and logs money, state and
 * points changes in card_operation_log and card_points_log. A purchase runs from chargeCard, which
 * lowers the balance, to awardCardPoints, which loads the points settings and works out the
 * points, and on to addCardPoints and logCardPoints. The writers rely on the result of execute: 0
 * for done, 100 for no matching row, -1 for a database error. A change and its log line are
 * separate statements, so a failure can leave the first one pending, and the caller must then roll
 * back.
 */
#include "card/card_account.h"

#include <algorithm>

#include "corefun/globals.h"
#include "corefun/password_column.h"
#include "corefun/server_time.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace card {

namespace {

// The outer parentheses matter: the fragment is appended after "and", and a bare "or" would let
// the update reach every card without a state. It holds no placeholder, so the parameter lists
// around it keep their order.
constexpr const char* kInUse = "(\"卡状态\" = '启用' or \"卡状态\" is null)";

std::string operatorName() { return corefun::globals().gs_operator_name; }

// Asked after a conditional update matched no row, to tell an uncovered balance from a card that
// may not be used. An unknown card counts 0 and so reads as not in use.
bool cardInUse(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value inUse = rt::Value(0LL);
    tx.selectInto(std::string("select count(*) from member_card where \"会员卡号\" = ? and ") + kInUse, {&inUse},
                  {rt::Value(card)});
    return inUse.toLong() > 0;
}

}  // namespace

// A null setting and a missing row end differently: null gives nullopt, under which
// cardNumberRefusal refuses every number, while a missing row gives length 0.
std::optional<long long> requiredCardLength(rt::sql::Transaction& tx) {
    rt::Value length = rt::Value(std::string());  // no settings row: the empty text, length 0
    tx.selectInto("select \"卡号位数\" from card_setting limit 1", {&length});
    if (length.isNull()) return std::nullopt;
    return rt::toLong(length.toString());
}

// Length is judged before content. With a required length of 8, "1234567" gives kCardLengthWrong
// and "1234567a" gives kCardNotDigits.
std::string cardNumberRefusal(const std::optional<long long>& length, const std::string& typed) {
    if (!length || rt::len(typed) != *length) return kCardLengthWrong;
    if (!std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) return kCardNotDigits;
    return {};
}

// Both refusals of cardNumberRefusal come back as LengthWrong. On LengthWrong and Missing `state`
// is left untouched, so the caller should not read it then.
CardCheck checkCard(rt::sql::Transaction& tx, const std::string& typed, const std::vector<std::string>& accepted,
                    std::string* state) {
    if (!cardNumberRefusal(requiredCardLength(tx), typed).empty()) return CardCheck::LengthWrong;
    rt::Value count = rt::Value(0LL);
    // Existence is counted separately because the state read below starts from null: without the
    // count, an unknown card would look like one with no state and pass.
    tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count}, {rt::Value(typed)});
    if (count.toLong() == 0) return CardCheck::Missing;
    rt::Value read = rt::Value::null(rt::Kind::String);
    tx.selectInto("select \"卡状态\" from member_card where \"会员卡号\" = ?", {&read}, {rt::Value(typed)});
    // Filled before the state is judged, so a caller that gets StateRefused can still name the
    // state. A null state arrives as the empty text.
    if (state) *state = read.isNull() ? std::string() : read.toString();
    if (read.isNull()) return CardCheck::Passed;
    return std::find(accepted.begin(), accepted.end(), read.toString()) != accepted.end() ? CardCheck::Passed
                                                                                           : CardCheck::StateRefused;
}

// For example, 1.005 becomes 1.01 and -1.005 becomes -1.01.
rt::Decimal cents(const rt::Decimal& amount) { return amount.round(2); }

namespace {

// The stored password of a card: found false for an unknown card or a failed read.
bool storedPassword(rt::sql::Transaction& tx, const std::string& card, rt::Value& stored) {
    // The count keeps an unknown card apart from a card whose password is null. Without it an
    // unknown number would pass under NoPassword::Accept.
    rt::Value found = rt::Value(0LL);
    tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&found}, {rt::Value(card)});
    if (found.toLong() == 0) return false;
    stored = rt::Value::null(rt::Kind::String);
    return tx.selectInto("select \"卡密码\" from member_card where \"会员卡号\" = ?", {&stored}, {rt::Value(card)}) != -1;
}

}  // namespace

bool checkCardPassword(rt::sql::Transaction& tx, const std::string& card, const std::string& typed,
                       NoPassword rule) {
    rt::Value stored;
    // A failed read refuses as well, even under NoPassword::Accept.
    if (!storedPassword(tx, card, stored)) return false;
    if (stored.isNull()) return rule == NoPassword::Accept;
    // Settled before the upgrade step below, so an empty password is never handed on to be hashed.
    if (stored.toString().empty()) return typed.empty();
    // A password still stored as typed is replaced by its hash on its first successful check, in the unit
    // pending (a failed unit keeps the old form; the next check upgrades it).
    return rt::verifyAndUpgradePassword(tx, typed, stored, {"member_card", "卡密码", "会员卡号", rt::Value(card)});
}

// Reads the password again after a failed check. Only a null that was really read gives the "not
// set" text; an unknown card or a failed read gives `wrong`.
std::string cardPasswordRefusal(rt::sql::Transaction& tx, const std::string& card, const std::string& wrong) {
    rt::Value stored;
    return storedPassword(tx, card, stored) && stored.isNull() ? std::string(kCardPasswordNotSet) : wrong;
}

// The stored value is verified against an empty entry instead of being tested for empty text, so a
// hash made from an empty password also counts as no password.
bool cardHasPassword(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value stored;
    if (!storedPassword(tx, card, stored) || stored.isNull()) return false;
    return !rt::verifyPassword("", stored);
}

// Trimming only decides whether the entry is blank; the comparison uses the text as typed. The
// blank branch avoids checkCardPassword because, with NoPassword::Accept, that would pass a card
// with no password, where Ignored is wanted. A blank entry therefore never gives Wrong.
OldPassword checkOldCardPassword(rt::sql::Transaction& tx, const std::string& card, const std::string& typed) {
    if (rt::trim(typed).empty()) {
        rt::Value stored;
        if (!storedPassword(tx, card, stored) || stored.isNull() || !rt::verifyPassword(typed, stored))
            return OldPassword::Ignored;
        return OldPassword::Passed;
    }
    return checkCardPassword(tx, card, typed, NoPassword::Accept) ? OldPassword::Passed : OldPassword::Wrong;
}

bool oldCardPasswordPasses(rt::sql::Transaction& tx, const std::string& card, const std::string& typed) {
    // An ignored entry ends without a message; only a wrong one is announced.
    switch (checkOldCardPassword(tx, card, typed)) {
        case OldPassword::Ignored: return false;
        case OldPassword::Wrong: rt::messageBox("警告", kPasswordWrong, rt::Icon::StopSign); return false;
        case OldPassword::Passed: break;
    }
    return true;
}

bool newCardPasswordFits(const std::string& typed) {
    if (corefun::passwordFits(typed)) return true;
    rt::messageBox("提示", corefun::passwordTooLong("新密码"));
    return false;
}

int setCardPassword(rt::sql::Transaction& tx, const std::string& card, const std::string& plain) {
    const std::optional<std::string> stored = corefun::passwordToStore(plain);
    if (!stored) {
        // No statement ran, so the transaction has no error text of its own for this -1. It is set
        // here so that a caller showing SQLErrText gives the reason.
        tx.SQLErrText = corefun::passwordTooLong("新密码");
        return -1;
    }
    return tx.execute("update member_card set \"卡密码\" = ? where \"会员卡号\" = ?",
                      {rt::Value(*stored), rt::Value(card)});
}

bool logCardMoney(rt::sql::Transaction& tx, const std::string& kind, const std::string& card, const rt::Decimal& amount) {
    const rt::DateTime when = corefun::f_getdatetime();
    return tx.execute("insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作金额\", \"操作时间\", \"操作员\") "
                      "values (?, ?, ?, ?, ?)",
                      {rt::Value(card), rt::Value(kind), rt::Value(amount), rt::Value(when), rt::Value(operatorName())}) == 0;
}

// Only a negative `sign` lowers the balance. `amount` itself must be positive, since a negative
// one would reverse the direction. With 50.00 on a card in use, a withdrawal of 60.00 matches no
// row and gives Short.
Charge changeCardMoney(rt::sql::Transaction& tx, const std::string& kind, const std::string& card,
                       const rt::Decimal& amount, int sign) {
    // One statement against the stored balance: a withdrawal never takes a card below zero.
    std::string sql = std::string("update member_card set \"卡余额\" = coalesce(\"卡余额\", 0) ") +
                      (sign < 0 ? "-" : "+") + " ? where \"会员卡号\" = ? and " + kInUse;
    // The order follows the placeholders: the amount to move, the card, then for a withdrawal the
    // amount again for the cover test.
    std::vector<rt::Value> params{rt::Value(amount), rt::Value(card)};
    if (sign < 0) {
        sql += " and coalesce(\"卡余额\", 0) >= ?";
        params.emplace_back(amount);
    }
    const int rc = tx.execute(sql, params);
    if (rc == -1) return Charge::Failed;
    if (rc == 100) return cardInUse(tx, card) ? Charge::Short : Charge::NotInUse;
    // The balance has already changed here, so a failed log line must undo it through the caller's
    // rollback.
    return logCardMoney(tx, kind, card, amount) ? Charge::Done : Charge::Failed;
}

bool logCardState(rt::sql::Transaction& tx, const std::string& card, const std::string& state) {
    const rt::DateTime when = corefun::f_getdatetime();
    return tx.execute("insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作时间\", \"操作员\") "
                      "values (?, ?, ?, ?)",
                      {rt::Value(card), state.empty() ? rt::Value::null(rt::Kind::String) : rt::Value(state),
                       rt::Value(when), rt::Value(operatorName())}) == 0;
}

// The log line goes in first. When the card's state is not among those allowed, the update matches
// no row and the result is false with that line still pending, so false calls for a rollback here
// too.
bool changeCardState(rt::sql::Transaction& tx, const std::string& card, const std::string& state,
                     const std::vector<std::string>& from, bool nullPasses) {
    if (!logCardState(tx, card, state)) return false;
    std::string sql = "update member_card set \"卡状态\" = ? where \"会员卡号\" = ? and (\"卡状态\" in (";
    std::vector<rt::Value> params{rt::Value(state), rt::Value(card)};
    for (std::size_t i = 0; i < from.size(); ++i) {
        // One placeholder for each state, so two states give "in (?, ?)", with the values appended
        // in the same order after the new state and the card.
        sql += i ? ", ?" : "?";
        params.emplace_back(from[i]);
    }
    // "in (null)" is valid SQL that matches no row, so with an empty list only the null-state
    // branch can let the change through.
    if (from.empty()) sql += "null";
    sql += ")";
    if (nullPasses) sql += " or \"卡状态\" is null";
    sql += ")";
    return tx.execute(sql, params) == 0;
}

// With a minimum of 50 and 10 per point, 49.99 earns 0, 94 earns 9 and 95 earns 10 (9.5 rounded
// up). The sign test on the amount per point comes before the division and keeps out a zero
// divisor.
rt::Decimal pointsEarned(const PointsGlobals& s, const rt::Decimal& paid) {
    if (s.gs_points_basis != "消费" || s.gs_points_switch_1 != "t") return rt::Decimal(0);
    if (s.gdc_points_amount_1.isNull() || paid < s.gdc_points_amount_1.toDecimal()) return rt::Decimal(0);
    if (s.gdc_points_amount_3.isNull() || s.gdc_points_amount_3.toDecimal().sign() <= 0) return rt::Decimal(0);
    const std::optional<rt::Decimal> q = paid.div(s.gdc_points_amount_3.toDecimal());
    return q ? rt::round(*q, 0) : rt::Decimal(0);
}

// Cut, not rounded: 12.9 gives 12. Neither the basis nor switch 1 plays a part.
rt::Decimal referralPoints(const PointsGlobals& s) {
    if (s.gs_points_switch_2 != "t" || s.gdc_points_amount_2.isNull()) return rt::Decimal(0);
    return s.gdc_points_amount_2.toDecimal().truncate(0);
}

bool logCardPoints(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& points,
                   const std::string& kind, const std::string& document) {
    // The time is the statement's own: one statement a line, so a line either is written or fails its unit.
    return tx.execute("insert into card_points_log (\"会员卡号\", \"来源\", \"积分\", \"单号\", \"操作时间\", \"操作员\") "
                      "values (?, ?, ?, ?, getdate(), ?)",
                      {rt::Value(card), rt::Value(kind), rt::Value(points), rt::Value(document),
                       rt::Value(operatorName())}) == 0;
}

bool addCardPoints(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& points,
                   const std::string& kind, const std::string& document) {
    const int rc = tx.execute("update member_card set \"卡积分\" = coalesce(\"卡积分\", 0) + ? where \"会员卡号\" = ?",
                              {rt::Value(points), rt::Value(card)});
    if (rc == -1) return false;
    // A missing card (100) counts as success and skips the log, so a charge or award does not fail
    // over it.
    return rc == 100 || logCardPoints(tx, card, points, kind, document);
}

// Every state word other than "启用" is refused, including ones outside the built-in four.
std::string purchaseRefusedFor(const std::string& state) {
    if (state.empty() || state == kStateInUse) return std::string();
    return "该卡已" + state + "，不能进行消费 ...";
}

// The aggregates return one row even for an unknown card, so a single statement yields both
// existence and state. The count is what separates an unknown card from one with a null state.
std::optional<std::string> cardState(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value found = rt::Value(0LL), state = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select count(*), max(\"卡状态\") from member_card where \"会员卡号\" = ?", {&found, &state},
                      {rt::Value(card)}) == -1 ||
        found.toLong() == 0)
        return std::nullopt;
    return state.isNull() ? std::string() : state.toString();
}

std::string cardAmountRefusal(const rt::Decimal& amount, bool zeroPasses) {
    // A zero is refused by default and passes with `zeroPasses`. The upper limit is inclusive:
    // 99999.99 passes and 100000.00 does not.
    if (zeroPasses ? amount.isNegative() : amount.sign() <= 0) return zeroPasses ? kAmountBelowZero : kAmountNotAboveZero;
    if (amount > kCardAmountLimit) return kCardAmountTooLarge;
    return std::string();
}

std::string returnRefusedFor(const rt::Decimal& balance) {
    if (balance.sign() <= 0) return std::string();
    return "该会员卡还有余额 " + rt::formatDecimal(balance, "0.00") + " 元，请先取款后再退卡！";
}

std::string pointsText(const rt::Decimal& points) {
    return rt::formatDecimal(points, points.truncate(0) == points ? "0" : "0.00");
}

// The part before "~t" is the default format and the part after it an expression evaluated for
// each row, so 1234 shows as 1,234 and 39.5 as 39.50.
std::string pointsFormat(const std::string& value) {
    return "#,##0~tif(mod(" + value + ", 1) = 0, '#,##0', '#,##0.00')";
}

// An unknown card also gives 0, as no row leaves the starting null in place. A zero is therefore
// no proof that the card exists.
std::optional<rt::Decimal> cardBalance(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value balance = rt::Value::null(rt::Kind::Decimal);
    if (tx.selectInto("select \"卡余额\" from member_card where \"会员卡号\" = ?", {&balance}, {rt::Value(card)}) == -1)
        return std::nullopt;
    return balance.isNull() ? rt::Decimal(0) : balance.toDecimal();
}

std::string cardKeptBy(rt::sql::Transaction& tx, const std::string& card) {
    rt::Value balance = rt::Value::null(rt::Kind::Decimal), points = balance;
    if (tx.selectInto("select \"卡余额\", \"卡积分\" from member_card where \"会员卡号\" = ?", {&balance, &points},
                      {rt::Value(card)}) == -1)
        return kCardNotRead;
    // Tested for not zero instead of above zero, so a negative balance keeps the card too.
    if (!balance.isNull() && !balance.toDecimal().isZero()) return kCardKeepsBalance;
    if (!points.isNull() && !points.toDecimal().isZero()) return kCardKeepsPoints;
    // Every record that names a card by its number.
    rt::Value lines = rt::Value(0LL);
    // The numbered placeholder ?1 lets all six counts share the one bound card number.
    if (tx.selectInto("select (select count(*) from card_operation_log where \"会员卡号\" = ?1) + "
                      "(select count(*) from card_points_log where \"会员卡号\" = ?1) + "
                      "(select count(*) from member_payment where \"会员卡号\" = ?1) + "
                      "(select count(*) from member_consumption where bianhao = ?1) + "
                      "(select count(*) from member_consumption_line where b_1 = ?1) + "
                      "(select count(*) from points_redemption where bianhao = ?1)",
                      {&lines}, {rt::Value(card)}) == -1)
        return kCardNotRead;
    return lines.toLong() > 0 ? kCardKeepsRecords : std::string();
}

bool awardCardPoints(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& paid,
                     const std::string& document, const rt::Decimal& goodsPoints, rt::Decimal* points) {
    // Cleared first, so every early return leaves 0 and not a figure from an earlier call.
    if (points) *points = rt::Decimal(0);
    // Must run before the settings are read below, so the award follows the stored settings and
    // not those of an earlier load.
    f_b_jf_setup(rt::Value(std::string("select")));
    const PointsGlobals& s = pointsGlobals();
    // These tests repeat those of pointsEarned because its 0 does not say why. With the award on,
    // a minimum of 50 and 200 per point, 60 paid rounds to 0 points, yet 2.5 goods' points are
    // still added; with the award off they are dropped.
    if (s.gs_points_basis != "消费" || s.gs_points_switch_1 != "t") return true;
    // No minimum set awards nothing, the goods' points included.
    if (s.gdc_points_amount_1.isNull() || paid < s.gdc_points_amount_1.toDecimal()) return true;
    const rt::Decimal earned = pointsEarned(s, paid) + goodsPoints;
    if (points) *points = earned;
    if (earned.isZero()) return true;
    return addCardPoints(tx, card, earned, kPointsEarned, document);
}

// The cover test uses the balance without coalesce, so a card in use with a null balance matches
// no row and gives Short.
Charge chargeCard(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& amount,
                  const std::string& document, rt::Decimal* points, const rt::Decimal& goodsPoints) {
    if (points) *points = rt::Decimal(0);
    // One statement against the stored balance: two workstations charging one card never overdraw it.
    const int rc = tx.execute(
        std::string("update member_card set \"卡余额\" = \"卡余额\" - ?, "
                    "\"累计消费金额\" = coalesce(\"累计消费金额\", 0) + ? "
                    "where \"会员卡号\" = ? and \"卡余额\" >= ? and ") + kInUse,
        {rt::Value(amount), rt::Value(amount), rt::Value(card), rt::Value(amount)});
    if (rc == -1) return Charge::Failed;
    if (rc == 100) return cardInUse(tx, card) ? Charge::Short : Charge::NotInUse;
    // The balance is already lowered here, so a failed award returns Failed and the caller's
    // rollback has to restore the money.
    return awardCardPoints(tx, card, amount, document, goodsPoints, points) ? Charge::Done : Charge::Failed;
}

}  // namespace card
