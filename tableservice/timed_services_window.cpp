#include "tableservice/timed_services_window.h"

#include "commonfun/timed_line.h"
#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "tableservice/grid_definition.h"
#include "tableservice/table_ops_common.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

namespace tableservice {

namespace {

constexpr const char* kAddFailure = "增加消费发生错误,错误原因:";
constexpr const char* kOffTheClock = "下钟";

std::vector<GridColumn> lineColumns() {
    return {{"sph", "char(20)", "sph", "餐台", 200},
            {"xmbm", "char(20)", "xmbm", "项目编码", 220},
            {"xfxm", "char(60)", "xfxm", "服务项目", 400},
            {"dj", "decimal(2)", "dj", "单价", 220, false, false, "###,###,##0.00"},
            {"sl", "long", "sl", "数量", 150},
            {"je", "decimal(2)", "je", "金额", 250, false, false, "###,###,##0.00"},
            {"sj", "datetime", "sj", "开始时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
            {"overtime", "datetime", "overtime", "结束时间", 520, false, false, "yyyy-mm-dd hh:mm:ss"},
            {"fws", "char(40)", "fws", "服务员", 200}};
}

// A timed line in progress: it has an end, and its service was not ended at the desk.
const std::string kInProgress = "b.消费结束时间 is not null and coalesce(b.服务状态, '') <> '结束'";

constexpr const char* kLineSelect =
    "select b.餐台编号 as sph, b.项目编码 as xmbm, b.消费项目 as xfxm, b.单价 as dj, b.数量 as sl, b.总金 as je, "
    "b.消费开始时间 as sj, b.消费结束时间 as overtime, b.服务员 as fws";

void registerGrids() {
    auto guest = lineColumns();
    guest.push_back({"id", "long", "id", "行号", 0});  // the line's key, for the extension
    ensureDefinition("d_timed_lines_guest",
                     gridDefinition(guest,
                                    std::string(kLineSelect) +
                                        ", b.id from bill_item b where " + kInProgress + " and b.餐台编号 = :as_table "
                                        "order by b.id",
                                    "((\"as_table\", string))"));
    auto all = lineColumns();
    all.push_back({"ygbh", "char(20)", "ygbh", "服务员编号", 220});
    all.push_back({"xy_fwszt_fwszd", "char(10)", "xy_fwszt_fwszd", "状态", 150});
    all.push_back({"xy_fwszt_dd", "datetime", "xy_fwszt_dd", "服务到", 520, false, false, "yyyy-mm-dd hh:mm:ss"});
    all.push_back({"id", "long", "id", "行号", 0});  // the line's key, for the extension
    ensureDefinition("d_timed_lines_all",
                     gridDefinition(all,
                                    std::string(kLineSelect) +
                                        ", a.ygbh, a.xy_fwszt_fwszd, a.xy_fwszt_dd, b.id from bill_item b "
                                        "left join attendant_status a on a.ygbh = b.服务员 "
                                        "where " + kInProgress + " order by b.消费结束时间, b.id"));
    ensureDefinition("d_attendant_states",
                     gridDefinition({{"ygbh", "char(20)", "ygbh", "编号", 200},
                                     {"xm", "char(40)", "xm", "姓名", 300},
                                     {"xy_fwszt_fwszd", "char(10)", "xy_fwszt_fwszd", "状态", 200},
                                     {"xy_fwszt_dd", "datetime", "xy_fwszt_dd", "服务到", 520, false, false,
                                      "yyyy-mm-dd hh:mm:ss"}},
                                    // Every waiter is an attendant: one without a state row yet is off the clock.
                                    "select w.员工编号 as ygbh, w.姓名 as xm, coalesce(a.xy_fwszt_fwszd, '下钟') as "
                                    "xy_fwszt_fwszd, a.xy_fwszt_dd from waiter w "
                                    "left join attendant_status a on a.ygbh = w.员工编号 order by w.员工编号"));
}

std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

timed_services_window::timed_services_window() {
    registerGrids();
    setTitle("计时服务");
    resize(3600, 2300);

    tv_1 = add<rt::TreeView>("tv_1");
    tv_1->addPicture("Custom039!");
    tv_1->move(40, 40);
    tv_1->resize(500, 1000);
    dw_1 = add<widgets::u_dw>("dw_1");
    dw_1->SetDataObject("d_timed_lines_guest");
    dw_1->move(560, 40);
    dw_1->resize(3000, 1000);
    dw_2 = add<widgets::u_dw>("dw_2");
    dw_2->SetDataObject("d_timed_lines_all");
    dw_2->move(40, 1080);
    dw_2->resize(2300, 900);
    dw_3 = add<widgets::u_dw>("dw_3");
    dw_3->SetDataObject("d_attendant_states");
    dw_3->move(2360, 1080);
    dw_3->resize(1200, 900);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("增时");
    cb_2->setTabOrder(10);
    cb_2->move(1700, 2060);
    cb_2->resize(300, 100);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("加钟");
    cb_4->setTabOrder(20);
    cb_4->move(2050, 2060);
    cb_4->resize(300, 100);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("下钟");
    cb_5->setTabOrder(30);
    cb_5->move(2400, 2060);
    cb_5->resize(300, 100);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("关闭");
    cb_3->setTabOrder(40);
    cb_3->move(3200, 2060);
    cb_3->resize(300, 100);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 2010);
    gb_1->resize(3560, 200);

    on("open", [this](rt::EventArgs&) {
        openWindow();
        return 0L;
    });
    tv_1->on("clicked", [this](rt::EventArgs& a) {
        clickGuest(static_cast<long>(a.argLong(0)));
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        clickLine(static_cast<long>(a.argLong(2)));
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        addTime();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        extend();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        releaseAttendants();
        return 0L;
    });
}

void timed_services_window::openWindow() {
    rt::sql::Transaction& tx = sqlca();
    dw_1->SetTransObject(&tx);
    dw_1->Modify("datawindow.readonly=true");
    dw_3->SetTransObject(&tx);
    dw_3->Retrieve();
    dw_3->Modify("datawindow.readonly=true");

    rt::sql::Cursor guests =
        tx.open("select distinct b.餐台编号 from bill_item b where " + kInProgress + " order by b.餐台编号");
    rt::Value count = rt::Value(0LL);
    tx.selectInto("select count(distinct b.餐台编号) from bill_item b where " + kInProgress, {&count});
    rt::Value label = rt::Value(std::string());
    // The count and the list come from two statements: stop at the list's end whatever the count says.
    for (long long i = 0; i < count.toLong(); ++i) {
        if (guests.fetchInto({&label}) != 0) break;
        tv_1->insertItemLast(0, textOf(label), 1);
    }
    guests.close();

    dw_2->SetTransObject(&tx);
    dw_2->Retrieve();
    dw_2->Modify("datawindow.readonly=true");
}

void timed_services_window::clickGuest(long handle) {
    if (handle <= 0) return;
    const rt::TreeViewItem* item = tv_1->item(handle);
    if (!item) return;
    is_guest_table = item->label;
    // A pick belongs to the guest it was made under: another guest starts without one.
    id_unit_price = rt::Decimal(0);
    is_item_code.clear();
    is_item_name.clear();
    idt_end_time = rt::Value::null(rt::Kind::DateTime);
    idt_line_time = rt::Value::null(rt::Kind::DateTime);
    il_line_id = rt::Value::null(rt::Kind::Long);
    dw_1->SetTransObject(&sqlca());
    dw_1->Retrieve({rt::Value(is_guest_table)});
}

void timed_services_window::clickLine(long row) {
    if (row < 1 || row > dw_1->RowCount()) return;
    id_unit_price = dw_1->GetItemDecimal(row, "dj");
    is_item_code = dw_1->GetItemString(row, "xmbm");
    idt_end_time = dw_1->GetItem(row, "overtime");
    is_item_name = dw_1->GetItemString(row, "xfxm");
    idt_line_time = dw_1->GetItem(row, "sj");
    il_line_id = dw_1->GetItem(row, "id");
}

long long timed_services_window::askUnits(const std::string& table) {
    rt::openWithParm("w_sales_call_units", rt::Parm(table));
    const double n = rt::message().doubleParm;
    return static_cast<long long>(n);  // toward zero: 2.9 units are 2
}

void timed_services_window::addTime() {
    if (dw_1->RowCount() < 1) {
        rt::messageBox("提示", "当前宾客无计时服务,不用增时");
        return;
    }
    if (is_item_code.empty()) {
        rt::messageBox("提示", "增时消费请选择您要增时的项目名称.");
        return;
    }
    const long long units = askUnits(is_guest_table);
    // Cancelled, or no positive number: nothing is added (a negative "addition" would pay a negative
    // commission and move the end backwards).
    if (units < 1) return;
    rt::sql::Transaction& tx = sqlca();
    const rt::DateTime now = corefun::f_getdatetime();
    // The same extension as 加钟: the line, its attendant's due time and the commission move together.
    commonfun::TimedLine line;
    line.id = il_line_id;
    line.itemCode = is_item_code;
    line.itemName = is_item_name;
    line.unitPrice = id_unit_price;
    line.end = idt_end_time;

    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { corefun::failUnit(unit, "错误", kAddFailure); };
    if (!unit.ok()) return fail();
    // The attendant as stored now: the one serving is credited, whoever the list showed.
    rt::Value attendant = rt::Value(std::string());
    if (tx.selectInto("select 服务员 from bill_item where id = ?", {&attendant}, {il_line_id}) == -1) return fail();
    line.attendant = textOf(attendant);
    rt::DateTime end;
    switch (commonfun::writeTimedExtension(tx, line, units, now, &end)) {
        case commonfun::ExtensionResult::Failed:
            return fail();
        case commonfun::ExtensionResult::LineGone:
            // The picked line is no longer there: no time was added, so no commission either.
            unit.rollback();
            rt::messageBox("提示", "增时消费请选择您要增时的项目名称.");
            return;
        case commonfun::ExtensionResult::Refused:
            unit.rollback();
            rt::messageBox("提示", commonfun::extensionRefusal(tx, line, units), rt::Icon::Exclamation);
            return;
        case commonfun::ExtensionResult::Extended:
            break;
    }
    if (unit.commit() != 0) return fail();
    dw_1->Retrieve({rt::Value(is_guest_table)});
    dw_2->Retrieve();
    dw_3->Retrieve();  // the attendant's due time moved with the line
    idt_end_time = rt::Value(end);
}

bool timed_services_window::extendLine(long row, const rt::DateTime& now, long long units) {
    rt::sql::Transaction& tx = sqlca();
    commonfun::TimedLine line;
    line.id = dw_2->GetItem(row, "id");
    line.itemCode = dw_2->GetItemString(row, "xmbm");
    line.itemName = dw_2->GetItemString(row, "xfxm");
    line.unitPrice = dw_2->GetItemDecimal(row, "dj");
    line.attendant = is_attendant;
    line.end = idt_end_time;

    // One extension is one unit: stored before it is confirmed, so a later line's failure cannot take it back.
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { return corefun::failUnit(unit, "错误", kAddFailure); };
    if (!unit.ok()) return fail();
    switch (commonfun::writeTimedExtension(tx, line, units, now)) {
        case commonfun::ExtensionResult::Failed:
            return fail();
        case commonfun::ExtensionResult::LineGone:
            // The line ended elsewhere meanwhile: nothing to extend, nothing to pay.
            unit.rollback();
            return true;
        case commonfun::ExtensionResult::Refused:
            // More than the service can take: nothing is added, the line is asked about again later.
            unit.rollback();
            rt::messageBox("提示", commonfun::extensionRefusal(tx, line, units), rt::Icon::Exclamation);
            return true;
        case commonfun::ExtensionResult::Extended:
            break;
    }
    if (unit.commit() != 0) return fail();
    dw_3->Retrieve();  // the attendant's due time moved with the line
    rt::messageBox("提示", "加钟成功.");
    return true;
}

void timed_services_window::extend() {
    rt::sql::Transaction& tx = sqlca();
    // Another window's unit is pending (this runs from the window's timer too): wait for a later tick.
    if (tx.inUnitOfWork()) return;
    const rt::DateTime now = corefun::f_getdatetime();
    for (long row = 1; row <= dw_2->RowCount(); ++row) {
        const rt::Value end = dw_2->GetItem(row, "overtime");
        const std::string table = dw_2->GetItemString(row, "sph");
        const std::string item = dw_2->GetItemString(row, "xfxm");
        idt_end_time = end;
        is_attendant = dw_2->GetItemString(row, "fws");

        bool ended = end.isNull();
        if (!ended) {
            const long long left = rt::secondsAfter(now, end.toDateTime()) / 60;
            if (left >= 6) continue;
            ended = left <= 0;
        }
        const std::string question =
            table + "当前服务" + item + (ended ? "已结束是否加钟?" : "即将结束是否加钟?");
        if (rt::messageBox("提示", question, rt::Icon::Question, rt::Buttons::YesNo) != 1) {
            // Declined: the service ends, its attendant goes off the clock and the line, still billed with
            // its end, is no longer a service in progress.
            rt::sql::UnitOfWork unit(tx);
            if (unit.ok())
                tx.execute("update attendant_status set xy_fwszt_fwszd = ? where ygbh = ?",
                           {rt::Value(kOffTheClock), rt::Value(is_attendant)});
            if (unit.ok() && tx.SQLCode != -1)
                tx.execute("update bill_item set 服务状态 = '结束' where 餐台编号 = ? and 消费项目 = ? and 消费结束时间 is ? "
                           "and coalesce(服务状态, '') <> '结束'",
                           {rt::Value(table), rt::Value(item), end});
            if (!unit.ok() || tx.SQLCode == -1 || unit.commit() != 0) {
                corefun::failUnit(unit, "错误", "结束服务失败,错误原因:");
                return;
            }
            dw_3->Retrieve();  // the attendant shows off the clock under the next question
            continue;
        }
        const long long units = askUnits(table);
        if (units < 1) continue;
        if (!extendLine(row, now, units)) return;
    }
    dw_2->Retrieve();
}

void timed_services_window::releaseAttendants() {
    rt::sql::Transaction& tx = sqlca();
    if (tx.inUnitOfWork()) return;  // a timer's writes wait while another unit is pending
    for (long row = 1; row <= dw_2->RowCount(); ++row) {
        const rt::Value state = dw_2->GetItem(row, "xy_fwszt_fwszd");
        const std::string attendant = dw_2->GetItemString(row, "ygbh");
        if (textOf(state) != "上钟") continue;
        const rt::DateTime now = corefun::f_getdatetime();
        const rt::Value due = dw_2->GetItem(row, "xy_fwszt_dd");
        if (due.isNull() || now < due.toDateTime()) continue;
        rt::sql::UnitOfWork unit(tx);
        if (!unit.ok()) break;
        if (tx.execute("update attendant_status set xy_fwszt_fwszd = ? where ygbh = ?",
                       {rt::Value(kOffTheClock), rt::Value(attendant)}) != -1)
            unit.commit();
    }
    dw_3->SetTransObject(&tx);
    dw_3->Retrieve();
}

}  // namespace tableservice
