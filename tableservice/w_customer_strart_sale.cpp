/*
 * Adds consumption lines to the open bill of one table. A category or a typed search filters the
 * item list; picking an item checks quantity and stock and appends a line to the table's grid,
 * which also shows the lines already stored. Additions and removals stay in that grid until save()
 * writes them in one unit of work. The bill found at opening is kept in openBill_ and read again
 * at save, which goes through only while it is still the same bill; new lines are then stamped
 * with the group that bill is in by then.
 */
#include "tableservice/w_customer_strart_sale.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "widgets/grid_definition.h"
#include "tableservice/table_ops_common.h"
#include "toolbar/m_main.h"
#include "runtime/sql/unit_of_work.h"

namespace tableservice {

using widgets::ensureDefinition;
using widgets::gridDefinition;

namespace {

void registerGrids() {
    // The column names matter beyond display: the filters of categoryStep() and searchStep() name
    // 项目类别, 拼音码 and 项目名称, and pickStep() reads its values by name.
    ensureDefinition("d_consumption_item_pick",
                     gridDefinition({{"项目类别", "char(20)", "项目类别", "类别", 200},
                                     {"项目名称", "char(60)", "项目名称", "项目名称", 500},
                                     {"单价", "decimal(2)", "单价", "单价", 300, false, false, "###,###,##0.00"},
                                     {"拼音码", "char(30)", "拼音码", "拼音码", 300},
                                     {"项目编码", "char(20)", "项目编码", "项目编码", 250}},
                                    "select xmlb as 项目类别, xmmc as 项目名称, 单价, xmjp as 拼音码, xmbm as 项目编码 "
                                    "from consumption_item order by xmbm"));
    // The category number must stay the first column: categoryStep() reads column 1 and compares
    // it with an item's 项目类别, which holds the number and not the category's name.
    ensureDefinition("d_item_category_pick",
                     gridDefinition({{"消费项目类别编号", "char(20)", "消费项目类别编号", "编号", 250},
                                     {"消费项目类别名称", "char(40)", "消费项目类别名称", "类别", 400}},
                                    "select 消费项目类别编号, 消费项目类别名称 from item_category "
                                    "order by 消费项目类别编号"));
    // The ten values of a new line come first, in the order the window sets them.
    ensureDefinition(
        "d_bill_item_sale",
        gridDefinition({{"餐台编号", "char(20)", "bill_item.餐台编号", "餐台编号", 250, true},
                        {"项目类别", "char(20)", "bill_item.项目类别", "类别", 150, true},
                        {"消费项目", "char(60)", "bill_item.消费项目", "消费项目", 450, true},
                        {"单价", "decimal(2)", "bill_item.单价", "单价", 250, true, false, "###,###,##0.00"},
                        {"数量", "long", "bill_item.数量", "数量", 150, true},
                        {"总金", "decimal(2)", "bill_item.总金", "金额", 250, true, false, "###,###,##0.00"},
                        {"主单餐台", "char(20)", "bill_item.主单餐台", "主单餐台", 250, true},
                        {"消费开始时间", "datetime", "bill_item.消费开始时间", "消费时间", 640, true, false,
                         "yyyy-mm-dd hh:mm:ss"},
                        {"操作员", "char(20)", "bill_item.操作员", "操作员", 200, true},
                        {"服务员", "char(40)", "bill_item.服务员", "服务员", 200, true},
                        {"项目编码", "char(20)", "bill_item.项目编码", "项目编码", 200, true},
                        {"餐台类型", "char(20)", "bill_item.餐台类型", "主台", 200, true},
                        {"包厢类型", "char(40)", "bill_item.包厢类型", "包厢类型", 200, true},
                        {"id", "long", "bill_item.id", "id", 10, false, true}},
                       "select 餐台编号, 项目类别, 消费项目, 单价, 数量, 总金, 主单餐台, 消费开始时间, 操作员, 服务员, "
                       "项目编码, 餐台类型, 包厢类型, id from bill_item where 餐台编号 = :as_table order by id",
                       "((\"as_table\", string))", "bill_item"));
}

}  // namespace

w_customer_strart_sale::w_customer_strart_sale() {
    declareClass("w_customer_strart_sale");
    // Registered before the SetDataObject calls below, which refer to these definitions by name.
    registerGrids();
    setTitle("增加消费");
    resize(3600, 2200);

    st_1 = add<rt::StaticText>("st_1");
    st_1->move(40, 30);
    st_1->resize(300, 72);
    st_6 = add<rt::StaticText>("st_6");
    st_6->move(350, 30);
    st_6->resize(400, 72);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("项目类别");
    st_2->move(40, 120);
    st_2->resize(600, 72);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("查找（拼音码/名称）：");
    st_3->move(700, 30);
    st_3->resize(640, 72);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(1350, 20);
    sle_1->resize(600, 88);
    st_4 = add<rt::StaticText>("st_4");
    st_4->setText("数量：");
    st_4->move(2000, 30);
    st_4->resize(200, 72);
    em_1 = add<rt::EditMask>("em_1");
    // Five digit places bound the quantity at 99999; the lower bound of 1 is checked again in
    // pickStep().
    em_1->setMask("#####", rt::EditMask::MaskType::Numeric);
    em_1->setText("1");
    em_1->setTabOrder(20);
    em_1->move(2200, 20);
    em_1->resize(300, 88);
    // Items are added one by one, as a whole number from one.
    corefun::giveMeaning(*em_1, corefun::Figure::WholeQuantity, "数量");
    dw_2 = add<widgets::u_dw>("dw_2");
    dw_2->SetDataObject("d_item_category_pick");
    // The lists are for picking: the Tab from the search box goes on to the quantity and the buttons before
    // it reaches them.
    dw_2->setTabOrder(50);
    dw_2->move(40, 200);
    dw_2->resize(660, 1100);
    dw_1 = add<widgets::u_dw>("dw_1");
    dw_1->SetDataObject("d_consumption_item_pick");
    dw_1->setTabOrder(60);
    dw_1->move(720, 200);
    dw_1->resize(2800, 1100);
    st_5 = add<rt::StaticText>("st_5");
    st_5->setText("本台消费（双击删除）");
    st_5->move(40, 1320);
    st_5->resize(800, 72);
    dw_3 = add<widgets::u_dw>("dw_3");
    dw_3->SetDataObject("d_bill_item_sale");
    dw_3->Modify("datawindow.readonly=true");
    dw_3->setTabOrder(70);
    dw_3->move(40, 1400);
    dw_3->resize(3480, 560);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("保存");
    cb_1->setTabOrder(30);
    cb_1->move(2800, 1990);
    cb_1->resize(300, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->setTabOrder(40);
    cb_2->move(3200, 1990);
    cb_2->resize(300, 100);

    on("open", [this](rt::EventArgs&) {
        openWindow();
        return 0L;
    });
    dw_2->on("rowfocuschanged", [this](rt::EventArgs&) {
        categoryStep();
        return 0L;
    });
    sle_1->on("editchanged", [this](rt::EventArgs&) {
        searchStep();
        return 0L;
    });
    // Enter adds the current row of the filtered list, so a search followed by Enter picks an item
    // without the mouse.
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter) pickStep(dw_1->GetRow());
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        pickStep(static_cast<long>(a.argLong(2)));
        return 0L;
    });
    // The row leaves the grid but not yet the database: a stored line removed here is deleted by
    // the Update in save(), and closing without saving keeps it.
    dw_3->on("doubleclicked", [this](rt::EventArgs&) {
        const long row = dw_3->GetRow();
        if (row >= 1 && row <= dw_3->RowCount()) dw_3->DeleteRow(row);
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // The lines picked and not yet added are asked for when the window is closed from outside.
    corefun::saveListBeforeClosing(*this, *dw_3, [this] { save(); });
}

// Runs once from the open event. The table number is taken first, since both the retrieval of the
// lines and readOpenBill() depend on it.
void w_customer_strart_sale::openWindow() {
    rt::sql::Transaction& tx = sqlca();
    is_table_no = rt::message().stringParm;
    dw_1->SetTransObject(&tx);
    dw_2->SetTransObject(&tx);
    dw_3->SetTransObject(&tx);
    // Stored lines and new picks share this grid, so save() tells them apart by row status.
    dw_3->Retrieve({rt::Value(is_table_no)});

    // The bill the picks are for: the save refuses them once this bill is gone (checked out, moved away),
    // whatever bill the table may have by then.
    openBill_ = readOpenBill(tx);

    dw_2->Retrieve();
    // An extra first row stands for all categories. It exists on screen only, as dw_2 is never
    // updated. Its text goes into column 1, the column categoryStep() tests.
    dw_2->InsertRow(1);
    dw_2->SetItem(1, 1, rt::Value("全部"));
    dw_2->SelectRow(0, false);
    dw_2->ScrollToRow(1);
    dw_2->SetRow(1);
    dw_2->SelectRow(1, true);
    // Applies the choice of the first row explicitly; its filter is empty, so the items retrieved
    // further down are shown unfiltered.
    categoryStep();

    st_1->setText("餐台名称:");
    st_6->setText(is_table_no);
    // Selects the preset "1", so that typing a quantity replaces it and does not append to it.
    em_1->selectText(1, 1);
    sle_1->setFocus();
    dw_1->Retrieve();
    dw_1->Modify("datawindow.readonly=true");
    // The row Enter in 查找 adds is pointed at.
    dw_1->SetRowFocusIndicator(rt::dw::FocusIndicator::Hand);
}

// Narrows the items to the current category. The search box is cleared because both steps set the
// one filter of dw_1 and the later replaces the earlier. With category 03 current, the items whose
// 项目类别 is 03 remain; the row 全部, a null number or no current row lifts the filter.
void w_customer_strart_sale::categoryStep() {
    sle_1->setText("");
    dw_2->SelectRow(0, false);
    const long row = dw_2->GetRow();
    dw_2->ScrollToRow(row);
    dw_2->SelectRow(row, true);
    const rt::Value v = row >= 1 ? dw_2->GetItem(row, 1) : rt::Value::null(rt::Kind::String);
    if (v.isNull() || v.toString() == "全部")
        dw_1->SetFilter("");
    else
        dw_1->SetFilter("项目类别=" + rt::dw::quoteLiteral(v.toString()));
    dw_1->Filter();
}

void w_customer_strart_sale::searchStep() {
    // Letter case does not count: "mf" finds the initials "MF".
    const std::string pattern = "upper(" + rt::dw::quoteLiteral("%" + rt::trim(sle_1->text()) + "%") + ")";
    // Replaces the category filter, so a search covers the items of every category. Typing " mf "
    // is trimmed to the pattern %mf%, which matches anywhere in the initials or the name; an
    // emptied box gives %%, which restricts nothing that has a text.
    dw_1->SetFilter("(upper(拼音码) like " + pattern + ") or (upper(项目名称) like " + pattern + ")");
    dw_1->Filter();
}

// Turns one row of the item list into a new line of the table's grid. A row outside the list, as
// from a double-click beside the rows or Enter on an empty result, is ignored. The checks come
// before InsertRow, so a refused pick leaves no half-filled line behind.
void w_customer_strart_sale::pickStep(long row) {
    if (dw_1->RowCount() < 1 || row < 1 || row > dw_1->RowCount()) return;
    rt::sql::Transaction& tx = sqlca();
    const rt::Value category = dw_1->GetItem(row, "项目类别");
    const std::string item = dw_1->GetItemString(row, "项目名称");
    const rt::Decimal price = dw_1->GetItemDecimal(row, "单价");
    const rt::Value code = dw_1->GetItem(row, "项目编码");
    const rt::DateTime start = corefun::recordClock();

    const long long quantity = rt::toLong(em_1->text());
    // Stops zero and negative quantities, which would give a line without an amount or one that
    // lowers the bill.
    if (quantity < 1) {
        rt::messageBox("错误:", "增加消费项目的数量必须大于或等于1");
        return;
    }
    // Worked out in decimals, so no binary rounding enters the money: 12.50 times 3 gives 37.50.
    const rt::Decimal amount = price * rt::Decimal(quantity);

    rt::Value flag = rt::Value(std::string());
    tx.selectInto("select 库存管理 from consumption_item where xmmc = ?", {&flag}, {rt::Value(item)});
    // Stock is looked at just for items flagged 是; others are added whatever goods holds.
    if (!flag.isNull() && flag.toString() == "是") {
        rt::Value stock = rt::Value(rt::Decimal(0));
        tx.selectInto("select 商品数量 from goods where 商品名称 = ?", {&stock}, {rt::Value(item)});
        // Exactly enough is accepted: with 5 in stock, a quantity of 5 passes and 6 is refused. A
        // null stock figure does not block the pick. The figure is only read here, not reduced.
        if (!stock.isNull() && stock.toDecimal() < rt::Decimal(quantity)) {
            rt::messageBox("提示:", "产品库存不足不能销售!");
            return;
        }
    }

    const std::string& op = corefun::globals().gs_operator_name;
    // Row 0 means append, so the new line lands below the stored ones and is then scrolled to and
    // made current.
    const long r = dw_3->InsertRow(0);
    dw_3->ScrollToRow(r);
    dw_3->SetRow(r);
    // Positions 1 to 10 follow the column order of d_bill_item_sale; moving a column there would
    // put values in the wrong fields. 项目编码 lies beyond them and is set by name.
    dw_3->SetItem(r, 1, rt::Value(is_table_no));
    dw_3->SetItem(r, 2, category);
    dw_3->SetItem(r, 3, rt::Value(item));
    dw_3->SetItem(r, 4, rt::Value(price));
    dw_3->SetItem(r, 5, rt::Value(quantity));
    dw_3->SetItem(r, 6, rt::Value(amount));
    dw_3->SetItem(r, 7, rt::Value(is_table_no));
    dw_3->SetItem(r, 8, rt::Value(start));
    dw_3->SetItem(r, 9, rt::Value(op));
    dw_3->SetItem(r, 10, rt::Value(op));
    dw_3->SetItem(r, "项目编码", code);
    // A provisional stamp: save() sets the group again from the bill as it stands then. Without a
    // bill the line stays unstamped, and save() refuses it.
    if (openBill_) stampGroup(r, *openBill_);
}

// Reads the bill of this table, and only while the table is marked 占用. An empty result can mean no
// such bill or a failed read; the caller that must tell them apart passes `failed`. openWindow()
// does not, so a failed read at opening leaves openBill_ empty and the save is refused later.
std::optional<w_customer_strart_sale::OpenBill> w_customer_strart_sale::readOpenBill(rt::sql::Transaction& tx,
                                                                                  bool* failed) const {
    rt::Value id = rt::Value::null(rt::Kind::Long);
    rt::Value master = rt::Value::null(rt::Kind::String);
    rt::Value room = rt::Value::null(rt::Kind::String);
    const int rc = tx.selectInto(
        "select b.id, b.餐台类型, b.包厢类型 from bill b join dining_table t on t.餐台编号 = b.主单餐台 "
        "where b.主单餐台 = ? and t.餐台状态 = '占用'",
        {&id, &master, &room}, {rt::Value(is_table_no)});
    if (failed) *failed = rc == -1;
    if (rc != 0 || id.isNull()) return std::nullopt;
    // New lines join the group the table's bill belongs to, so that a merged child's later consumption is
    // settled with its master's check-out.
    OpenBill bill;
    bill.id = id.toLong();
    // A bill without a group forms its own: table A05 with an empty 餐台类型 gives A05, while A05
    // merged under A01 gives A01.
    bill.group = master.isNull() || master.toString().empty() ? is_table_no : master.toString();
    bill.roomType = room.isNull() ? std::string() : room.toString();
    return bill;
}

// Writes the group and room type to one line, for both pickStep() and save(), so the two cannot
// differ. A missing room type is stored as null, not as empty text.
void w_customer_strart_sale::stampGroup(long row, const OpenBill& bill) {
    dw_3->SetItem(row, "餐台类型", rt::Value(bill.group));
    dw_3->SetItem(row, "包厢类型", bill.roomType.empty() ? rt::Value::null(rt::Kind::String) : rt::Value(bill.roomType));
}

// Writes additions and removals together. The order counts: the unit of work opens first, the bill
// is read again inside it, the new lines are stamped, and Update and commit come last. Each
// refusal returns before the window closes, so the picks stay in the grid.
void w_customer_strart_sale::save() {
    rt::sql::Transaction& tx = sqlca();
    // Nothing to save: no line in the list and none of the stored lines removed from it.
    if (dw_3->RowCount() < 1 && dw_3->DeletedCount() < 1) {
        // A list emptied by removing stored lines gets past this check, because DeletedCount()
        // still reports work to write.
        rt::messageBox("提示:", "您还没有选择要增加的消费项目!");
        return;
    }
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) return (void)corefun::failUnitSaying(unit, "提示:", kAddFailed, rt::Icon::Information);
    // The table's bill as it stands now: a bill checked out or moved since the window opened takes no more
    // lines (they would wait on a free table for its next guest), and a merge since then has the new lines
    // join the group the bill is in now.
    bool readFailed = false;
    const std::optional<OpenBill> bill = readOpenBill(tx, &readFailed);
    // A failed read is reported as a failed save, not as a table without a bill, which is the next
    // case.
    if (readFailed) return (void)corefun::failUnitSaying(unit, "提示:", kAddFailed, rt::Icon::Information);
    if (!bill) return (void)corefun::failUnitSaying(unit, "提示", toolbar::kAddRefusal, rt::Icon::Information);
    // Compares ids, since the table alone proves nothing: if bill 120 was open at the start and
    // the table now has bill 131, the picks belong to the earlier guests and are refused.
    if (!openBill_ || bill->id != openBill_->id)
        return (void)corefun::failUnitSaying(unit, "提示", kBillChangedSinceOpen, rt::Icon::Information);
    // Restamps just the lines added in this window; stored lines keep the group and room type they
    // were read with.
    for (long r = 1, n = dw_3->RowCount(); r <= n; ++r)
        if (dw_3->GetItemStatus(r, 0) == rt::dw::RowStatus::NewModified) stampGroup(r, *bill);
    // The commit is tried only after Update answers 1; a failure of either ends in the same
    // message with the window still open.
    if (dw_3->Update() != 1 || unit.commit() != 0)
        return (void)corefun::failUnitSaying(unit, "提示:", kAddFailed, rt::Icon::Information);
    // The table's lines as stored show under the success (a merge meanwhile moved them into its group).
    dw_3->Retrieve({rt::Value(is_table_no)});
    rt::messageBox("信息:", "增加消费完成!");
    // The list has just been read afresh, so the lines now saved are no longer pending when the
    // window closes.
    rt::close(*this);
}

}  // namespace tableservice
