/*
 * Sets up a pick report window on operator names, read from the pick list's u_name column; the
 * report query maps them to login ids.
 */
#include "salesreports/w_customar_payee_opention_report.h"

#include "salesreports/w_customar_payee_report.h"

namespace salesreports {

w_customar_payee_opention_report::w_customar_payee_opention_report()
    : w_pick_report(checkoutPickSettings("d_pick_operator", "d_customar_payee_opention_report", "u_name", "营业员收银查询报表", "请选择营业员")) {
    declareClass("w_customar_payee_opention_report");
    setTitle("营业员收银查询报表");
}

}  // namespace salesreports
