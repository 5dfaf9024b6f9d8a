// The period report window: a report retrieved for the period of the date-range selector, with the waiting
// notice while it is read and the notice of an empty period after. Printing lays the report out in the
// report layout tool under its title, or, for a report that heads its print with the period (and its
// other choices), copies the rows into its print grid `dw_print` and shows that in the print preview.
//
// A member sets its definitions and title through the constructor; it may widen the query (further
// retrieval arguments, checks of its own) and the print by overriding query() / print(), which the query
// (F4) and print (F5) buttons call after the ancestor's own part of the click.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "toolbar/w_diglog.h"

namespace inventory {

inline constexpr const char* kCounting = "正在统计数据...";
inline constexpr const char* kNoDataTitle = "提示信息";
inline constexpr const char* kNoData = "无此范围统计数据！";
inline constexpr const char* kNothingToPrint = "无打印数据";
// The width of a print heading holding the period's start ("yyyy-mm-dd hh:mm:ss"): the "至 ..." of the
// end follows it closely rather than after a wide gap.
inline constexpr int kPeriodStartWidth = 560;
// The arguments of a report the window retrieves with its period alone.
inline constexpr const char* kPeriodArguments = "((\"adt_start\", datetime), (\"adt_end\", datetime))";

// The print copy of a report: `print` emptied, its heading texts set (name, text), the rows of `report`
// copied in, and `print` shown in the print preview.
void printCopy(rt::dw::DataWindow& report, rt::dw::DataWindow& print,
               const std::vector<std::pair<std::string, std::string>>& headings);

class w_period_report : public toolbar::w_diglog {
public:
    rt::dw::DataWindow* dw_print;  // the print copy (hidden)
    rt::Value idt_start, idt_end;  // the period read by the last query

    virtual void query();
    virtual void print();

protected:
    // reportObject: dw_1's definition; printTitle: the title of the report layout tool's page (and of the
    // window's heading); printObject: the print copy's definition, "" when the report prints dw_1 itself.
    w_period_report(std::string reportObject, std::string printTitle, std::string printObject = {});

    // Reads the period into idt_start / idt_end; a start after the end is refused ("提示") and false.
    bool readPeriod();
    // Retrieves dw_1 with `arguments` under the waiting notice; an empty or failed read is told after the
    // notice closed. The rows read (-1 on failure).
    long retrieveReport(const std::vector<rt::Value>& arguments);
    // "无打印数据" and true when dw_1 is empty.
    bool refuseEmptyPrint();
    // dw_1 in the report layout tool under the print title.
    void openPrintTool();
    // dw_1 through its print copy dw_print (see the free function).
    void printCopy(const std::vector<std::pair<std::string, std::string>>& headings);

    std::string printTitle_;
};

}  // namespace inventory
