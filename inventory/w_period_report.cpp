/*
 * Runs a period report in two steps that meet in dw_1: query() reads the period into idt_start and
 * idt_end and retrieves the rows, and print() works on the rows left there. The buttons call both
 * as virtual methods, so an override takes effect without new handlers and can still use the
 * protected helpers.
 */
#include "inventory/w_period_report.h"

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "printing/gf_dw_printpreview_popup.h"
#include "runtime/dw/expression.h"
#include "runtime/core/system.h"

namespace inventory {

w_period_report::w_period_report(std::string reportObject, std::string printTitle, std::string printObject)
    : printTitle_(std::move(printTitle)) {
    idt_start = rt::Value::null(rt::Kind::DateTime);
    idt_end = rt::Value::null(rt::Kind::DateTime);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    if (!printObject.empty()) dw_print->SetDataObject(printObject);
    dw_1->SetDataObject(reportObject);
    // The parameter was moved from in the initializer list, so the member is read here.
    st_3->setText(printTitle_);
    uo_cb_1->on("ue_button_click", [this](rt::EventArgs&) {
        query();
        return 0L;
    });
    uo_cb_3->on("ue_button_click", [this](rt::EventArgs&) {
        print();
        return 0L;
    });
}

void w_period_report::query() {
    if (!readPeriod()) return;
    retrieveReport({idt_start, idt_end});
}

void w_period_report::print() {
    if (refuseEmptyPrint()) return;
    openPrintTool();
}

bool w_period_report::readPeriod() {
    uo_1->of_get_range(idt_start, idt_end);
    // A null start or end skips the comparison, and equal times pass. The fields already hold the
    // new period even when it is refused.
    if (!idt_start.isNull() && !idt_end.isNull() && idt_start.toDateTime() > idt_end.toDateTime()) {
        rt::messageBox("提示", toolbar::kStartAfterEnd, rt::Icon::Information, rt::Buttons::OK);
        return false;
    }
    return true;
}

long w_period_report::retrieveReport(const std::vector<rt::Value>& arguments) {
    auto notice = rt::openWithParm("w_message", rt::Parm(kCounting));
    dw_1->SetTransObject(corefun::SQLCA());
    const long rows = dw_1->Retrieve(arguments);
    // The notice may already be gone, so it is closed only while valid.
    if (notice.isValid()) rt::close(notice);
    if (rows < 1) rt::messageBox(kNoDataTitle, kNoData, rt::Icon::Information, rt::Buttons::OK);
    return rows;
}

bool w_period_report::refuseEmptyPrint() {
    if (dw_1->RowCount() >= 1) return false;
    rt::messageBox("提示", kNothingToPrint, rt::Icon::Information, rt::Buttons::OK);
    return true;
}

void w_period_report::openPrintTool() { corefun::printReport(dw_1, printTitle_); }

void printCopy(rt::dw::DataWindow& report, rt::dw::DataWindow& print,
               const std::vector<std::pair<std::string, std::string>>& headings) {
    // RowsCopy inserts before row 1, so rows of an earlier print would otherwise remain below the
    // new ones.
    print.Reset();
    // Quoting keeps the text one literal within the Modify expression.
    for (const auto& [name, text] : headings) print.Modify(name + ".Text=" + rt::dw::quoteLiteral(text));
    report.RowsCopy(1, report.RowCount(), rt::dw::Buffer::Primary, print, 1, rt::dw::Buffer::Primary);
    printing::gf_dw_printpreview_popup(print);
}

void w_period_report::printCopy(const std::vector<std::pair<std::string, std::string>>& headings) {
    // Qualified because the member's name hides the free function.
    inventory::printCopy(*dw_1, *dw_print, headings);
}

}  // namespace inventory
