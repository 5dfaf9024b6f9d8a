/*
 * Builds the text of a card top-up receipt and delivers receipts by one of two routes.
 * printReceiptLines asks the print settings for a printer at each call: with one set, the lines
 * become raw bytes for the installed sender or a device file, otherwise rows of a grid page. The
 * titles and the sender live in function statics shared by the whole process. The printing
 * functions return their failure as text, so an empty string means success.
 */
#include "card/card_receipt.h"

#include "card/card_definitions.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/dw/present_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "widgets/print_services.h"

namespace card {

namespace {


ReceiptSender& sender() {
    static ReceiptSender s;
    return s;
}

// Writes to device paths only: a target without a leading slash, such as a queue name, is refused
// before anything is opened.
std::string deviceSend(const std::string& target, const std::string& bytes) {
    if (target.empty() || target[0] != '/') return "找不到小票打印机: " + target;
    rt::dw::RawFileDevice device(target);
    rt::dw::PrintJob job(device);
    // Closing counts too: a job whose close fails is reported as not printed. The job's own
    // message wins over the device's.
    if (job.open() != 1 || job.sendRaw(bytes) != 1 || job.close() != 1)
        return job.error().empty() ? device.error() : job.error();
    return {};
}

std::string text(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

std::string receiptBytes(const std::vector<std::string>& lines) {
    std::string out = "\x1B\x32";      // ESC "2": line spacing 1/6 inch
    out += std::string("\x1B\x43\x16", 3);  // ESC "C" 22: page length 22 lines
    // What a name or a note holds never reaches the printer as a command (ESC @ resets it, ESC p opens the
    // cash drawer, a form feed cuts the paper): its control characters go, the rest is GB18030.
    for (const std::string& l : lines) {
        // Cleaning comes before the CR LF is added; run over the finished job, it would take out
        // the commands and line ends as well.
        out += rt::receiptText(l);
        out += "\r\n";
    }
    out += '\f';
    return out;
}

// An empty function brings back the device-only route, since printReceiptLines tests the sender
// before calling it.
void setReceiptSender(ReceiptSender s) { sender() = std::move(s); }

std::string receiptPrinter() {
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return {};
    rt::Value target = rt::Value::null(rt::Kind::String);
    tx->selectInto("select \"小票打印机\" from print_setting order by id limit 1", {&target});
    return rt::trim(text(target));
}

std::string printReceiptLines(const std::vector<std::string>& lines, const std::string& documentName) {
    const std::string target = receiptPrinter();
    if (!target.empty()) {
        const std::string bytes = receiptBytes(lines);
        // A failure here goes back to the caller as it is; no page is printed instead.
        return sender() ? sender()(target, bytes) : deviceSend(target, bytes);
    }
    registerCardDefinitions();
    rt::dw::DataStore page(kReceiptLinesDataObject);
    for (const std::string& l : lines) {
        const long row = page.InsertRow(0);
        page.SetItem(row, "line", rt::Value(l));
    }
    // The name sits between single quotes in the expression, so it must hold none itself.
    page.Modify("datawindow.print.documentname='" + documentName + "'");
    std::string error;
    if (widgets::printGrid(page, &error) != 1) return "打印失败：" + error;
    return {};
}

PrintTitles& printTitles() {
    static PrintTitles t;
    return t;
}

void f_print() {
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return;
    rt::Value a = rt::Value::null(rt::Kind::String), b = a, c = a, d = a;
    // Any result but 0 leaves the earlier titles standing; otherwise all four are replaced
    // together.
    if (tx->selectInto("select title_1, title_2, title_3, title_4 from print_setting order by id limit 1",
                       {&a, &b, &c, &d}) != 0)
        return;
    PrintTitles& t = printTitles();
    t.gs_print_title_1 = text(a);
    t.gs_print_title_2 = text(b);
    t.gs_print_title_3 = text(c);
    t.gs_print_title_4 = text(d);
}

// Call it after the commit: the balance is read from member_card, not worked out from the amount,
// which is only printed (1234.5 as 1,234.50).
std::vector<std::string> topUpReceiptLines(const std::string& card, const rt::Decimal& amount) {
    f_print();
    const PrintTitles& t = printTitles();
    std::vector<std::string> lines;
    for (const std::string* title : {&t.gs_print_title_1, &t.gs_print_title_2, &t.gs_print_title_3, &t.gs_print_title_4})
        if (!title->empty()) lines.push_back(*title);
    rt::Value name = rt::Value::null(rt::Kind::String), balance = rt::Value::null(rt::Kind::Decimal);
    if (rt::sql::Transaction* tx = corefun::SQLCA())
        tx->selectInto("select \"会员姓名\", \"卡余额\" from member_card where \"会员卡号\" = ?", {&name, &balance},
                       {rt::Value(card)});
    lines.push_back("会员卡充值");
    lines.push_back("卡号：" + card);
    lines.push_back("姓名：" + text(name));
    lines.push_back("充值金额：" + rt::formatDecimal(amount, "#,##0.00") + "  元");
    lines.push_back("卡余额：" + (balance.isNull() ? std::string() : rt::formatDecimal(balance.toDecimal(), "#,##0.00")) +
                    "  元");
    lines.push_back("时间：" + corefun::f_getdatetime().toString());
    lines.push_back("操作员：" + corefun::globals().gs_operator_name);
    return lines;
}

std::string printTopUpReceipt(const std::string& card, const rt::Decimal& amount) {
    return printReceiptLines(topUpReceiptLines(card, amount), "会员卡充值小票");
}

}  // namespace card
