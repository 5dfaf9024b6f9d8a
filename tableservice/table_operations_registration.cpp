/*
 * Enters the table-operation windows in the runtime's class table, so that they can be opened by
 * name. Each entry pairs a C++ class with its name and its ancestor's name, and a namespace-scope
 * constant makes the call during initialisation.
 */
#include "tableservice/table_operations_registration.h"

#include "runtime/core/object.h"
#include "tableservice/w_bj.h"
#include "tableservice/w_customer_change_table.h"
#include "tableservice/w_customer_sales_call.h"
#include "tableservice/w_customer_strart_sale.h"
#include "tableservice/w_customer_strart_table.h"
#include "tableservice/w_customer_strart_table_edit.h"
#include "tableservice/w_customer_table_part.h"
#include "tableservice/w_customer_table_union.h"
#include "tableservice/w_dialog_base.h"
#include "tableservice/w_edit_table_case.h"
#include "tableservice/w_parent_xf.h"
#include "tableservice/w_sales_call_units.h"

namespace tableservice {

void registerTableOperationClasses() {
    // The two shared ancestors go first, because later entries here name them. The booking
    // registration names them too, so renaming one means changing both tables.
    rt::registerClass<w_dialog_base>("w_dialog_base", "window");
    rt::registerClass<w_parent_xf>("w_parent_xf", "window");
    rt::registerClass<w_customer_strart_table>("w_customer_strart_table", "w_dialog_base");
    rt::registerClass<w_customer_strart_table_edit>("w_customer_strart_table_edit", "w_dialog_base");
    rt::registerClass<w_edit_table_case>("w_edit_table_case", "w_dialog_base");
    rt::registerClass<w_customer_strart_sale>("w_customer_strart_sale", "w_parent_xf");
    rt::registerClass<w_customer_change_table>("w_customer_change_table", "window");
    rt::registerClass<w_customer_table_union>("w_customer_table_union", "window");
    rt::registerClass<w_customer_table_part>("w_customer_table_part", "window");
    rt::registerClass<w_sales_call_units>("w_sales_call_units", "window");
    rt::registerClass<w_customer_sales_call>("w_customer_sales_call", "window");
    rt::registerClass<w_bj>("w_bj", "window");
}

namespace {
// Exists for its initialiser alone. C++ leaves the order of such initialisers across source files
// open, so none should count on another having run.
const bool registered = (registerTableOperationClasses(), true);
}

}  // namespace tableservice
