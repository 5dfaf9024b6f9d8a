/*
 * Builds the frame's menu from one constant table and carries out the command behind each item.
 * The constructor turns every table node into a menu item and ties its click to runCommand, which
 * opens windows, writes the operation log, starts desktop programs or locks and closes the frame.
 * Table commands take a longer path: they ask the board for its selected table through a reader
 * that must be installed beforehand, then leave the choice of what happens to the decision
 * functions. Click handlers keep pointers into the table, so it must stay unchanged while the
 * program runs.
 */
#include "toolbar/m_main.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "toolbar/app_services.h"
#include "toolbar/operator_rights.h"
#include "toolbar/table_commands.h"

namespace toolbar {

namespace {

using C = m_main::Command;
using N = m_main::Node;

// Every node in menu order. Separators have the text "-" and no command. Entries marked added (last field)
// reach windows that no item of the system opened: the two timed services windows, member consumption,
// redemption at the desk, the goods master, the goods sales point, the two pick-list sales reports of one
// goods item (picked by name, or by name or barcode), the receipt print settings, card types and states,
// the two operation-password set-ups, the add-user form, the categories-and-items window and the four sales summaries (by category,
// by goods, of one goods item, by business day), the goods bought by members and by walk-in customers, the
// goods consumption totals, the goods sales profit and the goods stock-in and returns, the goods stock query,
// the goods categories, units and discount rates, and the points rules with the redemption points of goods (without
// them nobody could keep those lists).
const std::vector<N> kNodes = {
    // ---- guest registration ----
    {1, "m_data", "［来宾登记］", C::None, "", "", "", "", false},
    {2, "m_add", "顾客开台（Ｐ）", C::TableOpen, "w_customer_strart_table", "pics\\kt.ico", "顾客开台（Ｐ）", "顾客开台（Ｐ）", false},
    {2, "m_-1", "-"},
    {2, "m_客人换台（Ｒ）", "客人换台（Ｒ）", C::TableMove, "w_customer_change_table", "pics\\delete.ico", "客人换台（Ｒ）", "客人换台（Ｒ）", false},
    {2, "m_-17", "餐台状态（G）", C::TableState, "w_edit_table_case"},
    {2, "m_-21", "-"},
    {2, "m_qry", "合并帐单（Ｓ）", C::TableMerge, "w_customer_table_union", "pics\\BINKY.ico", "合并帐单（Ｓ）", "合并帐单（Ｓ）", false},
    {2, "m_拆分帐单（t）", "拆分帐单（T）", C::Open, "w_customer_table_part", "", "拆分帐单（T）"},
    {2, "m_-18", "-"},
    {2, "m_客人预定（t）", "客人预定（T）", C::Open, "w_customer_due_remind_list", "", "客人预定（T）"},
    {2, "m_-19", "-"},
    {2, "m_增加消费（t）", "增加消费（T）", C::TableAdd, "w_customer_strart_sale"},
    {2, "m_-39", "-", C::None, "", "", "", "", true, true},
    {2, "m_计时服务（j）", "计时服务（J）", C::LogOpen, "w_customer_sales_call", "", "", "", true, true},
    {2, "m_计时服务二（k）", "计时服务二（K）", C::LogOpen, "w_bj", "", "", "", true, true},
    // ---- check-out ----
    {1, "m_［费用管理", "［客人结帐］"},
    {2, "m_月标底费", "单桌结帐（Ｗ）", C::TableCheckout, "w_customer_tale_check_out_leave1", "pics\\quan.ico", "单桌结帐", "单桌结帐（Ｗ）", false},
    {2, "m_-2", "-"},
    {2, "m_欠费查询（z）", "挂帐处理（Z）", C::LogOpen, "w_customer_tale_check_out_leave", "pics\\query.ico", "挂帐处理", "挂帐处理（Z）", false},
    {2, "m_-20", "-"},
    {2, "m_操作员交班（Ｙ）", "操作员交班（Ｙ）", C::LogOpen, "w_operation_turn"},
    // ---- member cards ----
    {1, "m_［安全管理］", "［会员管理］"},
    {2, "m_事故登记［Ｔ］", "会员卡发卡（Ｐ）", C::LogSheet, "w_member_make_card_view", "", "会员卡发卡（Ｐ）", "会员卡发卡（Ｐ）"},
    {2, "m_事故修改［Ｕ］", "卡上存钱（Ｕ）", C::LogOpen, "w_member_card_paymoney", "pics\\modify.ico", "会员卡存钱（Ｑ）", "会员卡存钱（Ｑ）"},
    {2, "m_-", "-"},
    {2, "m_会员卡取钱（Ｒ）", "会员卡取钱（Ｒ）", C::LogOpen, "w_member_card_money_out", "pics\\delete.ico", "会员卡取钱（Ｒ）", "卡取钱"},
    {2, "m_贵宾卡禁用（Ａ）", "会员卡禁用（Ａ）", C::LogOpen, "w_member_card_states_stop", "pics\\BINKY.ico", "", "卡禁用（Ｓ）"},
    {2, "m_-28", "-"},
    {2, "m_会员卡启用（t）", "会员卡启用（T）", C::LogOpen, "w_member_card_states_start"},
    {2, "m_会员卡改密码（r）", "会员卡改密码（R）", C::LogOpen, "w_member_card_password_stop_change"},
    {2, "m_-29", "-"},
    {2, "m_会员卡返点（s）", "会员卡返点（S）", C::LogOpen, "w_member_card_money_sales"},
    {2, "m_事故查询［Ｖ］", "卡积分兑现（Ｖ）", C::LogOpen, "w_dj_oup", "", "", "卡积分兑现［Ｖ］"},
    {2, "m_-30", "-"},
    {2, "m_贵宾卡挂失（Ｗ）", "贵宾卡挂失（Ｗ）", C::LogOpen, "w_member_card_states_lost"},
    {2, "m_贵宾退卡（Ｃ］", "贵宾退卡（Ｃ］", C::LogOpen, "w_member_card_states_logoff"},
    {2, "m_-36", "-", C::None, "", "", "", "", true, true},
    {2, "m_会员消费（x）", "会员消费（X）", C::LogOpen, "w_out", "", "", "", true, true},
    {2, "m_会员卡兑换商品（d）", "会员卡兑换商品（D）", C::LogOpen, "w_member_card_goods_duixian", "", "", "", true, true},
    // ---- reminders ----
    {1, "m_［数据查询", "［信息提醒］"},
    {2, "m_车主查询（v）", "会员卡到期提醒（V）", C::LogOpen, "w_member_card_daoqi_tixing", "", "", "会员卡到期提醒（V）"},
    {2, "m_会员生日提醒（w）", "会员生日提醒（W）", C::LogOpen, "w_member_birthday_tixing", "", "", "会员生日提醒（W）"},
    {2, "m_-0", "-"},
    {2, "m_车辆查询（w）", "卡余额不足提醒（Y）", C::LogOpen, "w_member_card_money_buzhu_tixing", "", "", "卡余额不足提醒（Y）"},
    {2, "m_收费查询（x）", "库存不足提醒（X）", C::LogOpen, "w_goodsr_basic_kucun_buzhu_tixing", "", "", "库存不足提醒（X）"},
    // ---- finance ----
    {1, "m_［财务管理］", "［财务管理］"},
    {2, "m_上缴营业款（a）", "上缴营业款（A）", C::LogOpen, "w_sys_user_up_money"},
    {2, "m_下放营业款（b）", "下放营业款（B）", C::LogOpen, "w_sys_user_down_money"},
    {2, "m_营业款查询（c）", "营业款查询（C）", C::LogOpen, "w_openration_turn_down_money_report"},
    // ---- goods ----
    {1, "m_［数据输入］", "［商品管理］"},
    {2, "m_供货商信息（a）", "供货商信息（A）", C::LogSheet, "w_basic_hongfe_brow"},
    {2, "m_-5", "-"},
    {2, "m_欠费输入（Ｙ）", "商品进货单（Ａ）", C::LogSheet, "w_goods_basic_login"},
    {2, "m_事故输出（Ｚ）", "商品出库单（B）", C::LogSheet, "w_goods_basic_out", "", "", "商品出库（Ｚ）"},
    {2, "m_-6", "-"},
    {2, "m_仓库存货（Ｄ）", "商品进货查询（Ｄ）", C::LogOpen, "w_goods_sale_login_search"},
    {2, "m_商品出库查询（Ｄ）", "商品出库查询（Ｄ）", C::LogOpen, "w_goods_sale_out_search"},
    {2, "m_-33", "-"},
    {2, "m_库存盘点（Ｅ）", "库存盘点（Ｅ）", C::LogOpen, "w_goods_negative_storage"},
    {2, "m_-7", "-"},
    {2, "m_使用进程登记（Ｆ）", "兑换商品设置（Ｆ）", C::LogOpen, "w_goods_basic_duihuan"},
    {2, "m_-37", "-", C::None, "", "", "", "", true, true},
    {2, "m_商品信息（g）", "商品信息（G）", C::LogOpen, "w_goods_basic", "", "", "", true, true},
    {2, "m_商品销售（h）", "商品销售（H）", C::LogOpen, "w_sales_pos", "", "", "", true, true},
    {2, "m_单个商品销售汇总（i）", "单个商品销售汇总（I）", C::LogOpen, "w_goods_sale_store_search", "", "", "", true, true},
    {2, "m_商品名称销售汇总（j）", "商品名称销售汇总（J）", C::LogOpen, "w_goods_simple_search_totile", "", "", "", true, true},
    {2, "m_商品库存查询（k）", "商品库存查询（K）", C::LogOpen, "w_goods_basic_kucun_search", "", "", "", true, true},
    {2, "m_-43", "-", C::None, "", "", "", "", true, true},
    {2, "m_商品类别（l）", "商品类别（L）", C::LogOpen, "w_goods_basic_type", "", "", "", true, true},
    {2, "m_商品单位（u）", "商品单位（U）", C::LogOpen, "w_goods_unit", "", "", "", true, true},
    {2, "m_商品折扣率（m）", "商品折扣率（M）", C::LogOpen, "w_goods_sales_zhekou", "", "", "", true, true},
    // ---- reports ----
    {1, "m_［数据维护］", "［统计报表］"},
    {2, "m_数据备份（Ｓ）", "在店宾客消费明细（Ａ）", C::LogOpen, "w_customar_saleing_report"},
    {2, "m_数据恢复（Ｔ）", "离店宾客消费明细（Ｂ）", C::LogOpen, "w_customar_leave_report"},
    {2, "m_-8", "-"},
    {2, "m_课程销售报表（Ｅ）", "收银明细报表（Ｅ）", C::LogOpen, "w_customar_payee_report"},
    {2, "m_积分兑奖报表（Ｄ）", "营业员交班报表（Ｄ）", C::LogOpen, "w_user_turn_report"},
    {2, "m_-9", "-"},
    {2, "m_产品销售报表（Ｆ）", "联合结账明细报表（Ｆ）", C::LogOpen, "w_customar_union_pay_report"},
    {2, "m_产品入库报表（Ｇ）", "会员结账明细报表（Ｇ）", C::LogOpen, "w_customar_member_pay_report"},
    {2, "m_-12", "-"},
    {2, "m_营业员收银查询报表（Ｏ）", "营业员收银查询报表（Ｏ）", C::LogOpen, "w_customar_payee_opention_report"},
    {2, "m_-4", "-"},
    {2, "m_会员入会统计报表（Ｃ）", "会员入会统计报表（Ｃ）", C::LogOpen, "w_member_card_search_start"},
    {2, "m_会员生日查询（Ｄ）", "会员生日查询（Ｄ）", C::LogOpen, "w_member_card_search_birthday"},
    {2, "m_-31", "-"},
    {2, "m_会员存款查询（Ｅ）", "会员存款查询（Ｅ）", C::LogOpen, "w_member_card_loginmoney_search"},
    {2, "m_会员返点查询（Ｆ）", "会员返点查询（Ｆ）", C::LogOpen, "w_member_card_salesthing_search"},
    {2, "m_-32", "-"},
    {2, "m_会员取款查询（g）", "会员取款查询（G）", C::LogOpen, "w_member_card_outmoney_search"},
    {2, "m_会员卡日常操作查询（Ｈ）", "会员卡日常操作查询（Ｈ）", C::LogOpen, "w_member_card_states_search"},
    {2, "m_-34", "-"},
    {2, "m_兑换商品库存查询（Ｋ）", "兑换商品库存查询（Ｋ）", C::LogOpen, "w_goods_basic_kucun_duihuan_search"},
    {2, "m_会员卡兑换商品查询（Ｌ）", "会员卡兑换商品查询（Ｌ）", C::LogOpen, "w_goods_basic_member_duihuan_search"},
    {2, "m_-41", "-", C::None, "", "", "", "", true, true},
    {2, "m_商品消费合计查询（m）", "商品消费合计查询（M）", C::LogOpen, "w_goods_sales_rank_report", "", "", "", true, true},
    {2, "m_商品销售汇总（n）", "商品销售汇总（N）", C::LogOpen, "w_xshz_sp", "", "", "", true, true},
    {2, "m_单品销售汇总（p）", "单品销售汇总（P）", C::LogOpen, "w_xshz_sp_date", "", "", "", true, true},
    {2, "m_营业日销售汇总（q）", "营业日销售汇总（Q）", C::LogOpen, "w_xshz_yyr", "", "", "", true, true},
    {2, "m_-42", "-", C::None, "", "", "", "", true, true},
    {2, "m_会员购买商品查询（r）", "会员购买商品查询（R）", C::LogOpen, "w_member_goods_xiaofei_search", "", "", "", true, true},
    {2, "m_散客购买商品查询（s）", "散客购买商品查询（S）", C::LogOpen, "w_customer_goods_xiaofei_search", "", "", "", true, true},
    {2, "m_商品消费统计查询（t）", "商品消费统计查询（T）", C::LogOpen, "w_goods_xiaofei_total_search", "", "", "", true, true},
    {2, "m_商品销售利润查询（u）", "商品销售利润查询（U）", C::LogOpen, "w_goods_sales_lirui_search", "", "", "", true, true},
    {2, "m_商品进退货查询（v）", "商品进退货查询（V）", C::LogOpen, "w_goods_basic_login_out_search", "", "", "", true, true},
    // ---- basic data ----
    {1, "m_［基本资料］", "［基本资料］"},
    {2, "m_员工资料（u）", "餐台项目设置（U）", C::Open, "w_sys_desk_setting"},
    {2, "m_提成设置（v）", "消费项目设置（V）", C::Open, "w_sys_bargain_small_type_setting"},
    {2, "m_-35", "-"},
    {2, "m_餐厅类型设置（t）", "消费项目类别设置（T）", C::Open, "w_sys_bargain_large_setting"},
    {2, "m_-22", "-"},
    {2, "m_挂帐单位设置（b）", "挂帐单位设置（B）", C::Open, "w_sys_debt_dep_setting"},
    {2, "m_-24", "-"},
    {2, "m_服务人员设置（d）", "服务人员设置（D）", C::LogOpen, "w_sys_employee_setting"},
    {2, "m_贵宾会员设置（e）", "贵宾会员设置（E）", C::LogOpen, "w_card_level_weihu"},
    {2, "m_-26", "-"},
    {2, "m_自动刷新设置（h）", "自动刷新设置（H）", C::Open, "w_sys_refresh_setting"},
    {2, "m_退台时间设置（i）", "退台时间设置（I）", C::Open, "w_sys_deskclose_setting"},
    {2, "m_-27", "-"},
    {2, "m_开台方式设置（j）", "开台方式设置（J）", C::Open, "w_sys_charge_way"},
    {2, "m_-3", "-"},
    {2, "m_提醒设置（b）", "提醒设置（B）", C::LogOpen, "w_b_tx_setup"},
    {2, "m_积分设置（c）", "积分设置（C）", C::LogOpen, "w_card_jifen_setup"},
    {2, "m_积分规则设置（r）", "积分规则设置（R）", C::LogOpen, "w_b_jf_setup", "", "", "", true, true},
    {2, "m_-38", "-", C::None, "", "", "", "", true, true},
    {2, "m_小票打印设置（p）", "小票打印设置（P）", C::LogOpen, "w_b_print_setup", "", "", "", true, true},
    {2, "m_会员卡类型设置（k）", "会员卡类型设置（K）", C::LogOpen, "w_card_type_weihu", "", "", "", true, true},
    {2, "m_会员卡状态设置（l）", "会员卡状态设置（L）", C::LogOpen, "w_card_state_weihu", "", "", "", true, true},
    {2, "m_操作密码规则设置（m）", "操作密码规则设置（M）", C::LogOpen, "w_sys_need_password_seting", "", "", "", true, true},
    {2, "m_操作密码设置（n）", "操作密码设置（N）", C::LogOpen, "w_sys_user_work_passord_setting", "", "", "", true, true},
    {2, "m_消费项目一览（o）", "消费项目一览（O）", C::LogOpen, "w_sys_bargain_setting", "", "", "", true, true},
    // ---- system ----
    {1, "m_［系统管理］", "［系统管理］"},
    {2, "m_系统设置（u）", "用户设置（U）", C::Open, "w_rybm"},
    {2, "m_更换口令（v）", "更换口令（V）", C::Open, "w_change_password"},
    {2, "m_-13", "-"},
    {2, "m_更换用户（w）", "更换用户（W）", C::Open, "w_login"},
    {2, "m_打印设置（x）", "权限设置（X）", C::Open, "w_user_manage_qx"},
    {2, "m_-14", "-"},
    {2, "m_系统挂起（y）", "系统锁定（Y）", C::Lock, "w_system_locked", "pics\\Pen1 013.ico", "系统锁定", "系统锁定（Y）"},
    {2, "m_系统日志（q）", "系统日志（Q）", C::Open, "w_see_howdo"},
    {2, "m_关闭系统（z）", "关闭系统（Z）", C::LogClose},
    {2, "m_-40", "-", C::None, "", "", "", "", true, true},
    {2, "m_添加用户（a）", "添加用户（A）", C::Open, "w_user_manage", "", "", "", true, true},
    // ---- tools ----
    {1, "m_［窗口设置］", "［常用工具］"},
    {2, "m_窗口平铺（w）", "数据备份（U）", C::Open, "w_data_backup_asa"},
    {2, "m_窗口重叠（x）", "数据恢复（X）", C::Open, "w_data_w_restore_asa"},
    {2, "m_数据总清（w）", "数据总清（W）", C::Open, "w_data_clear"},
    {2, "m_-15", "-"},
    {2, "m_工具提示（y）", "计算工具（Y）", C::Calculator},
    {2, "m_工具设置（z）", "日历工具（Z）", C::Open, "w_calendar_1"},
    {2, "m_记事工具（a）", "记事工具（A）", C::Notepad},
    {2, "m_-16", "-"},
    {2, "m_开启导航（b）", "开启导航（B）", C::Navigate},
    // ---- help ----
    {1, "m_［系统帮助］", "［系统帮助］"},
    {2, "m_帮助主题（x）", "帮助主题（X）", C::LogHelp},
    {2, "m_每日一帖（t）", "每日一帖（T）", C::Open, "w_doyouknow"},
    {2, "m_关于软件（z）", "关于软件（Z）", C::LogOpen, "w_about"},
};

// The one reader shared by the whole program. As a static inside a function it is built on first
// use, so it is ready whenever the setter or the board query is first called; until one is set it
// is empty.
BoardSelectionReader& readerSlot() {
    static BoardSelectionReader r;
    return r;
}

// The frame the commands act on: the menu's own window when it is the frame, else the open frame.
rt::Window& frameOf(rt::Menu& item) {
    rt::Window* w = item.parentWindow();
    // The menu may hang on a window that is not the frame, or on none; the open w_main then stands
    // in for it.
    if (!w || !w->isValid() || !w->isFrame()) w = rt::app().findWindow("w_main");
    // The dereference that follows relies on this error leaving the function, so callers get a
    // real window or no return at all.
    if (!w) rt::runtimeError(rt::kErrNullObject, "Null object reference: w_main");
    return *w;
}

using corefun::sqlca;

}  // namespace

// Opens the check-out for `table`, replacing one that is already open. The old window is closed
// first so that the parameter goes to a fresh window and not to one still working on another
// table.
void openCheckout(const std::string& table) {
    constexpr const char* kCheckout = "w_customer_tale_check_out_leave1";
    if (rt::Window* open = rt::app().findWindow(kCheckout)) rt::close(*open);
    rt::openWithParm(kCheckout, rt::Parm(table));
}

namespace {

// Translates the menu's command into the one the decision functions understand. TableOpen has no
// case of its own and arrives through the default, and so would any new table command: add its
// case here, or it is handled as opening a table.
TableCommand tableCommandOf(C command) {
    switch (command) {
        case C::TableMove: return TableCommand::Move;
        case C::TableState: return TableCommand::State;
        case C::TableMerge: return TableCommand::Merge;
        case C::TableAdd: return TableCommand::Add;
        case C::TableCheckout: return TableCommand::Checkout;
        default: return TableCommand::Open;
    }
}

// Runs a command on the table selected on the board. The decision is made from the command and the
// table name alone, then carried out by runTableDecision with the same name.
void runTableCommand(const N& node) {
    std::optional<rt::Value> selected = boardSelectedTable();
    if (!selected) return;  // no board: nothing to act on
    // A null selection, which is also the answer while no reader is installed, becomes an empty
    // name. The command still goes on to the decision with it, unlike the missing board above,
    // which ends the click silently.
    const std::string table = selected->isNull() ? std::string() : selected->toString();
    runTableDecision(decideTableCommand(tableCommandOf(node.command), table), table);
}

// Carries out the command of a clicked item; `item` is needed only to find the window it belongs
// to, everything else comes from `node`. The switch has no default, so a new command without a
// case here would make its item do nothing when clicked.
void runCommand(rt::Menu& item, const N& node) {
    switch (node.command) {
        // The constructor gives such nodes no click handler, so a click does not lead here.
        case C::None: return;
        // No log line is written on this path; a window whose opening must be logged from the menu
        // needs LogOpen in the table.
        case C::Open: rt::open(node.window); return;
        case C::LogOpen:
            // Logged before the window opens, so the line records that the command was chosen, not
            // that the window came up. Choosing m_操作员交班（Ｙ） logs its menu text 操作员交班（Ｙ） and then
            // opens w_operation_turn. Changing a node's text therefore changes what later log
            // lines say.
            writeOperationLog(node.text);
            rt::open(node.window);
            return;
        case C::LogSheet: {
            writeOperationLog(node.text);
            // Sheets need the frame that holds them, so this path ends in the run-time error of
            // frameOf when there is no frame; the log line has been written by then.
            rt::Window& frame = frameOf(item);
            // Position 3: the list of open sheets goes under the third drop-down.
            rt::openSheet(node.window, frame, 3, rt::ArrangeOpen::Layered);
            return;
        }
        // All six table commands share one path and write no log line here; tableCommandOf tells
        // them apart again.
        case C::TableOpen:
        case C::TableMove:
        case C::TableState:
        case C::TableMerge:
        case C::TableAdd:
        case C::TableCheckout: runTableCommand(node); return;
        case C::Lock: {
            // Asked before the frame hides: a refused lock must leave it shown.
            if (!operatorMayOpen(node.window)) return;
            rt::Window& frame = frameOf(item);
            // The frame may be destroyed while the lock window is being opened. This reference can
            // be tested afterwards, where the plain C++ reference `frame` could not.
            rt::Ref<rt::Window> ref(&frame);
            frame.setVisible(false);
            // Hidden and disabled together, and both are undone together in the handler below.
            // When the open returns normally the frame is left in this state; nothing in this
            // function shows it again.
            frame.setEnabled(false);
            try {
                rt::open(node.window);
            } catch (...) {
                // Without a lock window the frame must not stay hidden.
                if (ref) {
                    ref->setVisible(true);
                    ref->setEnabled(true);
                }
                // Passed on after the frame is restored, so the failure is still reported by
                // whoever handles run-time errors.
                throw;
            }
            return;
        }
        case C::LogClose:
            // The log line has to come before the close, while the frame and its session are still
            // there. After the close neither `item` nor the frame is touched, since the menu may
            // go with its window.
            writeOperationLog(node.text);
            rt::close(frameOf(item));
            return;
        case C::LogHelp:
            writeOperationLog(node.text);
            // The result is ignored because openHelp itself tells the operator when the page or a
            // browser is missing; the calculator and notepad commands below work the same way.
            openHelp();
            return;
        case C::Calculator: openCalculator(); return;
        case C::Notepad: openNotepad(); return;
        case C::Navigate: {
            // Goes to the menu's own window without the w_main fallback of frameOf: a menu without
            // a window does nothing, and the window's cb_opensplash event does the actual work.
            if (rt::Window* w = item.parentWindow()) w->triggerEvent("cb_opensplash");
            return;
        }
    }
}

}  // namespace

// The table lives as long as the program, so callers may keep the reference or the addresses of
// single nodes.
const std::vector<m_main::Node>& m_main::nodes() { return kNodes; }

// Finds the table node of a menu item by its object name, or null for an item that is not from
// this table. The shown text is no substitute, as the two often differ: m_月标底费 shows 单桌结帐（Ｗ）. The
// first match wins, so a name used twice would hide the later node. The rights rows carry these
// same object names, so renaming a node also parts it from the rows saved for it.
const m_main::Node* m_main::nodeOf(const rt::Menu& item) {
    for (const auto& n : kNodes)
        if (item.name() == n.name) return &n;
    return nullptr;
}

// Creates the items in table order, which makes the order of the table the order of the menu. A
// node's place in the tree comes from its position: it belongs to the nearest level 1 node before
// it.
m_main::m_main() {
    declareClass("m_main");
    rt::Menu* dropDown = nullptr;
    for (const Node& n : kNodes) {
        // The first node must have level 1, since dropDown is null until then. m_data starts the
        // first drop-down; m_add, m_-1 and the following nodes go under it until m_［费用管理 starts
        // the next. Any level other than 1 lands directly in the current drop-down, so the tree is
        // never deeper than two.
        rt::Menu* m = n.level == 1 ? addItem(n.name, n.text) : dropDown->addItem(n.name, n.text);
        if (n.level == 1) dropDown = m;
        // An empty string in the table means "not given": the setter is skipped and the item keeps
        // its own default. The same holds for the micro help and the toolbar text.
        if (*n.tag) m->setTag(n.tag);
        if (*n.microhelp) m->setMicroHelp(n.microhelp);
        if (!n.toolbarVisible) m->setToolbarItemVisible(false);
        if (*n.toolbarText) m->setToolbarItemText(n.toolbarText);
        // Headings and separators stop here, after their texts and toolbar settings are applied
        // but before a click handler is attached.
        if (n.command == Command::None) continue;
        // `n` refers to the element in the table, not to a loop copy, so this address stays good
        // after the loop and after the constructor. Iterating by value would leave every handler
        // with a dangling pointer.
        const Node* node = &n;
        // The handler sits on the item it captures, so the parent window is looked up at the
        // moment of the click; while the menu is being built it need not belong to a window yet.
        m->on("clicked", [m, node](rt::EventArgs&) {
            runCommand(*m, *node);
            return 0L;
        });
    }
}

// Replaces any earlier reader. The reader is called with the open board window and must report its
// selected table; installing an empty one brings back the null answer.
void setBoardSelectionReader(BoardSelectionReader reader) { readerSlot() = std::move(reader); }

// Tells two cases apart that callers treat differently: no value at all means the board
// w_main_splash is not open, while a null value means it is open but no table can be named.
std::optional<rt::Value> boardSelectedTable() {
    rt::Window* board = rt::app().findWindow("w_main_splash");
    if (!board) return std::nullopt;
    // Calling an empty reader would fail, so an open board without a reader counts as one with
    // nothing selected.
    if (!readerSlot()) return rt::Value::null(rt::Kind::String);
    return readerSlot()(*board);
}

}  // namespace toolbar
