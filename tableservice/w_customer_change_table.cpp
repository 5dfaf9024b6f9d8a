#include "tableservice/w_customer_change_table.h"

#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "tableservice/board_link.h"
#include "widgets/grid_definition.h"
#include "tableservice/table_ops_common.h"
#include "toolbar/m_main.h"

namespace tableservice {

using widgets::ensureDefinition;
using widgets::gridDefinition;

namespace {

constexpr const char* kMoveFailure = "调换发生错误,错误原因";

void registerGrids() {
    ensureDefinition("d_change_table_free",
                     gridDefinition({{"餐台编号", "char(20)", "餐台编号", "餐台编号", 300},
                                     widgets::GridColumn{"餐台名称", "char(40)", "餐台名称", "餐台名称", 400}.fittingTexts(),
                                     {"包厢类型", "char(40)", "包厢类型", "包厢类型", 300},
                                     {"初始费用", "decimal(2)", "初始费用", "包厢费", 300, false, false, "###,###,##0.00"}},
                                    "select 餐台编号, 餐台名称, 包厢类型, 初始费用 from dining_table "
                                    "where 餐台状态 = '可供' and 餐台编号 <> :as_source order by 餐台编号",
                                    "((\"as_source\", string))"));
}

}  // namespace

w_customer_change_table::w_customer_change_table() {
    declareClass("w_customer_change_table");
    registerGrids();
    setTitle("客人换台");
    resize(2000, 1800);

    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setDisplayOnly(true);
    sle_1->move(500, 60);
    sle_1->resize(500, 88);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setTabOrder(10);
    sle_2->move(1400, 60);
    sle_2->resize(500, 88);
    dw_1 = add<widgets::u_dw>("dw_1");
    dw_1->SetDataObject("d_change_table_free");
    // Below its group box's caption.
    dw_1->move(40, 270);
    dw_1->resize(1900, 1250);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("换台");
    cb_3->setTabOrder(20);
    cb_3->move(1200, 1580);
    cb_3->resize(300, 100);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("关闭");
    cb_4->setTabOrder(30);
    cb_4->move(1600, 1580);
    cb_4->resize(300, 100);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->move(40, 1580);
    cb_5->resize(400, 100);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("原餐台：");
    st_1->move(200, 70);
    st_1->resize(280, 72);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("换到餐台：");
    st_2->move(1100, 70);
    st_2->resize(280, 72);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("空闲餐台");
    gb_1->move(20, 180);
    gb_1->resize(1940, 1360);

    on("open", [this](rt::EventArgs&) {
        openWindow();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row >= 1 && row <= dw_1->RowCount()) sle_2->setText(dw_1->GetItemString(row, "餐台编号"));
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        move();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_change_table::openWindow() {
    corefun::f_setwincenter(this);
    is_source_table = rt::message().stringParm;
    sle_1->setText(is_source_table);
    dw_1->SetTransObject(&sqlca());
    dw_1->Retrieve({rt::Value(is_source_table)});
    dw_1->Modify("datawindow.readonly=true");
    cb_5->setText(is_source_table);
}

void w_customer_change_table::move() {
    rt::sql::Transaction& tx = sqlca();
    const std::string source = sle_1->text();
    const std::string target = sle_2->text();
    if (target.empty()) {
        rt::messageBox("提醒", "请选择餐台再进行操作");
        return;
    }
    // The list is not the only way a target gets here (it may be typed, or taken since the list was read):
    // the move checks the target again.
    if (target == source) {
        rt::messageBox("提醒", "目标餐台就是原餐台,请选择其他餐台再进行操作");
        return;
    }
    // One unit of work from the check on: the target cannot be taken between the check and the move.
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { reportDbFailure(unit, "错误", kMoveFailure); };
    if (!unit.ok()) return fail();
    rt::Value state = rt::Value::null(rt::Kind::String);
    rt::Value fee = rt::Value(rt::Decimal(0));
    tx.selectInto("select 餐台状态, 初始费用 from dining_table where 餐台编号 = ?", {&state, &fee}, {rt::Value(target)});
    if (tx.SQLCode == -1) return fail();
    if (state.isNull() || state.toString() != "可供") {
        unit.rollback();
        rt::messageBox("提醒", "餐台" + target + "不是可供状态,不能换到该餐台");
        return;
    }
    // The bill the window showed, still open on its table: one checked out or moved by another desk since
    // is moved no more (the target was taken without a bill).
    rt::Value bills = rt::Value(0LL);
    if (tx.selectInto("select count(*) from bill where 主单餐台 = ?", {&bills}, {rt::Value(source)}) == -1) return fail();
    if (bills.toLong() == 0) {
        unit.rollback();
        rt::messageBox(toolbar::kMoveRefusalTitle, toolbar::kMoveRefusal);
        return;
    }
    const rt::Decimal targetFee = fee.isNull() ? rt::Decimal(0) : fee.toDecimal();
    const rt::Value n = rt::Value(targetFee);
    const rt::Value src(source), dst(target);
    // A bill that comes without a fee line to a table with a fee gets one: the check-out totals the lines, and
    // the bill takes the target's fee.
    rt::Value feeLines = rt::Value(0LL);
    if (tx.selectInto("select count(*) from bill_item where 餐台编号 = ? and 消费项目 = '包厢费'", {&feeLines}, {src}) == -1)
        return fail();
    const bool addFeeLine = feeLines.toLong() == 0 && targetFee > rt::Decimal(0);

    // The bill, its lines, its group and both tables end up naming the same table, or nothing changes.
    struct Step {
        const char* sql;
        std::vector<rt::Value> params;
    };
    const Step steps[] = {
        {"update bill_item set 单价 = ?, 总金 = ? where 餐台编号 = ? and 消费项目 = '包厢费'", {n, n, src}},
        {"update bill set 主单餐台 = ?, 初始消费 = ?, 包厢类型 = (select 包厢类型 from dining_table where 餐台编号 = ?) "
         "where 主单餐台 = ?",
         {dst, n, dst, src}},
        // The group the bill heads follows it: its own row and every child that names it as master.
        {"update bill set 餐台类型 = ? where 餐台类型 = ?", {dst, src}},
        {"update bill_item set 餐台编号 = ?, 主单餐台 = ?, 包厢类型 = (select 包厢类型 from dining_table where 餐台编号 = ?) "
         "where 餐台编号 = ?",
         {dst, dst, dst, src}},
        {"update bill_item set 餐台类型 = ? where 餐台类型 = ?", {dst, src}},
        {"update table_service set 餐台编号 = ? where 餐台编号 = ? and 结束时间 is null", {dst, src}},
        {"update dining_table set 餐台状态 = '占用' where 餐台编号 = ?", {dst}},
        {"update dining_table set 餐台状态 = '可供' where 餐台编号 = ?", {src}},
    };
    for (const Step& s : steps) {
        tx.execute(s.sql, s.params);
        if (tx.SQLCode == -1) return fail();
    }
    if (addFeeLine) {
        tx.execute(
            "insert into bill_item (餐台编号, 主单餐台, 单价, 总金, 消费开始时间, 操作员, 消费项目, 数量, 餐台类型, 包厢类型) "
            "select 主单餐台, 主单餐台, ?, ?, 开台时间, ?, '包厢费', 1, 餐台类型, 包厢类型 from bill where 主单餐台 = ?",
            {n, n, rt::Value(corefun::globals().gs_operator_name), dst});
        if (tx.SQLCode == -1) return fail();
    }
    if (unit.commit() != 0) return fail();
    refreshBoardAll();
    rt::close(*this);
}

}  // namespace tableservice
