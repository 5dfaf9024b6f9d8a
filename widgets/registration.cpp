/*
 * Fills the runtime's class table with the widgets of this library, tying a C++ type to its class
 * name and to the name of the built-in kind it belongs to. The includes are needed because
 * registerClass is instantiated with the widget types themselves. Nothing is kept here: the table
 * belongs to the runtime, so registerClasses() has to run before a widget is looked up by name.
 */
#include "widgets/registration.h"

#include "runtime/core/object.h"
#include "runtime/core/system.h"
#include "runtime/dw/datawindow.h"
#include "widgets/u_cmd_first.h"
#include "widgets/u_cmd_last.h"
#include "widgets/u_cmd_next.h"
#include "widgets/u_cmd_ok.h"
#include "widgets/u_cmd_perid.h"
#include "widgets/u_cmd_print.h"
#include "widgets/u_cmd_printargement.h"
#include "widgets/u_cmd_reset.h"
#include "widgets/u_cmd_saveas.h"
#include "widgets/u_dw.h"
#include "widgets/u_n_system.h"
#include "widgets/uo_cmd_close.h"
#include "widgets/uo_cmd_delete.h"
#include "widgets/uo_cmd_expert2excel.h"
#include "widgets/uo_cmd_find.h"
#include "widgets/uo_cmd_insert.h"
#include "widgets/uo_cmd_printer.h"
#include "widgets/uo_cmd_printersetup.h"
#include "widgets/uo_cmd_save.h"
#include "widgets/uo_coolbutton.h"
#include "widgets/uo_dw_enterkey.h"
#include "widgets/uo_dw_gridsort.h"
#include "widgets/uo_gradientfillbutton.h"
#include "widgets/uo_tooltip.h"

namespace widgets {

// A new widget needs its include above and a line here. The compiler does not compare the strings
// with the template type, so a misspelt name still builds; keep the first string equal to the name
// the class passes to declareClass().
void registerClasses() {
    rt::registerClass<u_dw>("u_dw", "datawindow");
    rt::registerClass<uo_dw_enterkey>("uo_dw_enterkey", "datawindow");
    rt::registerClass<uo_dw_gridsort>("uo_dw_gridsort", "datawindow");
    // The kind follows the C++ base: u_n_system derives from rt::NonVisualObject, as u_dw does
    // from the DataWindow control.
    rt::registerClass<u_n_system>("u_n_system", "nonvisualobject");
    rt::registerClass<u_cmd_first>("u_cmd_first", "commandbutton");
    rt::registerClass<u_cmd_last>("u_cmd_last", "commandbutton");
    rt::registerClass<u_cmd_next>("u_cmd_next", "commandbutton");
    rt::registerClass<u_cmd_perid>("u_cmd_perid", "commandbutton");
    rt::registerClass<u_cmd_ok>("u_cmd_ok", "commandbutton");
    rt::registerClass<u_cmd_print>("u_cmd_print", "commandbutton");
    rt::registerClass<u_cmd_printargement>("u_cmd_printargement", "commandbutton");
    rt::registerClass<u_cmd_reset>("u_cmd_reset", "commandbutton");
    rt::registerClass<u_cmd_saveas>("u_cmd_saveas", "commandbutton");
    rt::registerClass<uo_cmd_close>("uo_cmd_close", "commandbutton");
    rt::registerClass<uo_cmd_delete>("uo_cmd_delete", "commandbutton");
    rt::registerClass<uo_cmd_find>("uo_cmd_find", "commandbutton");
    rt::registerClass<uo_cmd_insert>("uo_cmd_insert", "commandbutton");
    rt::registerClass<uo_cmd_printer>("uo_cmd_printer", "commandbutton");
    rt::registerClass<uo_cmd_save>("uo_cmd_save", "commandbutton");
    rt::registerClass<uo_cmd_printersetup>("uo_cmd_printersetup", "commandbutton");
    rt::registerClass<uo_cmd_expert2excel>("uo_cmd_expert2excel", "commandbutton");
    rt::registerClass<uo_coolbutton>("uo_coolbutton", "userobject");
    rt::registerClass<uo_gradientfillbutton>("uo_gradientfillbutton", "userobject");
    rt::registerClass<uo_tooltip>("uo_tooltip", "nonvisualobject");
}

}  // namespace widgets
