// What the two timed services windows (`w_customer_sales_call`, `w_bj`) share: the guests with timed
// services in a tree, the clicked guest's timed lines, every timed line with its attendant's state, the
// attendants; adding time to a picked line, extending the services that end within five minutes or have
// ended, and taking attendants whose time is up off the clock. Each window class keeps its own picks.
//
// A timed line in progress is a bill line with an end time (消费结束时间) whose service was not ended at
// the desk; ending a service marks the line's 服务状态 "结束" (it stays billed with its end).
// Each extension (and each ended service) is one unit of work: the line, the attendant's end and the
// commission row commit together or not at all.
#pragma once

#include <string>

#include "commonfun/timed_line.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "widgets/u_dw.h"

namespace tableservice {

class timed_services_window : public rt::Window {
public:
    timed_services_window();

    rt::TreeView* tv_1;       // guests (table numbers)
    widgets::u_dw* dw_1;      // the clicked guest's timed lines
    widgets::u_dw* dw_2;      // every timed line with its attendant's state
    widgets::u_dw* dw_3;      // the attendants' states
    rt::CommandButton* cb_2;  // add time
    rt::CommandButton* cb_3;
    rt::CommandButton* cb_4;  // extend
    rt::CommandButton* cb_5;  // attendant release
    rt::GroupBox* gb_1;

    std::string is_guest_table;
    rt::Decimal id_unit_price;
    std::string is_item_code;
    std::string is_item_name;
    rt::Value idt_end_time = rt::Value::null(rt::Kind::DateTime);
    rt::Value idt_line_time = rt::Value::null(rt::Kind::DateTime);
    rt::Value il_line_id = rt::Value::null(rt::Kind::Long);  // the picked line's key
    std::string is_attendant;

    void clickGuest(long handle);
    void clickLine(long row);
    void addTime();
    void extend();
    void releaseAttendants();

    // The units the operator asks for (the prompt handed the table); 0 when cancelled.
    static long long askUnits(const std::string& table);

private:
    void openWindow();
    // A timed line as the list showed it when the check began, and its table.
    struct ShownLine {
        commonfun::TimedLine line;
        std::string table;
    };
    // Writes one accepted extension of a line the list showed; false (after the failure message and
    // rollback) ends the check. The lists show the stored line before "加钟成功." is said.
    bool extendLine(const ShownLine& shown, const rt::DateTime& now, long long units);
};

}  // namespace tableservice
