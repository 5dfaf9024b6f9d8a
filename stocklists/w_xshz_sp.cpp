/*
 * Sums the quantity and amount sold per goods item over a period, optionally for one category and
 * one cashier, and prints the result. The constructor registers the grids and hands their names to
 * the w_goods_sale_out_search base. query() turns the two boxes into codes, remembers the period
 * and the picked names, and fills dw_1; print() then builds its heading from those remembered
 * values, so editing a box after the query does not change the heading.
 */
#include "stocklists/w_xshz_sp.h"

#include "inventory/type_ahead_pick.h"
#include "corefun/globals.h"
#include "corefun/listed_users.h"
#include "inventory/goods_definitions.h"
#include "inventory/w_period_report.h"
#include "runtime/core/object.h"
#include "runtime/core/system.h"
#include "widgets/grid_definition.h"

namespace stocklists {

namespace {

// The summary groups by goods code, one row each. Its left join keeps sales whose code has no row
// in goods; their category is null, so they show when no category is chosen and drop out when one
// is.
void registerDefinitions() {
    using widgets::ensureDefinition;
    using widgets::gridDefinition;
    using widgets::reportDefinition;
    // In SQL, joining text to a null gives null, so coalesce keeps a user without a name in the
    // list, as the code followed by "|".
    ensureDefinition("d_xshz_sp_cashier",
                     gridDefinition({{"员工代码_姓名", "char(80)", "员工代码_姓名", "收银员", 600}},
                                    std::string("select u_id || '|' || coalesce(u_name, '') as \"员工代码_姓名\" "
                                                "from app_user where ") + corefun::kListedUsersFilter + " order by u_id"));
    ensureDefinition("d_xshz_sp_category",
                     gridDefinition({{"类别代码_名称", "char(80)", "类别代码_名称", "商品类别", 600}},
                                    "select \"编号\" || '|' || \"分类名称\" as \"类别代码_名称\" from goods_category "
                                    "order by \"编号\""));
    const std::vector<widgets::GridColumn> columns = {
        {"bianhao", "char(30)", "bianhao", "商品编号", 300},
        widgets::GridColumn{"name", "char(60)", "name", "商品名称", 500}.fittingTexts(),
        {"lb", "char(40)", "lb", "商品类别", 360},
        {"shu", "decimal(2)", "shu", "数量", 300, false, false, "0.00"},
        {"jine", "decimal(2)", "jine", "金额", 400, false, false, "0.00"}};
    // A null code puts no condition on its column; the category is stored on the goods by its name.
    const std::string select =
        "select s.goods as bianhao, max(s.name) as name, max(g.\"商品类别\") as lb, money(sum(s.shu)) as shu, "
        "money(sum(s.jine)) as jine from (" + inventory::goodsSalesSelect() + ") s "
        "left join goods g on g.\"商品编号\" = s.goods "
        "where (:as_category is null or g.\"商品类别\" = "
        "(select \"分类名称\" from goods_category where \"编号\" = :as_category)) "
        "and (:as_cashier is null or s.cashier = :as_cashier) group by s.goods order by s.goods";
    // Retrieve in query() passes its values by position, so this order and the one there must
    // change together.
    const char* arguments =
        "((\"adt_start\", datetime), (\"adt_end\", datetime), (\"as_category\", string), (\"as_cashier\", string))";
    ensureDefinition("d_xshz_sp", reportDefinition(columns, select, arguments, {"shu", "jine"}));
    // Shares columns, select and arguments with the screen report, so the rows of dw_1 fit it when
    // printed. The empty header texts are filled by print() under these same names.
    ensureDefinition("d_xshz_sp_print", reportDefinition(columns, select, arguments, {"shu", "jine"},
                                                         {{"t_title", "商品销售汇总", 500},
                                                          {"t_开始时间", "", inventory::kPeriodStartWidth},
                                                          {"t_终止时间", "", 760},
                                                          {"t_销售员", "", 500},
                                                          {"t_商品类别", "", 500}}));
}

inventory::MovementReportSettings settings() {
    registerDefinitions();
    return {"商品销售汇总", "d_xshz_sp", "d_xshz_sp_cashier", "员工代码_姓名", "收银员", "",
            "d_xshz_sp_category", "类别代码_名称", "商品类别", ""};
}

// An empty box: a null code and no name.
rt::Value codeOf(const std::string& text, std::string& name) {
    // Null switches off the matching condition in the select. Clearing the name matters too, or
    // the heading would still show the one from an earlier query.
    if (text.empty()) {
        name.clear();
        return rt::Value::null(rt::Kind::String);
    }
    // Picked entries have the form code|name, such as "01|饮料": the code goes to the query, the
    // name to the printed heading.
    const inventory::CodeAndName v = inventory::splitPicked(text);
    name = v.name;
    return rt::Value(v.code);
}

}  // namespace

// settings() runs before the base is constructed, so the grids are registered by the time the base
// receives their names.
w_xshz_sp::w_xshz_sp() : w_goods_sale_out_search(settings()) {
    declareClass("w_xshz_sp");
    dw_print->SetDataObject("d_xshz_sp_print");
    r_1->setFillColor(rt::rgb(192, 192, 192));
    st_3->setBackColor(rt::rgb(192, 192, 192));
    printStart_ = rt::Value::null(rt::Kind::DateTime);
    printEnd_ = rt::Value::null(rt::Kind::DateTime);
    // With the cashier box emptied on opening, codeOf yields null and a query covers all cashiers
    // until one is entered.
    on("open", [this](rt::EventArgs&) {
        sle_收银员->setText("");
        return 0L;
    });
}

w_xshz_sp::~w_xshz_sp() = default;

void w_xshz_sp::query() {
    // A refused period leaves here before anything is overwritten, so the printed period and names
    // still match the rows in dw_1.
    if (!readPeriod()) return;
    const rt::Value cashier = codeOf(sle_收银员->text(), is_cashier_name);
    const rt::Value category = codeOf(sle_商品类别->text(), is_category_name);
    printStart_ = idt_start;
    printEnd_ = idt_end;
    auto notice = rt::openWithParm("w_message", rt::Parm(inventory::kCounting));
    dw_1->SetTransObject(corefun::SQLCA());
    const long rows = dw_1->Retrieve({idt_start, idt_end, category, cashier});
    // The notice may already be gone when the retrieval ends, hence the test before closing it.
    if (notice.isValid()) rt::close(notice);
    if (rows < 1) rt::messageBox(inventory::kNoDataTitle, inventory::kNoData, rt::Icon::Information, rt::Buttons::OK);
}

void w_xshz_sp::print() {
    // This also covers printing before the first query, when printStart_ and printEnd_ are still
    // null.
    if (dw_1->RowCount() < 1) {
        rt::messageBox("提示", inventory::kNothingToPrint, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    // The heading tells the period the rows were read for, not one a refused query left behind.
    inventory::printCopy(*dw_1, *dw_print,
                         {{"t_终止时间", "至 " + printEnd_.toString()},
                          {"t_开始时间", printStart_.toString()},
                          {"t_销售员", is_cashier_name},
                          {"t_商品类别", is_category_name}});
}

}  // namespace stocklists
