/*
 * Merges open bills into the group of a master table and takes them out again. The window opens
 * with the master's number, which both lists use as their retrieval argument: dw_1 offers the
 * candidates, dw_2 shows the master's group. A click in either list stores the table that merge or
 * undo will work on, and for a candidate its group as well. merge checks these remembered values
 * against the database before it writes, and both operations move a bill row together with its
 * lines in one unit of work, then reload the lists.
 */
#include "tableservice/w_customer_table_union.h"

#include "corefun/current_row.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "widgets/grid_definition.h"
#include "tableservice/table_ops_common.h"
#include "toolbar/m_main.h"

namespace tableservice {

using widgets::ensureDefinition;
using widgets::gridDefinition;

namespace {

constexpr const char* kMergeFailure = "合并帐单发生错误,错误原因:";
// Said when both bills still exist but a group differs from what the window remembered; a bill
// that is gone gets toolbar::kMergeRefusal instead.
constexpr const char* kMergeChanged = "帐单已有变动,请重新选择要合并的餐台.";
constexpr const char* kUndoFailure = "还原帐单发生错误,错误原因:";

// In the candidates' select, coalesce keeps bills whose group is null: null <> :as_master is not
// true in SQL, so without it those rows would drop out of the list.
void registerGrids() {
    // Every open bill outside the master's own group may join it, a child of another master too.
    ensureDefinition("d_union_candidates",
                     gridDefinition({{"主单餐台", "char(20)", "主单餐台", "餐台", 280},
                                     {"餐台类型", "char(20)", "餐台类型", "所属主单", 280},
                                     {"包厢类型", "char(40)", "包厢类型", "包厢类型", 300},
                                     {"开台时间", "datetime", "开台时间", "开台时间", 450, false, false, "yyyy-mm-dd hh:mm"}},
                                    "select 主单餐台, 餐台类型, 包厢类型, 开台时间 from bill "
                                    "where 主单餐台 <> :as_master and coalesce(餐台类型, '') <> :as_master "
                                    "order by 主单餐台",
                                    "((\"as_master\", string))"));
    // The master's group, the master first.
    ensureDefinition("d_union_group",
                     gridDefinition({{"主单餐台", "char(20)", "主单餐台", "餐台", 280},
                                     {"餐台类型", "char(20)", "餐台类型", "主单", 280},
                                     {"包厢类型", "char(40)", "包厢类型", "包厢类型", 280}},
                                    "select 主单餐台, 餐台类型, 包厢类型 from bill "
                                    "where 主单餐台 = :as_master or 餐台类型 = :as_master "
                                    "order by case when 主单餐台 = :as_master then 0 else 1 end, 主单餐台",
                                    "((\"as_master\", string))"));
}

}  // namespace

w_customer_table_union::w_customer_table_union() {
    declareClass("w_customer_table_union");
    // Must run before the SetDataObject calls below, which refer to these grids by name.
    registerGrids();
    setTitle("合并帐单");
    resize(2800, 1900);

    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setDisplayOnly(true);
    sle_2->move(1900, 60);
    sle_2->resize(400, 88);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(400, 60);
    sle_1->resize(400, 88);
    dw_1 = add<widgets::u_dw>("dw_1");
    dw_1->SetDataObject("d_union_candidates");
    // Both lists below their group boxes' captions.
    dw_1->move(60, 290);
    dw_1->resize(1410, 1290);
    dw_2 = add<widgets::u_dw>("dw_2");
    dw_2->SetDataObject("d_union_group");
    dw_2->move(1780, 290);
    dw_2->resize(950, 1290);
    cb_8 = add<rt::CommandButton>("cb_8");
    cb_8->setText("合并 >>");
    cb_8->setTabOrder(20);
    // Wide enough for their captions between the two lists.
    cb_8->move(1505, 600);
    cb_8->resize(235, 100);
    cb_7 = add<rt::CommandButton>("cb_7");
    cb_7->setText("<< 还原");
    cb_7->setTabOrder(30);
    cb_7->move(1505, 800);
    cb_7->resize(235, 100);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("关闭");
    cb_6->setTabOrder(40);
    cb_6->move(2400, 1680);
    cb_6->resize(300, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setVisible(false);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setVisible(false);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("查找餐台：");
    st_1->move(60, 70);
    st_1->resize(320, 72);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("主单餐台：");
    st_2->move(1550, 70);
    st_2->resize(320, 72);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("可合并的帐单");
    gb_1->move(40, 200);
    gb_1->resize(1450, 1400);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->setText("主单及其子单");
    gb_2->move(1760, 200);
    gb_2->resize(990, 1400);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->move(40, 10);
    gb_3->resize(2710, 180);

    on("open", [this](rt::EventArgs&) {
        openWindow();
        return 0L;
    });
    sle_1->on("modified", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        corefun::showChosenRow(*dw_1, row);  // the bill a merge takes is the one the list marks
        is_merge_table = dw_1->GetItemString(row, "主单餐台");
        const rt::Value group = dw_1->GetItem(row, "餐台类型");
        // Null is remembered apart from an empty string, since is_merge_group holds an empty
        // string for both and merge has to compare and bind them differently.
        ib_merge_group_null = group.isNull();
        is_merge_group = group.isNull() ? std::string() : group.toString();
        return 0L;
    });
    dw_2->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row < 1 || row > dw_2->RowCount()) return 0L;
        corefun::showChosenRow(*dw_2, row);
        is_restore_table = dw_2->GetItemString(row, "主单餐台");
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        merge();
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        undo();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_table_union::openWindow() {
    rt::sql::Transaction& tx = sqlca();
    corefun::f_setwincenter(this);
    // Set before the refresh calls, which pass it to both selects.
    is_table_no = rt::message().stringParm;
    rt::Value group = rt::Value(std::string());
    tx.selectInto("select 餐台类型 from bill where 主单餐台 = ?", {&group}, {rt::Value(is_table_no)});
    // The master may itself be a child: table 5 under master 3 gives group 3 here, and bills
    // merged from this window then join group 3, not 5.
    is_master_group = group.isNull() ? std::string() : group.toString();
    dw_1->SetTransObject(&tx);
    refresh(*dw_1);
    dw_2->SetTransObject(&tx);
    refresh(*dw_2);
    sle_2->setText(is_table_no);
}

void w_customer_table_union::refresh(widgets::u_dw& dw) {
    dw.Retrieve({rt::Value(is_table_no)});
    dw.Modify("datawindow.readonly=true");
}

// Returns the row found and makes it current, or a value below 1 when there is no match, leaving
// the current row alone. quoteLiteral turns the table number into a string literal, so quotes
// typed into the search field do not break the Find expression.
long w_customer_table_union::findTable(widgets::u_dw& dw, const std::string& table) {
    const long rows = dw.RowCount();
    if (rows < 1) return 0;
    const long row = dw.Find("主单餐台=" + rt::dw::quoteLiteral(table), 1, rows);
    if (row >= 1) {
        dw.SetRow(row);
        dw.ScrollToRow(row);
    }
    return row;
}

void w_customer_table_union::search() { findTable(*dw_1, sle_1->text()); }

void w_customer_table_union::merge() {
    if (is_merge_table.empty()) return;
    rt::sql::Transaction& tx = sqlca();
    // A master without an open bill has no group to take the bill in.
    if (is_master_group.empty()) {
        rt::messageBox("提示", "该餐桌没有开单不能合并帐单.");
        return;
    }
    const rt::Value master(is_table_no), picked(is_merge_table), masterGroup(is_master_group);
    // A null group is bound as a real null, not as the empty string that is_merge_group holds for
    // it.
    const rt::Value pickedGroup = ib_merge_group_null ? rt::Value::null(rt::Kind::String) : rt::Value(is_merge_group);

    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { reportDbFailure(unit, "错误", kMergeFailure); };
    if (!unit.ok()) return fail();
    // Both bills as the window showed them, read in the unit: one checked out or regrouped by another desk
    // since is merged no more (a group left naming a master without a bill, or taken from its new master).
    rt::Value masterNow = rt::Value::null(rt::Kind::String), pickedNow = rt::Value::null(rt::Kind::String);
    const int m = tx.selectInto("select 餐台类型 from bill where 主单餐台 = ?", {&masterNow}, {master});
    // The second read is skipped when the first failed, so the error reported is still that of the
    // first. A result of 100 means no such row, which is handled below as a changed bill, not as a
    // database error.
    const int k = m == -1 ? -1 : tx.selectInto("select 餐台类型 from bill where 主单餐台 = ?", {&pickedNow}, {picked});
    if (m == -1 || k == -1) return fail();
    if (m == 100 || k == 100 || masterNow.isNull() || masterNow.toString() != is_master_group ||
        pickedNow.isNull() != ib_merge_group_null || (!pickedNow.isNull() && pickedNow.toString() != is_merge_group)) {
        // The unit is ended before the lists are read again. The pick is dropped too, because it
        // describes a row that may have gone or changed group; the operator has to click a bill
        // afresh.
        unit.rollback();
        refresh(*dw_1);
        refresh(*dw_2);
        is_merge_table.clear();
        rt::messageBox("提示", m == 100 || k == 100 ? toolbar::kMergeRefusal : kMergeChanged);
        return;
    }
    // A bill whose group was never set heads its own.
    tx.execute("update bill set 餐台类型 = 主单餐台 where 主单餐台 = ? and 餐台类型 is null", {picked});
    if (tx.SQLCode == -1) return fail();
    // Decided from the remembered group, which the check above found unchanged. Table 8 in group 3
    // is a member; table 8 in group 8, or with a null group, is a head, and the update above has
    // just given the null one its own number.
    const bool member = !ib_merge_group_null && is_merge_group != is_merge_table;
    if (member) {
        // A child of another master leaves that group for the master's: its row, then its lines.
        tx.execute("update bill set 餐台类型 = ?1 where 主单餐台 = ?2 and 餐台类型 = ?3", {masterGroup, picked, pickedGroup});
        if (tx.SQLCode == -1) return fail();
        // Lines may still carry the old group, the table's own number or no group at all; each of
        // these moves. With table 8 leaving group 3 for group 5, its lines marked 3, 8, empty or
        // null become 5. The numbered parameters let ?2 serve twice.
        tx.execute("update bill_item set 餐台类型 = ?1 where 主单餐台 = ?2 and coalesce(餐台类型, '') in (?3, ?2, '')",
                   {masterGroup, picked, pickedGroup});
        if (tx.SQLCode == -1) return fail();
    } else {
        // A head brings its own children along: check-out gathers a group one level deep only.
        tx.execute("update bill set 餐台类型 = coalesce(nullif(?3, ''), ?1) where 主单餐台 = ?2 or 餐台类型 = ?2",
                   {master, picked, masterGroup});
        if (tx.SQLCode == -1) return fail();
        // Takes the lines of the picked table and of its children alike: with 9 under 8 merged
        // into group 5, the lines of both become 5. pickedGroup is here either the picked table
        // itself or null, and a comparison with null matches nothing, so the third test adds no
        // other group's lines.
        tx.execute("update bill_item set 餐台类型 = ?1 where 主单餐台 = ?2 or 餐台类型 = ?2 or 餐台类型 = ?3",
                   {masterGroup, picked, pickedGroup});
        if (tx.SQLCode == -1) return fail();
    }
    // After a failed commit the lists are read again, so they show what the database holds and not
    // what was attempted.
    if (unit.commit() != 0) {
        fail();
        refresh(*dw_1);
        refresh(*dw_2);
        return;
    }
    rt::messageBox("提示", "合并后,主单将负责支付所有子单的消费款项.");
    refresh(*dw_1);
    refresh(*dw_2);
    // is_merge_table still holds the merged bill; its row in the group list is made current so
    // that the operator sees where it went.
    const long rows = dw_2->RowCount();
    const long row = rows > 0 ? dw_2->Find("主单餐台=" + rt::dw::quoteLiteral(is_merge_table), 1, rows) : 0;
    if (row >= 1) {
        dw_2->SetRow(row);
        dw_2->ScrollToRow(row);
    }
}

void w_customer_table_union::undo() {
    // The master is refused, as it is the table this window gathers bills under; the other rows of
    // dw_2 are its children.
    if (is_restore_table.empty() || is_restore_table == is_table_no) return;
    rt::sql::Transaction& tx = sqlca();
    const rt::Value restore(is_restore_table);
    // The bill row and its lines return to their own group together, or neither does.
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { reportDbFailure(unit, "错误", kUndoFailure); };
    if (!unit.ok()) return fail();
    tx.execute("update bill set 餐台类型 = 主单餐台 where 主单餐台 = ?", {restore});
    if (tx.SQLCode == -1) return fail();
    // Lines are matched by table alone, whatever group they carry: restoring table 8 from group 5
    // sets each of its lines to 8, while the other members of group 5 keep theirs.
    tx.execute("update bill_item set 餐台类型 = ? where 主单餐台 = ?", {restore, restore});
    if (tx.SQLCode == -1) return fail();
    if (unit.commit() != 0) return fail();
    refresh(*dw_2);
    refresh(*dw_1);
    // Comes after the reload of dw_1, because the restored table is a candidate again only once
    // its changed group has been read.
    findTable(*dw_1, is_restore_table);
}

}  // namespace tableservice
