/*
 * Decides what a command on a dining table does, then carries it out. The decision step reads the
 * table's state from the database and maps command and state to a window name, a refusal text or
 * nothing. The second step only acts on that result, so a caller can look at the decision without
 * opening a window.
 */
#include "toolbar/table_commands.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"
#include "toolbar/m_main.h"
#include "toolbar/m_popupmain.h"

namespace toolbar {

namespace {

constexpr const char* kState = "select \"餐台状态\" from dining_table where \"餐台编号\" = ?";
// Fetches two columns of the bill: the table it is under and the value the check-out compares it
// with to detect a merge.
constexpr const char* kGroup = "select \"主单餐台\", \"餐台类型\" from bill where \"主单餐台\" = ?";

TableDecision opens(const char* window) { return TableDecision{window, "", ""}; }
TableDecision refuses(const char* title, std::string text) { return TableDecision{"", title, std::move(text)}; }

}  // namespace

TableDecision decideTableCommand(TableCommand command, const std::string& table) {
    // Without a table only the check-out says why it does nothing.
    if (table.empty() && command != TableCommand::Checkout) return {};
    rt::sql::Transaction& tx = corefun::sqlca();
    // The empty text when no row matches or the read fails; a stored null stays null.
    rt::Value state{std::string()};
    // The state column is read afresh on each call, so a decision kept for later may no longer
    // match the table.
    tx.selectInto(kState, {&state}, {rt::Value(table)});
    // A stored null is kept apart from the empty text: Open, State and Book do nothing on null,
    // while the other commands treat it as not occupied and refuse.
    const bool none = state.isNull();
    const std::string s = none ? std::string() : state.toString();
    const bool occupied = s == "占用";
    switch (command) {
        case TableCommand::Open:
            // An occupied or "停用" table gives an empty decision. Otherwise "预定" leads to the
            // due-bookings window and what remains to the opening window.
            if (none || occupied || s == "停用") return {};
            return opens(s == "预定" ? "w_customer_due_remind" : "w_customer_strart_table");
        case TableCommand::State:
            if (none || occupied) return {};
            return opens("w_edit_table_case");
        case TableCommand::Book:
            if (none || occupied) return {};
            return opens("w_customer_due");
        case TableCommand::Amend:
            return occupied ? opens("w_customer_strart_table_edit") : refuses("提示", kNoBillAmend);
        case TableCommand::Move:
            return occupied ? opens("w_customer_change_table") : refuses(kMoveRefusalTitle, kMoveRefusal);
        case TableCommand::Merge:
            return occupied ? opens("w_customer_table_union") : refuses("提示", kMergeRefusal);
        case TableCommand::Add:
            return occupied ? opens("w_customer_strart_sale") : refuses("提示", kAddRefusal);
        case TableCommand::Checkout: {
            // A bill merged into another table's group is settled by that table's check-out.
            rt::Value own{std::string()}, group{std::string()};
            tx.selectInto(kGroup, {&own, &group}, {rt::Value(table)});
            // This test comes before the occupied one, so a merged bill is refused whatever the
            // table's state. With own "5" and group "8" the message sends the user to table 8. If
            // no row matched, both texts are still empty, hence equal, and the occupied test
            // decides.
            if (!own.isNull() && !group.isNull() && own.toString() != group.toString()) {
                const std::string g = rt::trim(group.toString());
                return refuses("提示", std::string(kMergedInto) + g + " 了，请点" + g + "进行结帐");
            }
            return occupied ? opens("w_customer_tale_check_out_leave1") : refuses("提示", kCheckoutRefusal);
        }
    }
    return {};
}

// The window name is tested first, so a refusal is shown only when no window is set; with both
// empty the call returns silently.
void runTableDecision(const TableDecision& decision, const std::string& table) {
    if (decision.window.empty()) {
        if (!decision.refusal.empty())
            rt::messageBox(decision.refusalTitle, decision.refusal, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // The check-out window goes through openCheckout; the others are opened by name with the table
    // number as parameter.
    if (decision.window == "w_customer_tale_check_out_leave1") return openCheckout(table);
    rt::openWithParm(decision.window, rt::Parm(table));
}

}  // namespace toolbar
