/*
 * Prints a stored check-out from the database rather than from what a window shows.
 * printCheckoutBill asks billLayoutName for the layout, reads the check-out row and the titles,
 * retrieves the bill with them and sends it to the printer. The reads and the retrieve use the
 * shared SQLCA transaction, and failures from the layout step on end in one message box and -1.
 */
#include "tableservice/checkout_print.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "tableservice/checkout_definitions.h"
#include "widgets/print_services.h"

namespace tableservice {

namespace {
// Null becomes empty text, which keeps the bill's joined header line from turning null.
std::string text(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }
}  // namespace

BillTitles readBillTitles() {
    BillTitles t;
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return t;
    rt::Value a = rt::Value::null(rt::Kind::String), b = a, c = a;
    tx->selectInto("select 结账单标题1, 结账单标题2, 结账单标题3 from print_setting order by id", {&a, &b, &c});
    t.t1 = text(a);
    t.t2 = text(b);
    t.t3 = text(c);
    return t;
}

// The definitions are registered first so that the returned name can be set as a layout at once.
// Without a connection both settings stay null and the name is empty.
std::string billLayoutName() {
    registerCheckoutDefinitions();
    rt::sql::Transaction* tx = corefun::SQLCA();
    rt::Value name = rt::Value::null(rt::Kind::String);
    rt::Value a4 = rt::Value::null(rt::Kind::String);
    // Read at every use: a setting changed while the program runs holds for the next bill.
    if (tx) tx->selectInto("select 结账单格式, A4格式 from print_setting order by id", {&name, &a4});
    if (text(a4) == "1") return kDwBillA4;
    return text(name);
}

int printCheckoutBill(rt::dw::Engine& bill, const std::string& number) {
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return -1;
    auto notPrinted = [](const std::string& why) {
        rt::messageBox(kBillNotPrintedTitle, why, rt::Icon::Exclamation, rt::Buttons::OK, 1);
        return -1;
    };
    // The layout as the print settings say now, not as they said when the window opened.
    const std::string layout = billLayoutName();
    // An empty setting keeps the layout the bill already has, and the same layout is not set
    // again. The next check then refuses a bill that has no layout at all.
    if (!layout.empty() && bill.DataObject() != layout && bill.SetDataObject(layout) != 1)
        return notPrinted(std::string(kBillNotPrinted) + kNoBillLayout);
    if (!bill.hasDefinition()) return notPrinted(std::string(kBillNotPrinted) + kNoBillLayout);
    rt::Value openTime = rt::Value::null(rt::Kind::DateTime), time = openTime;
    rt::Value table = rt::Value::null(rt::Kind::String), op = table;
    tx->selectInto("select 开台时间, 结账时间, 餐台编号, 操作员 from checkout where 单号 = ?", {&openTime, &time, &table, &op},
                   {rt::Value(number)});
    const BillTitles t = readBillTitles();
    bill.SetTransObject(tx);
    // The order is that of the argument list in billPrintDefinition: the two times, number, table,
    // operator, then the titles.
    if (bill.Retrieve({openTime, time, rt::Value(number), rt::Value(text(table)), rt::Value(text(op)), rt::Value(t.t1),
                       rt::Value(t.t2), rt::Value(t.t3)}) < 0)
        return notPrinted(std::string(kBillNotPrinted) + tx->SQLErrText);
    std::string error;
    if (widgets::printGrid(bill, &error) == 1) return 1;
    return notPrinted(std::string(kBillNotPrinted) + error + "\r\n" + kHowToSetUpPrinter);
}

}  // namespace tableservice
