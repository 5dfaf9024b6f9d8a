/*
 * Sets up an editable grid over `commission_rate` and hands it, with the key columns and messages,
 * to the shared code-table window, adding no loading or saving of its own.
 */
#include "sysmanager/w_sys_commission_setting.h"

#include "corefun/figure_meanings.h"
#include "tableservice/grid_definition.h"

namespace sysmanager {

namespace {

// Returns the definition's name so that the call can sit among the base class's arguments: the
// grid is then registered before the base constructor runs.
const char* commissionList() {
    using tableservice::GridColumn;
    tableservice::ensureDefinition(
        "d_sys_commission_rate",
        tableservice::gridDefinition(
            {GridColumn("项目名称", "char(60)", "commission_rate.项目名称", "项目名称", 700, true, true),
             GridColumn("服务等级", "char(40)", "commission_rate.服务等级", "服务等级", 500, true, true),
             GridColumn("提成单价", "long", "commission_rate.提成单价", "提成单价", 400, true)},
            "select \"项目名称\", \"服务等级\", \"提成单价\" from commission_rate order by \"项目名称\", \"服务等级\"", {},
            "commission_rate"));
    return "d_sys_commission_rate";
}

}  // namespace

w_sys_commission_setting::w_sys_commission_setting()
    : w_code_table({commissionList(), "commission_rate", "项目名称", "服务等级", "项目名称不能为空，请填写<项目名称>再保存!",
                    "服务等级不能为空，请填写<服务等级>再保存!", "该项目的此服务等级已有提成,请不要重复设置!", "",
                    "提成设置", {}, {}, true},
                   2400, 1900) {
    declareClass("w_sys_commission_setting");
    // dw_1 comes from the base class, so it can be used only once that constructor has run.
    corefun::giveMeaning(*dw_1, "提成单价", corefun::Figure::Commission, "提成单价");
}

}  // namespace sysmanager
