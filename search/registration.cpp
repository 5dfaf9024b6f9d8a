/*
 * Enters five search classes in the runtime's class table, each under its own name and a base
 * kind.
 */
#include "search/registration.h"

#include "runtime/core/object.h"
#include "search/m_popmenu_find.h"
#include "search/uo_editfind.h"
#include "search/uo_editfind_dw.h"
#include "search/uo_gridsort.h"
#include "search/w_dw_filter.h"

namespace search {

void registerClasses() {
    rt::registerClass<w_dw_filter>("w_dw_filter", "window");
    rt::registerClass<uo_editfind>("uo_editfind", "singlelineedit");
    rt::registerClass<uo_editfind_dw>("uo_editfind_dw", "datawindow");
    rt::registerClass<m_popmenu_find>("m_popmenu_find", "menu");
    rt::registerClass<uo_gridsort>("uo_gridsort", "datawindow");
}

namespace {
// The constant exists for its initializer, which fills the table during static initialization
// without a call from elsewhere.
const bool registeredAtStart = [] {
    registerClasses();
    return true;
}();
}  // namespace

}  // namespace search
