/*
 * Extends a timed service line and credits its attendant through a run of statements on the
 * caller's transaction. The item's minutes per unit are read first and drive both the refusal
 * check and the new end; then the line is updated, the attendant's end stored and a commission row
 * inserted. Nothing here commits or rolls back, so after a failure part way the earlier statements
 * still stand in the caller's transaction.
 */
#include "commonfun/timed_line.h"

#include <algorithm>

#include "commonfun/wf_saletime.h"
#include "corefun/figure_meanings.h"
#include "runtime/sql/transaction.h"

namespace commonfun {

namespace {

constexpr const char* kUnitMinutes = "select 计时分钟 from consumption_item where xmbm = ?";
// Only a line still in progress is extended.
constexpr const char* kExtendLine =
    "update bill_item set 数量 = coalesce(数量, 0) + ?, 消费结束时间 = ?, 总金 = coalesce(总金, 0) + ? "
    "where id = ? and 消费结束时间 is not null and coalesce(服务状态, '') <> '结束'";
// A waiter without a state row yet gets one.
constexpr const char* kAttendantEnd =
    "insert into attendant_status (ygbh, xy_fwszt_dd) select ?1, ?2 where exists "
    "(select 1 from waiter where 员工编号 = ?1) on conflict (ygbh) do update set xy_fwszt_dd = excluded.xy_fwszt_dd";
constexpr const char* kWaiter = "select 姓名, 服务等级 from waiter where 员工编号 = ?";
constexpr const char* kCommission = "select 提成单价 from commission_rate where 项目名称 = ? and 服务等级 = ?";
// The placeholders are filled by position, so this column order and the value list in
// writeCommission must change together.
constexpr const char* kInsertCommission =
    "insert into service_commission (员工编号, 姓名, 项目编码, 项目名称, 提成单价, 数量, 提成时间, 提成金额) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)";

std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

long long minutesPerUnit(rt::sql::Transaction& tx, const TimedLine& line) {
    rt::Value minutes = rt::Value(0LL);
    tx.selectInto(kUnitMinutes, {&minutes}, {rt::Value(line.itemCode)});
    // Null or negative minutes become 0, which also switches off the length-of-day test in
    // refusalOf.
    return minutes.isNull() || minutes.toLong() < 0 ? 0 : minutes.toLong();
}

std::string refusalOf(long long units, long long perUnit) {
    const char* field = "加钟数量";
    // The general rule for unit counts comes first; its message is returned unchanged.
    const std::string refused = corefun::figureRefusal(corefun::Figure::ServiceUnits, rt::Decimal(units), field);
    if (!refused.empty()) return refused;
    // The rule's upper bound is a day of one-minute units: an item's own unit takes as many as fit a day.
    const rt::Decimal day = corefun::ruleOf(corefun::Figure::ServiceUnits).max;
    // With a bound of 1440 and 45 minutes per unit, 32 units (1440) pass and 33 (1485) are
    // refused.
    return perUnit > 0 && rt::Decimal(units) * rt::Decimal(perUnit) > day ? corefun::refusalText(corefun::Figure::ServiceUnits, field)
                                                                         : std::string();
}

rt::DateTime endAfter(const TimedLine& line, const rt::DateTime& now, long long units, long long perUnit) {
    // A line whose end has passed is extended from now: end 14:00, now 14:20 and one unit of 30
    // minutes give 14:50, not 14:30.
    const rt::DateTime from = line.end.isNull() ? now : std::max(line.end.toDateTime(), now);
    return serviceEnd(from, units, perUnit);
}

}  // namespace

std::string extensionRefusal(rt::sql::Transaction& tx, const TimedLine& line, long long units) {
    return refusalOf(units, minutesPerUnit(tx, line));
}

rt::DateTime extendedEnd(rt::sql::Transaction& tx, const TimedLine& line, const rt::DateTime& now, long long units) {
    return endAfter(line, now, units, minutesPerUnit(tx, line));
}

int writeCommission(rt::sql::Transaction& tx, const std::string& attendant, const std::string& itemCode,
                    const std::string& itemName, long long units, const rt::DateTime& at) {
    rt::Value name = rt::Value(std::string()), grade = rt::Value(std::string()), perUnit = rt::Value(0LL);
    // The waiter's grade has to be read first, because the rate is looked up by item name and
    // grade together.
    tx.selectInto(kWaiter, {&name, &grade}, {rt::Value(attendant)});
    tx.selectInto(kCommission, {&perUnit}, {rt::Value(itemName), rt::Value(textOf(grade))});
    // A null rate counts as 0, and the row is still inserted, with amount 0. A rate of 15 for 3
    // units stores 45.
    const long long c = perUnit.isNull() ? 0 : perUnit.toLong();
    return tx.execute(kInsertCommission, {rt::Value(attendant), rt::Value(textOf(name)), rt::Value(itemCode),
                                          rt::Value(itemName), rt::Value(c), rt::Value(units), rt::Value(at),
                                          rt::Value(c * units)});
}

ExtensionResult writeTimedExtension(rt::sql::Transaction& tx, const TimedLine& line, long long units,
                                    const rt::DateTime& now, rt::DateTime* newEnd) {
    // The item's minutes are read once: the same statements run whether or not the units are refused.
    const long long perUnit = minutesPerUnit(tx, line);
    if (!refusalOf(units, perUnit).empty()) return ExtensionResult::Refused;
    const rt::DateTime end = endAfter(line, now, units, perUnit);
    // Set before the update runs, so the caller may find a value here even when the result is
    // LineGone or Failed.
    if (newEnd) *newEnd = end;
    const rt::Decimal amount = line.unitPrice * rt::Decimal(units);
    if (tx.execute(kExtendLine, {rt::Value(units), rt::Value(end), rt::Value(amount), line.id}) == -1)
        return ExtensionResult::Failed;
    // No row matched the conditions of kExtendLine. This has to be tested before the next
    // statement, so that no attendant end or commission is written for a line that was not
    // extended.
    if (tx.SQLNRows == 0) return ExtensionResult::LineGone;
    if (line.attendant.empty()) return ExtensionResult::Extended;
    if (tx.execute(kAttendantEnd, {rt::Value(line.attendant), rt::Value(end)}) == -1) return ExtensionResult::Failed;
    if (writeCommission(tx, line.attendant, line.itemCode, line.itemName, units, now) != 0)
        return ExtensionResult::Failed;
    return ExtensionResult::Extended;
}

}  // namespace commonfun
