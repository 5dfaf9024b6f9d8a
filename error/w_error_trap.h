// The error report window: the run-time error the Error object holds and the status of a transaction,
// logged to "err_info.txt", shown as one record, mailed on request; a double click writes the
// connection settings (passwords masked) to "app_ini.txt".
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace error_lib {

// The appended explanations of a few error numbers and database codes ("" when none applies).
std::string errorTranslation(long number);
std::string databaseTranslation(long code);

// The date and time text of a report: "YYYY年M月D日", five blanks, "h:mm:ss am/pm".
std::string reportDateTime(const rt::DateTime& when);

// DBParm with the value of every PWD item (any case, up to ';', a closing quote or the end) replaced by
// the mask; a braced value is masked to its closing brace. "Password" items, the other spelling ODBC
// drivers take, are masked alike.
std::string maskConnectPasswords(std::string_view dbparm);

// The sendmail-compatible program the mail button uses ("/usr/sbin/sendmail" unless set).
void setMailProgram(std::string path);
const std::string& mailProgram();

class w_error_trap : public rt::Window {
public:
    w_error_trap();

    rt::CommandButton* cb_1;        // send by mail
    rt::CommandButton* cb_print;
    rt::CommandButton* cb_continue;
    rt::CommandButton* cb_exit;
    rt::dw::DataWindow* dw_error;   // the one-row record
    rt::GroupBox* gb_1;

    std::string is_report_text;
    rt::Decimal idc_scroll_interval = rt::Decimal::fromScaled(5, 1);  // seconds; 0 = paused
    rt::Decimal idc_saved_interval;
    long il_scroll_position = 1;

    int wf_center_window();
    std::string wf_format_report(rt::sql::Transaction* tx, const std::string& dbText, const std::string& user,
                                 const std::string& appName);
    int wf_write_log(rt::sql::Transaction* tx, const std::string& dbText, const std::string& user,
                     const std::string& appName);
    // The double click: appends the default transaction's settings to "app_ini.txt".
    void wf_write_settings();
    void wf_send_mail();
    // One tick of the automatic scroll, given the grid's vertical scroll maximum.
    void wf_scroll_step(long maximum);

private:
    void startScroll();
    void restartScroll();
};

}  // namespace error_lib
