/*
 * Takes child tables out of merged bills. Opening the window reads the bills into the hidden dw_1
 * and builds a two-level tree of them; a click on a child remembers its handle and label, cb_3
 * moves it from the tree to the list, and cb_4 writes the split for what the list holds. Nothing
 * reaches the database before that last step. The remembered pick is the state shared between the
 * click and the move, and it is emptied once used.
 */
#include "tableservice/w_customer_table_part.h"

#include <vector>


#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "widgets/grid_definition.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

using widgets::ensureDefinition;
using widgets::gridDefinition;

namespace {

void registerGrids() {
    // The rows of one group one after another: the tree compares each row with its top entry only.
    ensureDefinition("d_part_bills",
                     gridDefinition({{"主单餐台", "char(20)", "主单餐台", "餐台", 300},
                                     {"餐台类型", "char(20)", "餐台类型", "主单", 300}},
                                    "select 主单餐台, 餐台类型 from bill order by 餐台类型, 主单餐台"));
}

}  // namespace

w_customer_table_part::w_customer_table_part() {
    declareClass("w_customer_table_part");
    registerGrids();
    setTitle("分拆帐单");
    resize(2400, 1900);

    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("已合并的帐单（主单/子单）");
    st_2->move(60, 30);
    st_2->resize(900, 72);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("要拆分的餐台");
    st_1->move(1400, 30);
    st_1->resize(900, 72);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText(">>");
    cb_3->setTabOrder(10);
    cb_3->move(1080, 700);
    cb_3->resize(200, 100);
    tv_1 = add<rt::TreeView>("tv_1");
    tv_1->setTabOrder(20);
    tv_1->addPicture("Library!");
    tv_1->addPicture("Custom039!");
    tv_1->move(60, 150);
    tv_1->resize(960, 1400);
    lv_1 = add<rt::ListView>("lv_1");
    lv_1->setView(rt::ListViewView::List);
    lv_1->addSmallPicture("Custom039!");
    lv_1->move(1340, 150);
    lv_1->resize(960, 1400);
    dw_1 = add<widgets::u_dw>("dw_1");
    dw_1->SetDataObject("d_part_bills");
    dw_1->setVisible(false);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("拆分");
    cb_4->setTabOrder(30);
    cb_4->move(1600, 1680);
    cb_4->resize(300, 100);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("关闭");
    cb_5->setTabOrder(40);
    cb_5->move(2000, 1680);
    cb_5->resize(300, 100);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(40, 110);
    gb_1->resize(1000, 1480);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(1320, 110);
    gb_2->resize(1000, 1480);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->move(40, 1620);
    gb_3->resize(2280, 200);

    on("open", [this](rt::EventArgs&) {
        openWindow();
        return 0L;
    });
    tv_1->on("clicked", [this](rt::EventArgs& a) {
        pick(static_cast<long>(a.argLong(0)));
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        moveToList();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        split();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_table_part::openWindow() {
    corefun::f_setwincenter(this);
    dw_1->SetTransObject(&sqlca());
    const long n = dw_1->Retrieve();
    // A new group goes in at the top of the tree, so the first top entry is the group of the
    // latest rows and one comparison finds the parent. Rows (2, 1), (3, 1), (5, 4) give: 1
    // inserted with child 2, 3 added under 1, then 4 inserted above 1 with child 5. This holds
    // only while the select orders by 餐台类型 first.
    for (long i = 1; i <= n; ++i) {
        const rt::Value m = dw_1->GetItem(i, "主单餐台");
        const rt::Value t = dw_1->GetItem(i, "餐台类型");
        // A bill that heads its own group, such as (1, 1), gets no row here; a master appears as a
        // parent once a child names it.
        if (m.isNull() || t.isNull() || m.toString() == t.toString()) continue;
        const std::vector<long> tops = tv_1->childrenOf(0);
        const rt::TreeViewItem* top = tops.empty() ? nullptr : tv_1->item(tops.front());
        long parent;
        if (top && top->label == t.toString())
            parent = tops.front();
        else
            parent = tv_1->insertItemFirst(0, t.toString(), 1);
        tv_1->insertItemLast(parent, m.toString(), 2);
        tv_1->expandItem(parent);
    }
}

void w_customer_table_part::pick(long handle) {
    if (handle <= 0) return;
    const rt::TreeViewItem* item = tv_1->item(handle);
    // An entry with children is a group heading: clicking it changes nothing, and an earlier pick
    // stays in force.
    if (!item || !tv_1->childrenOf(handle).empty()) return;
    il_split_handle = handle;
    is_split_table = item->label;
}

void w_customer_table_part::moveToList() {
    if (is_split_table.empty() || il_split_handle <= 0) return;
    tv_1->deleteItem(il_split_handle);
    lv_1->addItem(is_split_table, 1);
    // The handle went with the deleted entry, so the pick is cleared; a second press of the button
    // then returns at the first test instead of adding the table twice.
    is_split_table.clear();
    il_split_handle = 0;
}

void w_customer_table_part::split() {
    const int n = lv_1->totalItems();
    if (n <= 0) return;
    if (rt::messageBox("提示", "确认将合并的帐单拆分开?", rt::Icon::Question, rt::Buttons::YesNo) != 1) return;
    rt::sql::Transaction& tx = sqlca();
    // Tables split leave the list; a table whose split failed stays in it (and in its group), so the
    // operator sees what is left and may try again. Success is said only when every table was split.
    std::vector<int> split;
    for (int i = 1; i <= n; ++i) {
        // The same value serves as new group and as key: table 3, merged under 1, gets 餐台类型 3 and
        // so heads its own group again.
        const rt::Value x(lv_1->getItem(i, 1));
        // A table's bill row and its lines leave the group together, or the table stays as it was.
        rt::sql::UnitOfWork unit(tx);
        if (unit.ok()) tx.execute("update bill set 餐台类型 = ? where 主单餐台 = ?", {x, x});
        if (unit.ok() && tx.SQLCode != -1) tx.execute("update bill_item set 餐台类型 = ? where 主单餐台 = ?", {x, x});
        // The commit is reached only when the unit began and both updates passed; a failure is
        // reported and the loop goes on with the next table, whose unit is its own.
        if (!unit.ok() || tx.SQLCode == -1 || unit.commit() != 0)
            reportDbFailure(unit, "错误提示", "拆分帐单发生错误,错误原因");
        else
            split.push_back(i);
    }
    // Deleted from the highest index down, because each deletion shifts the later items: with 1
    // and 3 split out of three, removing 1 first would turn item 3 into item 2.
    for (auto i = split.rbegin(); i != split.rend(); ++i) lv_1->deleteItem(*i);
    if (lv_1->totalItems() > 0) return;
    rt::messageBox("提示", "拆分完毕.");
    rt::close(*this);
}

}  // namespace tableservice
