/*
 * Registers the table set-up and data-clearing windows by name and ancestor, once during program
 * initialisation and again whenever called.
 */
#include "tableservice/table_setup_registration.h"

#include "runtime/core/object.h"
#include "tableservice/w_data_clear.h"
#include "tableservice/w_sys_table_setting_add.h"
#include "tableservice/w_sys_table_setting_edit.h"
#include "tableservice/w_sys_table_setting_large_add.h"

namespace tableservice {

void registerTableSetupClasses() {
    rt::registerClass<w_sys_table_setting_add>("w_sys_table_setting_add", "window");
    // Editing descends from adding, so a change to the add window reaches it too.
    rt::registerClass<w_sys_table_setting_edit>("w_sys_table_setting_edit", "w_sys_table_setting_add");
    rt::registerClass<w_sys_table_setting_large_add>("w_sys_table_setting_large_add", "window");
    rt::registerClass<w_data_clear>("w_data_clear", "window");
}

namespace {
const bool registered = (registerTableSetupClasses(), true);
}

}  // namespace tableservice
