// What every card window shares: the card-number check, the card password check, the money and state
// changes of a card with their log line, and the one way a card is charged for a purchase (the member
// payment of a bill, the member consumption and the goods sales point all charge through it).
//
// Nothing here opens or ends a unit of work: the writing functions run inside the caller's unit, which the
// caller commits once or rolls back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"
#include "card/f_b_jf_setup.h"

namespace rt::sql {
class Transaction;
}

namespace card {

inline constexpr const char* kCardLengthWrong = "卡号位数不正确";
inline constexpr const char* kCardMissing = "卡号不存在，请发行后再用";
inline constexpr const char* kCardNotIssued = "卡号未发行，请检查状态后再试";
inline constexpr const char* kCardNotInUse = "卡目前没有正常使用，请检查状态后再试";
inline constexpr const char* kPasswordWrong = "密码错误!";
// A card whose password was never set pays nothing: said so, with where one is set.
inline constexpr const char* kCardPasswordNotSet = "该卡尚未设置密码，不能用卡付款，请先在<会员卡改密码>中设置密码!";
inline constexpr const char* kWithdrawalAboveBalance = "取款金额大于卡余额，取款不成功";

// The kinds of the money lines of card_operation_log (state changes log their state word).
inline constexpr const char* kLogTopUp = "充值";
inline constexpr const char* kLogWithdrawal = "取款";
inline constexpr const char* kLogRebate = "返点";

// The card states the state windows write. They are built-in rows of card_state: the state list neither
// deletes nor renames them (the database refuses it too), so a card never holds a state the list lacks.
inline constexpr const char* kStateInUse = "启用";
inline constexpr const char* kStateLost = "挂失";
inline constexpr const char* kStateDisabled = "禁用";
inline constexpr const char* kStateReturned = "退卡";
inline const std::vector<std::string>& builtInCardStates() {
    static const std::vector<std::string> states{kStateInUse, kStateLost, kStateDisabled, kStateReturned};
    return states;
}

// The kinds of the lines of card_points_log.
inline constexpr const char* kPointsEarned = "消费";
inline constexpr const char* kPointsReferral = "推荐";
inline constexpr const char* kPointsIssued = "发卡";
inline constexpr const char* kPointsRedeemed = "兑换";

// How a purchase was paid (付款方式 of a member consumption's header and of the sales point's lines).
inline constexpr const char* kPaidByCard = "会员卡";
inline constexpr const char* kPaidInCash = "现金";

// Why a card cannot be deleted: it still holds money or points, or records name it.
inline constexpr const char* kCardKeepsBalance = "该会员卡还有余额，不能删除！";
inline constexpr const char* kCardKeepsPoints = "该会员卡还有积分，不能删除！";
inline constexpr const char* kCardKeepsRecords = "该会员卡已有充值、取款、消费、付款、积分或兑换记录，不能删除！";
inline constexpr const char* kCardNotRead = "读取会员卡记录失败，不能删除！";

// The required card-number length of the card settings: its text as a whole number (a text that is not a
// number counts as 0); nullopt when the setting is null.
std::optional<long long> requiredCardLength(rt::sql::Transaction& tx);

inline constexpr const char* kCardNotDigits = "卡号只能由数字组成";
// What is wrong with `typed` as a card number under the required `length`: "" when it is digits only and
// exactly that many; else kCardLengthWrong (no length set, or another length) or kCardNotDigits. The one
// check of a typed card number in every card window, the issuing of a card among them.
std::string cardNumberRefusal(const std::optional<long long>& length, const std::string& typed);

// LengthWrong: the number is not one cardNumberRefusal passes.
enum class CardCheck { Passed, LengthWrong, Missing, StateRefused };

// The card-number check in its order: byte length (code page 936) against the setting, existence, and the
// state among `accepted` (a null state passes). `state` receives the card's state when it was read.
CardCheck checkCard(rt::sql::Transaction& tx, const std::string& typed, const std::vector<std::string>& accepted,
                    std::string* state = nullptr);

// Money as it is shown, charged and stored: to the cent, a half away from zero. Every amount a purchase, a
// sale or a payment works out goes through it, so what a window shows is what is charged and stored.
rt::Decimal cents(const rt::Decimal& amount);

// The amount field of the card-money windows: cents, as many whole places as a balance keeps exactly.
inline constexpr const char* kCardAmountMask = "##############.00";
inline constexpr const char* kAmountNotAboveZero = "金额必须大于零，请重新输入!";
// The most one change of a card's money moves (a top-up, a withdrawal, the balance a card is issued
// with): the most the desk's own amount boxes take ("#####.00"). A larger figure is a slip of the keys,
// never a deposit, and a balance grown by such figures would pass what its column holds.
inline const rt::Decimal kCardAmountLimit = rt::Decimal::fromScaled(9999999, 2);
inline constexpr const char* kCardAmountTooLarge = "单笔金额不能超过99999.99元，请重新输入!";
inline constexpr const char* kAmountBelowZero = "金额不能小于零，请重新输入!";
// Why an amount of card money is refused: kAmountNotAboveZero, or kAmountBelowZero where `zeroPasses`
// (the balance a card may be issued without), or kCardAmountTooLarge; empty when it may be moved.
std::string cardAmountRefusal(const rt::Decimal& amount, bool zeroPasses = false);

// How a card whose password was never set (a null 卡密码) is treated. An empty stored password is a
// password like any other: only an empty entry matches it.
enum class NoPassword {
    Accept,  // any entry passes (the card-state and password windows, the sales point)
    Refuse,  // the card cannot pay (member consumption and the member payment of a bill)
};

// Whether `typed` is the card's password. A stored hash is verified; a stored plain (legacy) value is
// compared exactly, and when it matches and a unit of work is pending on `tx` it is replaced by its hash
// in that unit (an empty stored password stays as it is: it hides nothing). An unknown card never matches.
bool checkCardPassword(rt::sql::Transaction& tx, const std::string& card, const std::string& typed,
                       NoPassword rule);

// The refusal of a card payment whose password entry did not pass (NoPassword::Refuse): kCardPasswordNotSet
// for a card that has none, else `wrong`.
std::string cardPasswordRefusal(rt::sql::Transaction& tx, const std::string& card, const std::string& wrong);

// Whether the card asks for a password: one is stored and an empty entry does not match it.
bool cardHasPassword(rt::sql::Transaction& tx, const std::string& card);

// The old-password step of the password change windows. A blank entry is no entry (Ignored), except for a
// card whose stored password is empty, which it opens; otherwise checkCardPassword with NoPassword::Accept.
enum class OldPassword { Ignored, Wrong, Passed };
OldPassword checkOldCardPassword(rt::sql::Transaction& tx, const std::string& card, const std::string& typed);
// The old password as the password windows take it: a wrong one says kPasswordWrong; true only when it passed.
bool oldCardPasswordPasses(rt::sql::Transaction& tx, const std::string& card, const std::string& typed);

// The new password of the password windows: one no longer than every password field takes; a longer one
// is said, naming 新密码, and false.
bool newCardPasswordFits(const std::string& typed);
// Stores a new password for the card, hashed. -1 on a database error or a password too long to store, 100
// when no card has the number.
int setCardPassword(rt::sql::Transaction& tx, const std::string& card, const std::string& plain);

enum class Charge { Done, Short, NotInUse, Failed };

// A money line and the balance change of one card, inside the caller's unit: the balance raised (`sign` +1)
// or lowered (-1) by the amount, then the log line of `kind` with the amount, the server time and the
// operator. The card must be in use ("启用" or no state); a lowering must be covered by the balance, in the
// statement itself. Short and NotInUse write nothing; Failed is a database error (the caller rolls back).
Charge changeCardMoney(rt::sql::Transaction& tx, const std::string& kind, const std::string& card,
                       const rt::Decimal& amount, int sign);

// The log line of a money change of `kind` alone, inside the caller's unit (the balance a new card is
// issued with, which its record already holds). False on a database error.
bool logCardMoney(rt::sql::Transaction& tx, const std::string& kind, const std::string& card, const rt::Decimal& amount);

// A state change inside the caller's unit: the log line with the state word, then the card's state set to
// it, only while the card's state is one of `from` (a null state counts as accepted when `nullPasses`).
bool changeCardState(rt::sql::Transaction& tx, const std::string& card, const std::string& state,
                     const std::vector<std::string>& from, bool nullPasses);
// The log line of a state change alone, inside the caller's unit (a state the member record changed; an
// emptied state logs a line without a word). False on a database error.
bool logCardState(rt::sql::Transaction& tx, const std::string& card, const std::string& state);

// Why a card may not buy: one lost, disabled, returned or stopped is refused by its state word ("该卡已挂失，
// 不能进行消费 ..."); empty for a card in use ("启用" or no state).
std::string purchaseRefusedFor(const std::string& state);
// The card's state, inside the caller's unit when one is open (empty: none); nullopt for an unknown card or
// a failed read.
std::optional<std::string> cardState(rt::sql::Transaction& tx, const std::string& card);

// Why a card cannot be taken back while money is on it (a returned card takes no withdrawal, so the
// money would be stranded): the balance, as money, to be paid out first. Empty when nothing is on it.
std::string returnRefusedFor(const rt::Decimal& balance);

// Points as the card windows show them: whole points whole ("120"), a part of a point (the goods' points
// can give one) to the cent ("39.50"), so a figure is never rounded away.
std::string pointsText(const rt::Decimal& points);
// The same for a grid: the display format of an object showing the points `value` (a column's name or a
// figure's expression).
std::string pointsFormat(const std::string& value);
// The card's balance, inside the caller's unit when one is open (a null balance counts as 0); nullopt when
// the read failed.
std::optional<rt::Decimal> cardBalance(rt::sql::Transaction& tx, const std::string& card);

// What keeps a card from being deleted, read inside the caller's unit so nothing comes in between: its
// balance, its points, or any line or record that names it. Empty when the card may go; kCardNotRead when a
// read failed.
std::string cardKeptBy(rt::sql::Transaction& tx, const std::string& card);

// The points a paid amount earns under the settings: whole points (a half rounded up), 0 when the award is
// off, the basis is not "消费", no minimum is set or the amount is below it, or no amount per point is set.
rt::Decimal pointsEarned(const PointsGlobals& s, const rt::Decimal& paid);
// The referral points of a newly issued card: the whole part of amount 2 when switch 2 is on, else 0.
rt::Decimal referralPoints(const PointsGlobals& s);

// The one charge of a card for a purchase, inside the caller's unit: the balance lowered by `amount` only
// while it covers it and the card is in use ("启用" or no state), the spending total raised, and the points
// the purchase earns added (awardCardPoints) under the purchase's number `document`. `points` receives
// them. Short: the balance does not cover it; NotInUse: the card is lost, disabled, returned or stopped (or
// unknown); Failed: a database error.
Charge chargeCard(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& amount,
                  const std::string& document, rt::Decimal* points = nullptr,
                  const rt::Decimal& goodsPoints = rt::Decimal(0));

// The points of a paid purchase, inside the caller's unit: the points settings are loaded, the amount's
// points (pointsEarned) plus `goodsPoints` are added to the card (a "消费" line under `document`) when the
// award is on (basis "消费", switch 1 "t"), a minimum is set and the amount reaches it. False on a database
// error.
bool awardCardPoints(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& paid,
                     const std::string& document, const rt::Decimal& goodsPoints = rt::Decimal(0),
                     rt::Decimal* points = nullptr);

// Every change of a card's points, inside the caller's unit: the points added (null points count as 0; a
// redemption adds them below zero) and their line of `kind` naming `document`. No card with the number
// changes nothing and logs nothing. False on a database error.
bool addCardPoints(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& points,
                   const std::string& kind, const std::string& document);
// The points line alone, for points the card's own row already holds (those a card is issued with, a
// redemption's whole total taken at once). False on a database error.
bool logCardPoints(rt::sql::Transaction& tx, const std::string& card, const rt::Decimal& points,
                   const std::string& kind, const std::string& document);

}  // namespace card
