/*
 * Enters the search controls in the runtime's class table by name, each as a userobject or a
 * window, either through an explicit call or during static initialisation.
 */
#include "search/controls_registration.h"

#include "runtime/core/object.h"
#include "search/pfc_button.h"
#include "search/pfc_picture_command_button.h"
#include "search/uo_comctl_datetime.h"
#include "search/uo_date_sec.h"
#include "search/uo_pfc_splitbar.h"
#include "search/uo_picture_listbox.h"
#include "search/w_toolbar.h"

namespace search {

void registerControlClasses() {
    rt::registerClass<uo_comctl_datetime>("uo_comctl_datetime", "userobject");
    rt::registerClass<uo_picture_listbox>("uo_picture_listbox", "userobject");
    rt::registerClass<pfc_picture_command_button>("pfc_picture_command_button", "userobject");
    rt::registerClass<uo_pfc_splitbar>("uo_pfc_splitbar", "userobject");
    rt::registerClass<w_toolbar>("w_toolbar", "window");
    rt::registerClass<pfc_button>("pfc_button", "userobject");
    rt::registerClass<uo_date_sec>("uo_date_sec", "userobject");
}

namespace {
// The comma expression is there for its side effect: initialising this constant runs the
// registration, then stores true.
const bool registered = (registerControlClasses(), true);
}

}  // namespace search
