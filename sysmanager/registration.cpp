/*
 * Fills two tables keyed by name at start-up: the grid definitions of the code-table windows and
 * the window classes. registerClasses puts in the definitions first, then the table service's
 * set-up classes, then the windows of this module. The constant at the end of the file calls it
 * while the program's globals are being initialised, and it can be called again by hand, so each
 * step has to bear repetition.
 */
#include "sysmanager/registration.h"

#include "sysmanager/code_table_definition.h"

#include "runtime/core/object.h"
#include "sysmanager/w_cash_form.h"
#include "sysmanager/w_code_item_dialog.h"
#include "sysmanager/w_operation_turn.h"
#include "sysmanager/w_sys_bargain_large_setting.h"
#include "sysmanager/w_sys_bargain_setting.h"
#include "sysmanager/w_sys_bargain_setting_add.h"
#include "sysmanager/w_sys_bargain_small_type_setting.h"
#include "sysmanager/w_sys_bargain_to_sale_setting.h"
#include "sysmanager/w_sys_charge_way.h"
#include "sysmanager/w_sys_commission_setting.h"
#include "sysmanager/w_sys_debt_dep_setting.h"
#include "sysmanager/w_sys_desk_setting.h"
#include "sysmanager/w_sys_deskclose_setting.h"
#include "sysmanager/w_sys_employee_setting.h"
#include "sysmanager/w_sys_employee_setting_add.h"
#include "sysmanager/w_sys_employee_type_setting.h"
#include "sysmanager/w_sys_need_password_seting.h"
#include "sysmanager/w_sys_refresh_setting.h"
#include "sysmanager/w_sys_room_setting_add.h"
#include "sysmanager/w_sys_room_type_setting.h"
#include "sysmanager/w_sys_user_down_money.h"
#include "sysmanager/w_sys_user_up_money.h"
#include "sysmanager/w_sys_user_work_passord_setting.h"
#include "widgets/grid_definition.h"
#include "tableservice/table_setup_registration.h"

namespace sysmanager {

namespace {

// The three records share one shape and differ only in table, columns and captions. The definition
// text is built before ensureDefinition is entered, so it is built anew on each call.
void registerDefinitions() {
    widgets::ensureDefinition("d_sys_room_type",
                                   codeTableDefinition("room_type", "餐厅类型编号", "餐厅类型编号", "餐厅类型", "餐厅类型"));
    // The captions are shorter than the column names here, so the two must not be swapped: the
    // column names go into the select.
    widgets::ensureDefinition("d_sys_item_category",
                                   codeTableDefinition("item_category", "消费项目类别编号", "类别编号",
                                                       "消费项目类别名称", "类别名称"));
    // The credit unit's name is itself the code, so the list is ordered by it and the person
    // responsible takes the name column.
    widgets::ensureDefinition("d_sys_debt_dep",
                                   codeTableDefinition("credit_unit", "挂帐单位", "挂帐单位", "责任人", "责任人"));
}

}  // namespace

void registerClasses() {
    registerDefinitions();
    tableservice::registerTableSetupClasses();
    // The string is the name the class is registered under. The compiler does not tie it to the
    // type, so renaming a class means changing both.
    rt::registerClass<w_sys_room_type_setting>("w_sys_room_type_setting", "window");
    rt::registerClass<w_sys_bargain_large_setting>("w_sys_bargain_large_setting", "window");
    rt::registerClass<w_sys_debt_dep_setting>("w_sys_debt_dep_setting", "window");
    rt::registerClass<w_sys_commission_setting>("w_sys_commission_setting", "window");
    rt::registerClass<w_sys_room_setting_add>("w_sys_room_setting_add", "window");
    rt::registerClass<w_sys_bargain_setting_add>("w_sys_bargain_setting_add", "window");
    rt::registerClass<w_sys_desk_setting>("w_sys_desk_setting", "window");
    rt::registerClass<w_sys_user_up_money>("w_sys_user_up_money", "window");
    rt::registerClass<w_sys_user_down_money>("w_sys_user_down_money", "window");
    rt::registerClass<w_operation_turn>("w_operation_turn", "window");
    rt::registerClass<w_sys_refresh_setting>("w_sys_refresh_setting", "window");
    rt::registerClass<w_sys_deskclose_setting>("w_sys_deskclose_setting", "window");
    rt::registerClass<w_sys_charge_way>("w_sys_charge_way", "window");
    rt::registerClass<w_sys_need_password_seting>("w_sys_need_password_seting", "window");
    rt::registerClass<w_sys_user_work_passord_setting>("w_sys_user_work_passord_setting", "window");
    rt::registerClass<w_sys_employee_setting>("w_sys_employee_setting", "window");
    rt::registerClass<w_sys_employee_setting_add>("w_sys_employee_setting_add", "window");
    rt::registerClass<w_sys_employee_type_setting>("w_sys_employee_type_setting", "window");
    rt::registerClass<w_sys_bargain_setting>("w_sys_bargain_setting", "window");
    rt::registerClass<w_sys_bargain_to_sale_setting>("w_sys_bargain_to_sale_setting", "window");
    rt::registerClass<w_sys_bargain_small_type_setting>("w_sys_bargain_small_type_setting", "window");
}

namespace {
// registerClasses returns nothing, so the comma operator supplies the value that lets a constant's
// initializer run it. The language does not fix the order against dynamically initialised globals
// of other source files, so the code called from here cannot count on those being ready.
const bool registered = (registerClasses(), true);
}

}  // namespace sysmanager
