/*
 * Builds DataWindow definitions as source text and registers them under the names that the report
 * windows pass to their base classes. The check-out reports share one layout and differ only in
 * the condition put into their query, while the pick lists supply the value for it. Definitions
 * are registered once, on the first call of registerDefinitions(), which checkoutPickSettings()
 * makes while a window's base arguments are being built. The window classes are registered
 * separately, during static initialization.
 */
#include "salesreports/w_customar_leave_report.h"
#include "salesreports/w_customar_payee_opention_report.h"
#include "salesreports/w_customar_payee_report.h"

#include <string>

#include "corefun/listed_users.h"
#include "runtime/core/object.h"
#include "runtime/dw/library.h"
#include "salesreports/w_customar_member_pay_report.h"
#include "salesreports/w_customar_saleing_report.h"
#include "salesreports/w_customar_union_pay_report.h"
#include "salesreports/w_goods_sales_rank_report.h"
#include "salesreports/w_openration_turn_down_money_report.h"
#include "salesreports/w_user_turn_report.h"
#include "tableservice/checkout_takings.h"
#include "widgets/grid_definition.h"

namespace salesreports {

namespace {

// The bands leave room for the controls placed in them: a heading starts at y 8 and is 64 high,
// ending at 72 of the header's 76; a cell starts at 4 and is 72 high, ending at 76 of the detail's
// 84. The text ends with a line break, so the table clause can be appended directly.
const char* kHead = R"(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=76 color="536870912" )
summary(height=84 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
)";

// An amount's column (and its total under it) holds 999,999,999.99 whole: a year's takings of a busy
// restaurant. A larger figure shows # marks, never a figure cut at its left.
constexpr int kAmountWidth = 480;

// Builds one heading. The "_t" suffix is the DataWindow convention that ties a heading to the
// column of the same name, so name must equal the column's name. The caption goes between double
// quotes unescaped and must not contain one.
std::string text(const char* name, const char* caption, int x, int w) {
    return std::string("text(band=header alignment=\"2\" text=\"") + caption + "\" border=\"6\" color=\"33554432\" x=\"" +
           std::to_string(x) + "\" y=\"8\" height=\"64\" width=\"" + std::to_string(w) + "\" name=" + name +
           "_t font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

// Builds one detail cell. The id is the 1-based place of the column in the table clause, and the
// control is bound by that number, not by name. Alignment 0 is left and 1 is right. Without a
// format the attribute is left out altogether.
std::string column(int id, const char* name, int x, int w, const char* format = nullptr, int align = 0) {
    return "column(band=detail id=" + std::to_string(id) + " alignment=\"" + std::to_string(align) +
           "\" tabsequence=0 border=\"0\" color=\"33554432\" x=\"" + std::to_string(x) + "\" y=\"4\" height=\"72\" width=\"" +
           std::to_string(w) + "\"" + (format ? std::string(" format=\"") + format + "\"" : std::string()) + " name=" + name +
           " font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

// The check-outs of the period (both ends included) that `pick` keeps (a condition on the takings `t`
// with the picked value :as_value), with their totals in the summary. 实收金额 is what the check-out
// brought in (the desk's takings less the change, or what the card paid), not the payment boxes.
std::string checkoutReport(const std::string& pick) {
    // The takings select is wrapped as t so that the conditions can use its result columns, such
    // as received, by name. The eight selected items stand in the order of the eight table
    // columns; change both together. pick and the inner select are pasted into a double-quoted
    // retrieve string, so neither may contain a plain double quote, and the user's choice must
    // travel as :as_value, never inside pick. The bill number in the ordering settles ties between
    // equal check-out times.
    std::string s = std::string(kHead) +
        R"(table(column=(type=char(20) updatewhereclause=yes key=yes name=dh dbname="checkout.单号" )
 column=(type=char(20) updatewhereclause=yes name=ctbh dbname="checkout.餐台编号" )
 column=(type=datetime updatewhereclause=yes name=ktsj dbname="checkout.开台时间" )
 column=(type=datetime updatewhereclause=yes name=jzsj dbname="checkout.结账时间" )
 column=(type=decimal(2) updatewhereclause=yes name=ysje dbname="checkout.应收金额" )
 column=(type=decimal(2) updatewhereclause=yes name=ssje dbname="ssje" )
 column=(type=char(20) updatewhereclause=yes name=jzfs dbname="checkout.结账方式" )
 column=(type=char(20) updatewhereclause=yes name=czy dbname="checkout.操作员" )
 retrieve="select t.单号, t.餐台编号, t.开台时间, t.结账时间, t.应收金额, money(t.received) as ssje, t.结账方式, t.操作员 from ()" +
        tableservice::checkoutTakingsSelect() + ") t where t.结账时间 between :adt_start and :adt_end and " + pick +
        R"( order by t.结账时间, t.单号" arguments=(("adt_start", datetime),("adt_end", datetime),("as_value", string)) )
)";
    // Each x is the previous x plus its width plus a gap of 9: 9 + 400 + 9 = 418, then 418 + 240 +
    // 9 = 667. Widening one column therefore means moving all those to its right.
    s += text("dh", "单号", 9, 400) + text("ctbh", "餐台", 418, 240) + text("ktsj", "开台时间", 667, 520) +
         text("jzsj", "结账时间", 1196, 520) + text("ysje", "应收金额", 1725, kAmountWidth) + text("ssje", "实收金额", 2214, kAmountWidth) +
         text("jzfs", "结账方式", 2703, 300) + text("czy", "操作员", 3012, 300);
    // The ids 1 to 8 follow the table clause, and each x and width repeats those of the heading
    // above. Amounts are right-aligned like their totals, so the digits line up.
    s += column(1, "dh", 9, 400) + column(2, "ctbh", 418, 240) + column(3, "ktsj", 667, 520, "yyyy-mm-dd hh:mm") +
         column(4, "jzsj", 1196, 520, "yyyy-mm-dd hh:mm") + column(5, "ysje", 1725, kAmountWidth, "#,##0.00", 1) +
         column(6, "ssje", 2214, kAmountWidth, "#,##0.00", 1) + column(7, "jzfs", 2703, 300) + column(8, "czy", 3012, 300);
    // The raw text cannot use kAmountWidth, so 480 and the positions 1725 and 2214 are written out
    // again; they must follow any change to the amount columns. "for all" sums every row of the
    // report rather than one page or group.
    s += R"DW(text(band=summary alignment="0" text="合计" border="0" color="33554432" x="9" y="4" height="72" width="400" name=t_total font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary alignment="1" expression="sum(ysje for all)" border="0" color="33554432" x="1725" y="4" height="72" width="480" format="#,##0.00" name=c_ysje font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary alignment="1" expression="sum(ssje for all)" border="0" color="33554432" x="2214" y="4" height="72" width="480" format="#,##0.00" name=c_ssje font.height="-9" background.mode="1" background.color="536870912" )
)DW";
    return s;
}

// Builds a list of one column without a heading, hence the header height of 0. The column name
// serves as table column, database name and visible control, and it is also the name a window
// passes as its pick column. The select must return exactly one column and contain no double
// quote, since it sits inside the quoted retrieve string.
std::string pickList(const char* column, const std::string& select) {
    return std::string(R"(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=)") + column + " dbname=\"" + column + "\" )\n retrieve=\"" + select +
           "\" )\n" + "column(band=detail id=1 alignment=\"0\" tabsequence=0 border=\"0\" color=\"33554432\" x=\"9\" y=\"4\" height=\"68\" width=\"700\" name=" +
           column + " font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

}  // namespace

void registerDefinitions() {
    // A local static is initialized on the first call only, and the language makes concurrent
    // first calls wait for it. Every window can therefore call this function freely. The stored
    // true has no meaning beyond having run the lambda.
    static const bool done = [] {
        // Two reports share this condition, so for the same period and picked value they list the
        // same rows under different names.
        const std::string byKind = "t.结账方式 = :as_value";
        rt::dw::registerDefinition("d_customar_payee_report", checkoutReport(byKind));
        rt::dw::registerDefinition("d_customar_leave_report", checkoutReport(byKind));
        // The operator is picked by his name; the check-outs store his login id.
        rt::dw::registerDefinition("d_customar_payee_opention_report",
                                   checkoutReport("t.操作员 in (select u_id from app_user where u_name = :as_value)"));
        // The choices come from the check-outs themselves, so a value is offered once some bill
        // carries it. Nulls are left out because the report's equality test could never match
        // them.
        const char* kinds = "select distinct 结账方式 from checkout where 结账方式 is not null order by 结账方式";
        rt::dw::registerDefinition("d_pick_checkout_kind", pickList("结账方式", kinds));
        rt::dw::registerDefinition("d_pick_checkout_kind_leave", pickList("结账方式", kinds));
        // The lines of the bills still open, by table.
        rt::dw::registerDefinition(
            "d_customar_saleing_report",
            widgets::reportDefinition({{"餐台编号", "char(20)", "餐台编号", "餐台", 240},
                                            {"消费项目", "char(60)", "消费项目", "消费项目", 500},
                                            {"单价", "decimal(2)", "单价", "单价", 260, false, false, "0.00"},
                                            {"数量", "long", "数量", "数量", 200},
                                            {"总金", "decimal(2)", "总金", "金额", 320, false, false, "0.00"},
                                            {"消费开始时间", "datetime", "消费开始时间", "开始时间", 520, false, false,
                                             "yyyy-mm-dd hh:mm"},
                                            {"服务员", "char(40)", "服务员", "服务员", 300},
                                            {"操作员", "char(20)", "操作员", "操作员", 260}},
                                           "select \"餐台编号\", \"消费项目\", \"单价\", \"数量\", \"总金\", \"消费开始时间\", "
                                           "\"服务员\", \"操作员\" from bill_item order by \"餐台编号\", id",
                                           {}, {"数量", "总金"}));
        // The sales by category: filled by the window's query.
        rt::dw::registerDefinition(
            "d_goods_sales_rank_report",
            widgets::reportDefinition({{"lb", "char(40)", "lb", "类别", 500},
                                            {"cs", "long", "cs", "数量", 300},
                                            {"zje", "decimal(2)", "zje", "金额", 400, false, false, "0.00"},
                                            {"syje", "decimal(2)", "syje", "实收金额", 400, false, false, "0.00"}},
                                           "select '' as lb, 0 as cs, 0 as zje, 0 as syje limit 0", {},
                                           {"cs", "zje", "syje"}));
        // The shared filter follows "and", so it has to be a bare SQL condition. Starting with a
        // std::string makes the plus signs join text.
        rt::dw::registerDefinition("d_pick_operator", pickList("u_name", std::string("select u_name from app_user where u_name is not null and ") +
                                                                       corefun::kListedUsersFilter + " order by u_name"));
        return true;
    }();
    (void)done;
}

// The third argument must be the column name given to pickList() for this pick object.
w_customar_payee_report::w_customar_payee_report()
    : w_pick_report(checkoutPickSettings("d_pick_checkout_kind", "d_customar_payee_report", "结账方式", "收银明细报表", "请选择结账方式")) {
    declareClass("w_customar_payee_report");
    setTitle("收银明细报表");
}

// Each report prints under its own menu text and asks for what its list offers.
inventory::PickReportSettings checkoutPickSettings(const char* pickObject, const char* reportObject, const char* pickColumn,
                                                   const char* title, const char* noValueMessage) {
    // Registering here covers each window that takes its settings from this function: its
    // definitions exist before the base constructor receives their names. Later calls cost only
    // the check of the static.
    registerDefinitions();
    auto s = inventory::PickReportSettings::of(pickObject, reportObject, pickColumn, title);
    // of() is not given the message, so it is set on the finished settings.
    s.noValueMessage = noValueMessage;
    return s;
}

// The text names must stay equal to those the constructors pass to declareClass(). A new report
// window needs its own line here.
void registerClasses() {
    rt::registerClass<w_customar_payee_report>("w_customar_payee_report", "window");
    rt::registerClass<w_customar_payee_opention_report>("w_customar_payee_opention_report", "window");
    rt::registerClass<w_customar_leave_report>("w_customar_leave_report", "window");
    rt::registerClass<w_customar_saleing_report>("w_customar_saleing_report", "window");
    rt::registerClass<w_goods_sales_rank_report>("w_goods_sales_rank_report", "window");
    rt::registerClass<w_user_turn_report>("w_user_turn_report", "window");
    rt::registerClass<w_openration_turn_down_money_report>("w_openration_turn_down_money_report", "window");
    rt::registerClass<w_customar_union_pay_report>("w_customar_union_pay_report", "window");
    rt::registerClass<w_customar_member_pay_report>("w_customar_member_pay_report", "window");
}

namespace {
// The initializer runs registerClasses() before main or when the library is loaded, and the comma
// expression then yields true. The class registry must therefore be usable during static
// initialization, and this object file has to be linked in for the windows to be registered.
const bool registered = (registerClasses(), true);
}

}  // namespace salesreports
