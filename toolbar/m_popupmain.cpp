#include "toolbar/m_popupmain.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"
#include "toolbar/m_main.h"
#include "toolbar/operator_rights.h"
#include "toolbar/table_commands.h"
#include "toolbar/w_main_splash.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

namespace toolbar {

namespace {

constexpr const char* kState = "select 餐台状态 from dining_table where 餐台编号 = ?";
constexpr const char* kBookings = "select count(*) from reservation where spbh = ?";
constexpr const char* kDeleteBookings = "delete from reservation where spbh = ?";
constexpr const char* kRelease = "update dining_table set 餐台状态 = '可供' where 餐台编号 = ?";

using corefun::sqlca;


// The table's state; the empty text when no row matches, a null when the stored state is null.
rt::Value stateOf(const std::string& table) {
    rt::Value s{std::string()};
    sqlca().selectInto(kState, {&s}, {rt::Value(table)});
    return s;
}

bool is(const rt::Value& state, const char* text) { return !state.isNull() && state.toString() == text; }

// The entries do what the menu's table commands do, on the menu's table (the state is read again now).
void run(const m_popupmain& menu, TableCommand command) {
    runTableDecision(decideTableCommand(command, menu.table), menu.table);
}

void cancelBookings(const m_popupmain& menu) {
    const std::string t = menu.table;
    if (t.empty()) return;
    if (!is(stateOf(t), "预定")) return;
    rt::sql::Transaction& tx = sqlca();
    rt::Value n{0LL};
    tx.selectInto(kBookings, {&n}, {rt::Value(t)});
    if (n.isNull() || n.toLong() < 1) return;
    const char* question = n.toLong() == 1 ? kCancelOne : kCancelMany;
    if (rt::messageBox("注意", question, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    // The bookings and the release go together, committed at once so that no later rollback of another
    // window can bring the bookings back.
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok() || tx.execute(kDeleteBookings, {rt::Value(t)}) == -1 || tx.execute(kRelease, {rt::Value(t)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kCancelFailed);
        return;
    }
    // The released table is drawn free at once, not at some later refresh.
    if (auto* board = dynamic_cast<w_main_splash*>(rt::app().findWindow("w_main_splash"))) board->reloadByRoomType();
}

// The main-menu function of each entry. Amending a bill's registration belongs to opening the table, which
// made it; cancelling a table's bookings to the bookings.
struct EntryRight {
    const char* entry;
    const char* function;
};
constexpr EntryRight kEntryRights[] = {
    {"m_宾客结帐", "单桌结帐（Ｗ）"}, {"m_增加消费", "增加消费（T）"}, {"m_顾客开单", "顾客开台（Ｐ）"},
    {"m_修改登记", "顾客开台（Ｐ）"}, {"m_更换手牌", "客人换台（Ｒ）"}, {"m_手牌状态", "餐台状态（G）"},
    {"m_合并帐单", "合并帐单（Ｓ）"}, {"m_分拆帐单", "拆分帐单（T）"}, {"m_宾客预定", "客人预定（T）"},
    {"m_取消预定", "客人预定（T）"},
};

rt::Menu* entry(m_popupmain& m, const char* name, const char* text, void (*action)(const m_popupmain&)) {
    rt::Menu* item = m.addItem(name, text);
    item->setEnabled(false);
    if (action)
        item->on("clicked", [action, &m](rt::EventArgs&) {
            const BoardWay way;
            action(m);
            return 0L;
        });
    return item;
}

}  // namespace

const char* m_popupmain::rightOf(const rt::Menu& entry) {
    for (const EntryRight& r : kEntryRights)
        if (entry.name() == r.entry) return r.function;
    return "";
}

m_popupmain::m_popupmain() {
    declareClass("m_popupmain");
    m_宾客结帐 = entry(*this, "m_宾客结帐", "宾客结帐", [](const m_popupmain& m) { run(m, TableCommand::Checkout); });
    m_增加消费 = entry(*this, "m_增加消费", "增加消费", [](const m_popupmain& m) { run(m, TableCommand::Add); });
    m_顾客开单 = entry(*this, "m_顾客开单", "顾客开单", [](const m_popupmain& m) { run(m, TableCommand::Open); });
    m_sep1 = entry(*this, "m_-", "-", nullptr);
    m_修改登记 = entry(*this, "m_修改登记", "修改登记", [](const m_popupmain& m) { run(m, TableCommand::Amend); });
    m_更换手牌 = entry(*this, "m_更换手牌", "更换餐台", [](const m_popupmain& m) { run(m, TableCommand::Move); });
    m_手牌状态 = entry(*this, "m_手牌状态", "餐台状态", [](const m_popupmain& m) { run(m, TableCommand::State); });
    m_sep2 = entry(*this, "m_-1", "-", nullptr);
    m_合并帐单 = entry(*this, "m_合并帐单", "合并帐单", [](const m_popupmain& m) { run(m, TableCommand::Merge); });
    m_分拆帐单 = entry(*this, "m_分拆帐单", "分拆帐单", [](const m_popupmain&) { rt::open("w_customer_table_part"); });
    m_sep3 = entry(*this, "m_-2", "-", nullptr);
    m_宾客预定 = entry(*this, "m_宾客预定", "宾客预定", [](const m_popupmain& m) { run(m, TableCommand::Book); });
    m_取消预定 = entry(*this, "m_取消预定", "取消预定", cancelBookings);
}

}  // namespace toolbar
