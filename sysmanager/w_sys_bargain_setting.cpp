/*
 * Shows the categories beside the consumption items, both read-only, and starts the adding,
 * changing and deleting of either. A click on a row copies its code and name into fields, and the
 * change and delete buttons work from those fields, not from the list's current row. The drop-down
 * and the search box each replace the item list's filter, so the last one used decides what is
 * shown. Deletions are written here, each as one unit of work; additions and changes are left to
 * other windows.
 */
#include "sysmanager/w_sys_bargain_setting.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/w_sys_bargain_small_type_setting.h"
#include "sysmanager/w_sys_desk_setting.h"
#include "widgets/grid_definition.h"

namespace sysmanager {

namespace {

using corefun::sqlca;
using widgets::GridColumn;

// Compared with the category's name in deleteCategory(), so these texts must match the stored
// names exactly.
constexpr const char* kBuiltInCategories[] = {"服务类", "商品类", "基础类", "套餐类", "套票类"};

// Has to run before SetDataObject names these definitions. The click handlers and filters read the
// columns by name, so xmlb and xmjp must stay in the item list.
void registerLists() {
    widgets::ensureDefinition(
        "d_sys_categories",
        widgets::gridDefinition(
            {GridColumn("消费项目类别编号", "char(20)", "item_category.消费项目类别编号", "类别编号", 300, false, true),
             GridColumn("消费项目类别名称", "char(40)", "item_category.消费项目类别名称", "类别名称", 500)},
            "select \"消费项目类别编号\", \"消费项目类别名称\" from item_category order by \"消费项目类别编号\""));
    widgets::ensureDefinition(
        "d_sys_item_list",
        widgets::gridDefinition({GridColumn("xmbm", "char(20)", "consumption_item.xmbm", "项目编号", 300, false, true),
                                      GridColumn("xmlb", "char(20)", "consumption_item.xmlb", "类别", 200),
                                      GridColumn("xmmc", "char(60)", "consumption_item.xmmc", "项目名称", 600),
                                      GridColumn("xmjp", "char(30)", "consumption_item.xmjp", "拼音码", 300),
                                      GridColumn("单价", "decimal(2)", "consumption_item.单价", "单价", 300, false, false, "0.00")},
                                     "select xmbm, xmlb, xmmc, xmjp, \"单价\" from consumption_item order by xmbm"));
}

// With a width of 330, buttons placed 340 apart, such as 60, 400 and 740, keep a gap of 10.
rt::CommandButton* button(rt::Window& w, const char* name, const char* text, int x, int y) {
    auto* b = w.add<rt::CommandButton>(name);
    b->setText(text);
    b->move(x, y);
    b->resize(330, 100);
    return b;
}

// Changes only the letters a to z; other bytes, such as those of Chinese characters, pass through
// as they are.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

w_sys_bargain_setting::w_sys_bargain_setting() {
    declareClass("w_sys_bargain_setting");
    registerLists();
    setTitle("消费项目设置");
    resize(3200, 2000);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 160);
    dw_1->resize(900, 1560);
    dw_1->SetDataObject("d_sys_categories");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->move(1020, 280);
    dw_2->resize(2120, 1440);
    dw_2->SetDataObject("d_sys_item_list");
    ddplb_1 = add<rt::DropDownListBox>("ddplb_1");
    ddplb_1->move(1020, 160);
    ddplb_1->resize(700, 500);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(1780, 160);
    sle_1->resize(500, 88);
    cb_1 = button(*this, "cb_1", "增加类别", 60, 1780);
    cb_2 = button(*this, "cb_2", "修改类别", 400, 1780);
    cb_3 = button(*this, "cb_3", "删除类别", 740, 1780);
    cb_5 = button(*this, "cb_5", "增加项目", 1120, 1780);
    cb_6 = button(*this, "cb_6", "修改项目", 1460, 1780);
    cb_7 = button(*this, "cb_7", "删除项目", 1800, 1780);
    cb_9 = button(*this, "cb_9", "提成设置", 2140, 1780);
    cb_8 = button(*this, "cb_8", "关闭", 2700, 1780);

    on("open", [this](rt::EventArgs&) {
        for (rt::dw::DataWindow* dw : {dw_1, dw_2}) {
            dw->SetTransObject(corefun::SQLCA());
            dw->Retrieve();
            // The lists are only for choosing, so nothing typed here can be left pending in them.
            dw->Modify("datawindow.readonly=true");
        }
        wf_fill_category_list();
        return 0L;
    });
    // Lets another window have the category list read again; the drop-down and the remembered row
    // are left as they are.
    on("ue_retrieve_categories", [this](rt::EventArgs&) {
        dw_1->Retrieve();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        // A click outside the rows keeps the earlier choice, so the buttons still act on the row
        // clicked before.
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        categoryRow = row;
        categoryName = dw_1->GetItemString(row, "消费项目类别名称");
        categoryCode = dw_1->GetItemString(row, "消费项目类别编号");
        return 0L;
    });
    dw_2->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1 || row > dw_2->RowCount()) return 0L;
        itemRow = row;
        // The code identifies the item from here on. The row number may point at another item
        // after a filter or a new read, so itemRow serves only as a sign that an item was chosen.
        itemCode = dw_2->GetItemString(row, "xmbm");
        itemCategory = dw_2->GetItemString(row, "xmlb");
        itemName = dw_2->GetItemString(row, "xmmc");
        return 0L;
    });
    cb_1->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_bargain_setting_add");
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        if (categoryRow != 0 && !categoryName.empty()) rt::openWithParm("w_sys_bargain_setting_add", rt::Parm(categoryName));
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs&) {
        rt::openWithParm("w_sys_bargain_setting_add", rt::Parm(categoryName));
        return 0L;
    });
    // Items are written in the consumption-item list; a change opens it on the remembered item (also when the
    // list is open already).
    cb_5->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_bargain_small_type_setting");
        return 0L;
    });
    // Shared by the change button and the double-click. The window opened may be null, in which
    // case there is no list to position.
    auto change = [this]() {
        auto list = rt::open<w_sys_bargain_small_type_setting>("w_sys_bargain_small_type_setting");
        if (list) list->showItem(itemCode);
    };
    cb_6->on("clicked", [this, change](rt::EventArgs&) {
        if (itemRow > 0 && !itemCode.empty()) change();
        return 0L;
    });
    dw_2->on("doubleclicked", [change](rt::EventArgs&) {
        change();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        deleteCategory();
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        deleteItem();
        return 0L;
    });
    cb_9->on("clicked", [this](rt::EventArgs&) {
        commissionCheck();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    ddplb_1->on("selectionchanged", [this](rt::EventArgs& a) {
        if (a.argLong(0) < 1) return 0L;
        // For all goods the filter is removed first, so that the rows read again are all shown. A
        // category only filters the rows already loaded, by its code in xmlb, without asking the
        // database.
        if (ddplb_1->text() == kAllGoods) {
            dw_2->SetFilter("");
            dw_2->Filter();
            dw_2->Retrieve();
        } else {
            dw_2->SetFilter("xmlb = " + rt::dw::quoteLiteral(ddplb_1->text()));
            dw_2->Filter();
        }
        return 0L;
    });
    sle_1->on("editchanged", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    sle_1->on("modified", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
}

// Appends to the drop-down without emptying it, so a caller that refills it must reset it first or
// each code appears twice. It also forgets the clicked category and item: with both row numbers at
// 0, the change and delete buttons do nothing until a new click.
void w_sys_bargain_setting::wf_fill_category_list() {
    rt::sql::Cursor cursor = sqlca().open("select \"消费项目类别编号\" from item_category order by \"消费项目类别编号\"");
    // If the cursor cannot be opened the loop is skipped, and the drop-down offers just the entry
    // for all goods.
    while (cursor.isOpen() && cursor.next()) {
        const rt::Value code = cursor.get(0, rt::Kind::String);
        ddplb_1->addItem(code.isNull() ? std::string() : code.toString());
    }
    cursor.close();
    ddplb_1->addItem(kAllGoods);
    ddplb_1->setText(kAllGoods);
    categoryRow = 0;
    categoryName.clear();
    categoryCode.clear();
    itemRow = 0;
    itemCode.clear();
    itemCategory.clear();
    itemName.clear();
}

// Filters the items by the start of xmjp while the user types. The drop-down is set to the
// category of the first match by item code, but the filter itself is not limited to that category.
void w_sys_bargain_setting::search() {
    const std::string typed = sle_1->text();
    rt::Value category = rt::Value(std::string());
    if (sqlca().selectInto("select xmlb from consumption_item where xmjp like ? order by xmbm limit 1", {&category},
                           {rt::Value(upper(typed) + "%")}) == 0 &&
        !category.isNull())
        ddplb_1->setText(category.toString());
    // The typed letters are a literal of the filter: they cannot change the expression.
    const std::string prefix = upper(typed);
    // Typing ab gives the prefix AB and a filter that compares the first 2 characters of xmjp with
    // it. An empty box keeps the items that have an xmjp.
    dw_2->SetFilter(prefix.empty() ? std::string("not isnull(xmjp)")
                                   : "left(xmjp, " + std::to_string(prefix.size()) + ") = " + rt::dw::quoteLiteral(prefix));
    dw_2->Filter();
}

void w_sys_bargain_setting::deleteCategory() {
    for (const char* builtIn : kBuiltInCategories)
        if (categoryName == builtIn) {
            rt::messageBox("提示", "所要删除的商品类别是系统内置的不能删除.", rt::Icon::Information, rt::Buttons::OK, 1);
            return;
        }
    // Nothing happens until a category has been clicked; a refill of the drop-down sets the row
    // back to 0.
    if (categoryRow <= 0 || categoryName.empty()) return;
    if (rt::messageBox("删除提示", kDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    rt::sql::Transaction& tx = sqlca();
    rt::Value items = rt::Value(0L);
    tx.selectInto("select count(*) from consumption_item where xmlb = ?", {&items}, {rt::Value(categoryCode)});
    const bool hasItems = !items.isNull() && items.toLong() > 0;
    // A second question appears only when the category holds items, since agreeing removes them as
    // well. For a category with 3 items the user must answer yes twice.
    if (hasItems && rt::messageBox("提示", "您要删除的商品类别里含有商品项目,执行此操作\r\n将删除其类别里含有的商品项目.是否执行?",
                                   rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // The category and its items go together or not at all.
    rt::sql::UnitOfWork unit(tx);
    // Runs even when the count was 0, so items added while the questions stood open are removed
    // too rather than left without a category.
    if (!unit.ok() || tx.execute("delete from consumption_item where xmlb = ?", {rt::Value(categoryCode)}) == -1) {
        corefun::failUnit(unit, "错误", "删除数据发生错误,错误原因");
        return;
    }
    // The commit is reached only if the category's delete did not fail; otherwise the items
    // deleted just before are rolled back with it.
    if (tx.execute("delete from item_category where \"消费项目类别编号\" = ?", {rt::Value(categoryCode)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "删除数据保存失败!");
        return;
    }
    rt::messageBox("操作成功", kDeleted, rt::Icon::Information, rt::Buttons::OK, 1);
    dw_1->Retrieve();
    dw_2->Retrieve();
    // Empties the drop-down before the refill, which would otherwise add the remaining codes a
    // second time.
    ddplb_1->reset();
    wf_fill_category_list();
}

void w_sys_bargain_setting::deleteItem() {
    if (itemRow <= 0) return;
    if (itemName == "洗浴用品") {
        rt::messageBox("提示", "洗浴用品系统内设不能删除", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    if (rt::messageBox("删除提示", kDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    rt::sql::Transaction& tx = sqlca();
    // The item clicked, by its code, whatever row it stands at now; and what is kept for it goes with it.
    rt::sql::UnitOfWork unit(tx);
    // The item goes by its code, its commission rates by its name, which is why the click stores
    // both. The chain stops at the first failure and so never commits half. Only -1 is a failure:
    // an item without rates is still deleted.
    if (!unit.ok() || tx.execute("delete from consumption_item where xmbm = ?", {rt::Value(itemCode)}) == -1 ||
        tx.execute("delete from commission_rate where \"项目名称\" = ?", {rt::Value(itemName)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "删除数据保存失败!");
        return;
    }
    rt::messageBox("操作成功", kDeleted, rt::Icon::Information, rt::Buttons::OK, 1);
    dw_2->Retrieve();
    // Forgets the deleted item, so that a second press of the button does nothing until another
    // item is clicked.
    itemRow = 0;
}

// Opens the commission rates unless the clicked item belongs to a category that needs no waiter.
// The need is stored with the category, so it is looked up by the item's xmlb.
void w_sys_bargain_setting::commissionCheck() {
    rt::Value need = rt::Value(std::string());
    sqlca().selectInto("select \"服务要求\" from item_category where \"消费项目类别编号\" = ?", {&need},
                       {rt::Value(itemCategory)});
    // A missing value counts as no waiter needed. With no item clicked the test does not apply and
    // the rates open directly.
    if (itemRow > 0 && !itemCode.empty() && (need.isNull() || need.toString() != "需要服务生")) {
        rt::messageBox("提示", "该商品项目不需要服务生不能设置提成.", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // The rates the timed services pay per unit, by item and waiter grade.
    rt::open("w_sys_commission_setting");
}

}  // namespace sysmanager
