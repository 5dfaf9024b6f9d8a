/*
 * Configures the shared code-table window for `credit_unit` by passing it the grid name, the key
 * and name columns and the messages for blank or repeated entries.
 */
#include "sysmanager/w_sys_debt_dep_setting.h"

namespace sysmanager {

w_sys_debt_dep_setting::w_sys_debt_dep_setting()
    : w_code_table({"d_sys_debt_dep", "credit_unit", "挂帐单位", "责任人",
                    "挂帐单位不能为空，请填写<挂帐单位>再保存!.....", "责任人不能为空，请填写<责任人>再保存!.....",
                    "<挂帐单位 >数据重复，请重新输入!.....", "请不要输入相同的责任人!.....", "挂帐单位设置"},
                   2400, 1900) {
    declareClass("w_sys_debt_dep_setting");
}

}  // namespace sysmanager
