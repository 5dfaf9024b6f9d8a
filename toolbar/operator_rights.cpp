#include "toolbar/operator_rights.h"

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/ini.h"
#include "toolbar/m_main.h"
#include "toolbar/w_main.h"

namespace toolbar {

namespace {

// Settings of the installation: operators whose code equals this one may use everything on the board.
constexpr const char* kExemptCodeKey = "board_exempt_code";

struct KeptRights {
    bool loaded = false;
    std::string user;
    RightsRows rows;
};

KeptRights& kept() {
    static KeptRights k;
    return k;
}

// Board ways running now.
int& boardWays() {
    static int n = 0;
    return n;
}

// Windows no main-menu item opens itself, opened only by the board's entries of a function (and the
// menu's 顾客开台 on a booked table): amending a registration and arriving on a booking open a table,
// a booking belongs to the bookings.
struct WindowFunction {
    const char* window;
    const char* function;
};
constexpr WindowFunction kBoardWindows[] = {
    {"w_customer_strart_table_edit", "顾客开台（Ｐ）"},
    {"w_customer_due_remind", "顾客开台（Ｐ）"},
    {"w_customer_due", "客人预定（T）"},
};

// Dialogs no item opens, opened by a button or a double-click in the window they belong to: each asks the
// right of that window (a category's dialog the right of the categories' own window, which opens it too).
// The steps of a table's bill or check-out are not here: the board's exemption, which let the operator
// into that window, is over by the time they open.
struct DialogOwner {
    const char* dialog;
    const char* owner;
};
constexpr DialogOwner kDialogOwners[] = {
    {"w_sys_bargain_setting_add", "w_sys_bargain_large_setting"},
    {"w_sys_commission_setting", "w_sys_bargain_setting"},
    {"w_sys_employee_type_setting", "w_sys_employee_setting"},
    {"w_sys_employee_setting_add", "w_sys_employee_setting"},
    {"w_sys_room_setting_add", "w_sys_desk_setting"},
    {"w_sys_table_setting_add", "w_sys_desk_setting"},
    {"w_sys_table_setting_edit", "w_sys_desk_setting"},
    {"w_sys_table_setting_large_add", "w_sys_desk_setting"},
    {"w_user_change_turn_yajin", "w_operation_turn"},
    {"w_customer_due_manage", "w_customer_due_remind_list"},
    {"w_customer_due_edit", "w_customer_due_remind_list"},
    {"w_basic_hongfe_app", "w_basic_hongfe_brow"},
    {"w_out_sk", "w_out"},
    {"w_member_make_card_start", "w_member_make_card_view"},
};

}  // namespace

bool operatorExemptOnBoard() {
    const corefun::str_czygl& op = corefun::globals().g_operator;
    if (op.code.isNull()) return false;
    const std::string exempt = rt::profileString(db::kInstallIni, db::kInstallSection, kExemptCodeKey, "");
    return !exempt.empty() && op.code.toString() == exempt;
}

RightsRows::RightsRows(rt::dw::Engine& rights) {
    for (long r = 1; r <= rights.RowCount(); ++r) {
        const rt::Value text = rights.GetItem(r, "item_text");
        if (text.isNull()) continue;
        const rt::Value abled = rights.GetItem(r, "abled");
        first_.emplace(text.toString(), !abled.isNull() && abled.toString() == "1");
    }
}

bool RightsRows::grants(const std::string& itemText) const {
    const auto at = first_.find(itemText);
    return at != first_.end() && at->second;
}

long loadOperatorRights() {
    KeptRights& k = kept();
    k = KeptRights{};
    k.loaded = true;
    k.user = corefun::globals().g_operator.user_id;
    if (k.user.empty()) return 0;
    rt::dw::DataStore rows;
    const long n = retrieveOperatorRights(rows, k.user);
    if (n > 0) k.rows = RightsRows(rows);
    return n;
}

const RightsRows& operatorRightsRows() {
    if (!kept().loaded || kept().user != corefun::globals().g_operator.user_id) loadOperatorRights();
    return kept().rows;
}

bool operatorMayUse(const std::string& itemText, RightsWay way) {
    const corefun::str_czygl& op = corefun::globals().g_operator;
    if (op.user_id.empty() || op.user_id == "sys") return true;
    if (way == RightsWay::Board && operatorExemptOnBoard()) return true;
    const RightsRows& rows = operatorRightsRows();
    // The item's drop-down too: a granted item under a drop-down without the right cannot be chosen.
    const m_main::Node* dropDown = nullptr;
    for (const m_main::Node& n : m_main::nodes()) {
        if (n.level == 1) dropDown = &n;
        if (itemText != n.text) continue;
        if (n.level == 2 && dropDown && !rows.grants(dropDown->text)) return false;
        break;
    }
    return rows.grants(itemText);
}

std::string functionOfWindow(std::string_view cls) {
    for (const m_main::Node& n : m_main::nodes())
        if (n.level == 2 && *n.window && cls == n.window) return n.text;
    for (const WindowFunction& w : kBoardWindows)
        if (cls == w.window) return w.function;
    for (const DialogOwner& d : kDialogOwners)
        if (cls == d.dialog) return functionOfWindow(d.owner);
    return {};
}

std::string refusalOf(const std::string& function) {
    // The item's text without its access key ("增加消费（T）" is 增加消费).
    std::string name = function;
    for (const char* open : {"（", "［", "("}) {
        const std::size_t at = name.rfind(open);
        if (at != std::string::npos && at > 0) {
            name.erase(at);
            break;
        }
    }
    return "当前操作员没有“" + name + "”的使用权限，请与管理员联系！";
}

bool operatorMayOpen(std::string_view cls, bool tell) {
    const std::string function = functionOfWindow(cls);
    if (function.empty()) return true;
    // The rights are those of the frame's operator: before the frame opens (the start's login) there is none.
    if (!rt::app().findWindow("w_main")) return true;
    if (operatorMayUse(function, boardWays() > 0 ? RightsWay::Board : RightsWay::Menu)) return true;
    if (tell) rt::messageBox(kRefusalTitle, refusalOf(function), rt::Icon::StopSign, rt::Buttons::OK, 1);
    return false;
}

BoardWay::BoardWay() { ++boardWays(); }
BoardWay::~BoardWay() { --boardWays(); }

}  // namespace toolbar
